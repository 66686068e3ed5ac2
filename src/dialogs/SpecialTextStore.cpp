/*
 * Keeps the texts in a vector indexed by object number, which setText grows on demand and text()
 * reads, answering an empty string past its end.
 */
#include "dialogs/SpecialTextStore.h"

#include "editor/ObjectKind.h"

namespace tavimo {

SpecialTextStore::SpecialTextStore() : slots_(InitialSlots) { }

QString SpecialTextStore::text(int index) const
{
    if (index < 0 || index >= slotCount())
        return {};
    return slots_[static_cast<std::size_t>(index)];
}

bool SpecialTextStore::setText(int index, const QString& text)
{
    if (index < 0 || index > LastObjectIndex)
        return false;
    const auto slot = static_cast<std::size_t>(index);
    if (slot >= slots_.size())
        slots_.resize(slot + 1);
    // An unchanged text raises no event, yet the store may have grown: "" written to slot 51
    // leaves 52 slots and no Changed.
    if (slots_[slot] == text)
        return true;
    slots_[slot] = text;
    static_cast<void>(Changed.raise(index));
    return true;
}

} // namespace tavimo
