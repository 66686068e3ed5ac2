/*
 * Formats one object's property values as text and passes them to the DocumentWriter. The typed
 * methods all end in text(), the one place where the key is built, so a change to the key form
 * belongs there.
 */
#include "editor/ObjectEntryWriter.h"

#include "editor/DocumentFormat.h"
#include "editor/DocumentWriter.h"

namespace tavimo {

void ObjectEntryWriter::text(QStringView keyWord, QStringView value)
{
    writer_.entry(DocumentFormat::objectKey(keyWord, index_), value);
}

void ObjectEntryWriter::boolean(QStringView keyWord, bool value) { text(keyWord, vb::booleanText(value)); }

void ObjectEntryWriter::number(QStringView keyWord, std::int32_t value)
{
    text(keyWord, QString::number(value));
}

void ObjectEntryWriter::colour(QStringView keyWord, std::uint32_t oleColor)
{
    // The cast keeps the bits, so 0x80000005 is written as -2147483643.
    number(keyWord, static_cast<std::int32_t>(oleColor));
}

void ObjectEntryWriter::single(QStringView keyWord, float value) { text(keyWord, vb::singleText(value)); }

void ObjectEntryWriter::currency(QStringView keyWord, vb::Currency value)
{
    text(keyWord, vb::currencyText(value));
}

} // namespace tavimo
