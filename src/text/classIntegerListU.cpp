/*
 * Keeps integers in one raw buffer whose elements are a byte wide until a value does not fit, and
 * sizeof(int) wide from then on. Grow makes every allocation and is where stored bytes are
 * widened, so Add, Reserve and copying all go through it. FWide tells how the buffer is to be read
 * and must change together with its contents.
 */
#include "text/classIntegerListU.h"

#include <algorithm>
#include <utility>

TIntegerList::TIntegerList(const TIntegerList& other) {
    *this = other;
}

TIntegerList& TIntegerList::operator=(const TIntegerList& other) {
    if (this == &other)
        return *this;
    // Clearing first sets the count to 0, so Grow carries over none of the old items and is free
    // to go back to byte width.
    Clear();
    Grow(other.FCount, other.FWide);
    if (other.FCount > 0)
        std::memcpy(FData.get(), other.FData.get(), size_t(other.FCount) * other.Width());
    FCount = other.FCount;
    return *this;
}

TIntegerList::TIntegerList(TIntegerList&& other) noexcept {
    *this = std::move(other);
}

TIntegerList& TIntegerList::operator=(TIntegerList&& other) noexcept {
    if (this != &other) {
        FData = std::move(other.FData);
        FCount = std::exchange(other.FCount, 0);
        FCapacity = std::exchange(other.FCapacity, 0);
        FWide = std::exchange(other.FWide, false);
    }
    return *this;
}

void TIntegerList::Add(int value) {
    const bool wide = FWide || value < 0 || value > UINT8_MAX;
    // A full buffer doubles, with at least one place for the first item; widening alone keeps the
    // capacity. Adding 300 to three bytes in a buffer of four reallocates for four whole integers.
    if (FCount == FCapacity || wide != FWide)
        Grow(std::max<uint32_t>(FCount + 1, FCount == FCapacity ? FCapacity * 2 : FCapacity), wide);
    if (FWide)
        std::memcpy(FData.get() + size_t(FCount) * sizeof(int), &value, sizeof(int));
    else
        FData[FCount] = static_cast<uint8_t>(value);
    ++FCount;
}

void TIntegerList::Reserve(int n) {
    if (n > 0 && uint32_t(n) > FCapacity)
        Grow(uint32_t(n), FWide);
}

void TIntegerList::Grow(uint32_t capacity, bool wide) {
    capacity = std::max(capacity, FCount);
    auto data = std::make_unique_for_overwrite<uint8_t[]>(size_t(capacity) * (wide ? sizeof(int) : 1));
    if (wide && !FWide) {
        for (uint32_t i = 0; i < FCount; ++i) {
            const int value = FData[i];
            std::memcpy(data.get() + size_t(i) * sizeof(int), &value, sizeof(int));
        }
    } else if (FCount > 0) {
        // Width() still gives the old width here, because FWide is set only below. No caller asks
        // for a narrower buffer while the list has items.
        std::memcpy(data.get(), FData.get(), size_t(FCount) * Width());
    }
    FData = std::move(data);
    FCapacity = capacity;
    FWide = wide;
}

std::vector<int> TIntegerList::Items() const {
    std::vector<int> items(FCount);
    for (uint32_t i = 0; i < FCount; ++i)
        items[i] = (*this)[int(i)];
    return items;
}

bool TIntegerList::operator==(const TIntegerList& other) const {
    if (FCount != other.FCount)
        return false;
    if (!FWide && !other.FWide)
        return FCount == 0 || std::memcmp(FData.get(), other.FData.get(), FCount) == 0;
    // At least one list is wide, so the values are compared through operator[], which reads either
    // width.
    for (uint32_t i = 0; i < FCount; ++i)
        if ((*this)[int(i)] != other[int(i)])
            return false;
    return true;
}
