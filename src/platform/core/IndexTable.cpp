/*
 * Places, moves and renumbers the slots of a linearly probed table. Stored hashes let it grow
 * without asking the caller for keys.
 */
#include "platform/core/IndexTable.h"

namespace tavimo {

namespace {

constexpr std::size_t InitialSlots = 8;

} // namespace

IndexTable::IndexTable() : slots_(InitialSlots, Slot{None, 0}) { }

void IndexTable::place(Slot slot)
{
    // The mask replaces a modulo because the size is a power of two; the probe ends because
    // insert() keeps half the slots free.
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = slot.hash & mask;
    while (slots_[at].index != None)
        at = (at + 1) & mask;
    slots_[at] = slot;
}

void IndexTable::grow()
{
    std::vector<Slot> old(slots_.size() * 2, Slot{None, 0});
    old.swap(slots_);
    for (const Slot& slot : old) {
        if (slot.index != None)
            place(slot);
    }
}

void IndexTable::shiftIndices(std::uint32_t from, std::int64_t shift)
{
    // Hashes stay unchanged, so no slot has to move.
    for (Slot& slot : slots_) {
        if (slot.index != None && slot.index >= from)
            slot.index = static_cast<std::uint32_t>(slot.index + shift);
    }
}

void IndexTable::clear()
{
    slots_.assign(InitialSlots, Slot{None, 0});
    used_ = 0;
}

} // namespace tavimo
