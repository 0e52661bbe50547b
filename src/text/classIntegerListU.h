#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

/// An ordered list of 32-bit integers; sort keys are kept in it. A large lexicon keeps a key per record
/// while it sorts, and most keys (a collator's) are bytes: the list holds its values a byte each until one
/// outside 0–255 is added, and only then as whole integers.
class TIntegerList {
public:
    TIntegerList() = default;
    TIntegerList(const TIntegerList& other);
    TIntegerList& operator=(const TIntegerList& other);
    /// The list moved from is left empty.
    TIntegerList(TIntegerList&& other) noexcept;
    TIntegerList& operator=(TIntegerList&& other) noexcept;

    int Count() const { return static_cast<int>(FCount); }
    int operator[](int i) const {
        if (!FWide)
            return FData[static_cast<size_t>(i)];
        int value;
        std::memcpy(&value, FData.get() + size_t(i) * sizeof(int), sizeof(int));
        return value;
    }
    void Add(int value);
    void Clear() {
        FCount = 0;
        FWide = false;
    }
    void Reserve(int n);
    /// True while every value is a byte: Bytes() then points at them all.
    bool IsBytes() const { return !FWide; }
    const uint8_t* Bytes() const { return FData.get(); }
    std::vector<int> Items() const;
    bool operator==(const TIntegerList& other) const;

private:
    size_t Width() const { return FWide ? sizeof(int) : 1; }
    void Grow(uint32_t capacity, bool wide);

    std::unique_ptr<uint8_t[]> FData;
    uint32_t FCount = 0;
    uint32_t FCapacity = 0;
    bool FWide = false;
};
