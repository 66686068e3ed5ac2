#pragma once

#include "platform/core/Event.h"

#include <QString>

#include <vector>

namespace tavimo {

// The text of every special text of the page, by the object's index; slot 0
// belongs to the hidden template. The document writer saves a special text's
// text from here and the property panel shows it from here, so the store
// lives as long as the program and is never cleared: a new or loaded special
// text overwrites its own slot.
//
// Slots 0 to 50 exist from the start; a write to any higher index up to
// LastObjectIndex grows the store, so every special text keeps its text
// whatever its index. A slot holds any text, line breaks included, exactly as
// written.
class SpecialTextStore {
public:
    static constexpr int InitialSlots = 51;

    SpecialTextStore();

    // The slot's text; "" for a slot never written or an index outside
    // 0 to LastObjectIndex.
    QString text(int index) const;
    // False, and nothing stored, for an index outside 0 to LastObjectIndex.
    bool setText(int index, const QString& text);
    // Slots held: 51 until a higher index is written.
    int slotCount() const { return static_cast<int>(slots_.size()); }

    // After a write that changed a slot's text, with the slot's index.
    Event<1, int> Changed;

private:
    std::vector<QString> slots_;
};

} // namespace tavimo
