#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavimo {

// A hash table of 32-bit indices into the caller's own data (lines of a
// file, say), found by a hash that the caller computes from the key and a
// test of whether a stored index stands for the key sought. It holds
// nothing but the indices and their hashes, 8 bytes a slot, at least half
// of the slots free: 16 to 32 bytes per index. The test is asked only when
// the hashes agree, so a lookup rarely touches the caller's data.
class IndexTable {
public:
    static constexpr std::uint32_t None = 0xFFFFFFFFu;

    IndexTable();

    // The index stored for the key, or None.
    template <typename Matches> std::uint32_t find(std::uint32_t hash, Matches matches) const
    {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            const Slot& slot = slots_[at];
            if (slot.index == None || (slot.hash == hash && matches(slot.index)))
                return slot.index;
        }
    }

    // Stores `index` for the key unless an index for it is there; answers
    // whether it stored it (the first index for a key wins).
    template <typename Matches> bool insert(std::uint32_t hash, std::uint32_t index, Matches matches)
    {
        if (find(hash, matches) != None)
            return false;
        if ((used_ + 1) * 2 > slots_.size())
            grow();
        place(Slot{index, hash});
        ++used_;
        return true;
    }

    // Every stored index at or above `from` moves by `shift` (lines inserted
    // or removed before them).
    void shiftIndices(std::uint32_t from, std::int64_t shift);

    void clear();

    // Asks for the slot of `hash` to be in the cache by the time it is used.
    void prefetch(std::uint32_t hash) const { __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]); }

private:
    struct Slot {
        std::uint32_t index;
        std::uint32_t hash;
    };

    void place(Slot slot);
    void grow();

    std::vector<Slot> slots_; // a power of two in size
    std::size_t used_ = 0;
};

} // namespace tavimo
