#pragma once

#include "platform/core/vb.h"

#include <QString>
#include <QStringView>

#include <cstdint>

namespace tavimo {

class DocumentWriter;
class StdFont;

// Writes the entries of one object (index n) in the document's value forms:
// each key is the key word followed by n.
class ObjectEntryWriter {
public:
    ObjectEntryWriter(DocumentWriter& writer, int index) : writer_(writer), index_(index) { }

    void text(QStringView keyWord, QStringView value);
    // "True" or "False".
    void boolean(QStringView keyWord, bool value);
    // Decimal; a colour as the Long of its bits (system colours negative).
    void number(QStringView keyWord, std::int32_t value);
    void colour(QStringView keyWord, std::uint32_t oleColor);
    // Shortest form, at most 7 significant digits, "." as the separator.
    void single(QStringView keyWord, float value);
    // At most four decimals: "8.25".
    void currency(QStringView keyWord, vb::Currency value);

private:
    DocumentWriter& writer_;
    int index_;
};

} // namespace tavimo
