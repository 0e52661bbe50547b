/*
 * Handles the rarer steps of the line start list: opening a block every 64 lines, and switching a
 * block to whole offsets once a distance passes 65535.
 */
#include "core/dictLineStartsU.h"

#include "platform/platBulkMemoryU.h"

void TWdLineStarts::Clear() {
    // Releases the memory too: the next lexicon opened may be much smaller.
    std::vector<TBlock>().swap(FBlocks);
    std::vector<uint16_t>().swap(FNarrow);
    std::vector<uint32_t>().swap(FWide);
}

void TWdLineStarts::Reserve(size_t count) {
    FNarrow.reserve(count);
    BulkMemory::AdviseLargePages(FNarrow.data(), count * sizeof(uint16_t));
    FBlocks.reserve((count + kBlockLines - 1) / kBlockLines);
}

void TWdLineStarts::PushSlowly(uint32_t start) {
    const size_t i = FNarrow.size();
    if (i % kBlockLines == 0) {
        FBlocks.push_back({start, -1});
        FNarrow.push_back(0);
        return;
    }
    TBlock& block = FBlocks.back();
    if (block.Wide < 0)
        Widen(block, i - i % kBlockLines);
    // Only the last block grows, so its whole offsets stay contiguous in FWide. The 0 pushed
    // beside each keeps FNarrow's size equal to the line count.
    FWide.push_back(start);
    FNarrow.push_back(0);
}

void TWdLineStarts::Widen(TBlock& block, size_t first) {
    block.Wide = int32_t(FWide.size());
    for (size_t k = first; k < FNarrow.size(); ++k) {
        FWide.push_back(block.Base + FNarrow[k]);
        FNarrow[k] = 0;
    }
}
