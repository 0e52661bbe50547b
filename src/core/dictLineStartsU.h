#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

/// Where each line of a database starts, in bytes, as a list that only grows at its end. A large lexicon
/// has millions of lines: the offsets are kept as 16-bit distances from the start of their block of
/// lines, and only a block that spans more than 64 KiB keeps them whole.
class TWdLineStarts {
public:
    void Clear();
    void Reserve(size_t count);
    /// Appends an offset; offsets never decrease.
    void Push(uint32_t start) {
        const size_t i = FNarrow.size();
        // The common case, a line within a narrow block, is inline: a large file pushes millions.
        if (i % kBlockLines != 0 && FBlocks.back().Wide < 0 && start - FBlocks.back().Base <= UINT16_MAX)
            FNarrow.push_back(uint16_t(start - FBlocks.back().Base));
        else
            PushSlowly(start);
    }

    size_t Size() const { return FNarrow.size(); }
    bool Empty() const { return FNarrow.empty(); }
    uint32_t operator[](size_t i) const {
        const TBlock& block = FBlocks[i / kBlockLines];
        return block.Wide < 0 ? block.Base + FNarrow[i] : FWide[size_t(block.Wide) + i % kBlockLines];
    }

private:
    static constexpr size_t kBlockLines = 64;
    struct TBlock {
        uint32_t Base;
        /// Where the block's whole offsets begin in FWide; -1 while they fit as distances.
        int32_t Wide;
    };
    void PushSlowly(uint32_t start);
    void Widen(TBlock& block, size_t first);

    std::vector<TBlock> FBlocks;
    /// A distance from the block's base per offset (0 in a widened block).
    std::vector<uint16_t> FNarrow;
    std::vector<uint32_t> FWide;
};
