#pragma once

#include <vector>

/// An ordered list of 32-bit integers; sort keys are kept in it.
class TIntegerList {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    int operator[](int i) const { return FItems[static_cast<size_t>(i)]; }
    int& operator[](int i) { return FItems[static_cast<size_t>(i)]; }
    void Add(int value) { FItems.push_back(value); }
    void Clear() { FItems.clear(); }
    void Reserve(int n) { FItems.reserve(static_cast<size_t>(n)); }
    const std::vector<int>& Items() const { return FItems; }
    bool operator==(const TIntegerList& other) const = default;

private:
    std::vector<int> FItems;
};
