/*
 * Keeps string keys with a number and a pointer in a chained hash table. Every operation on a key
 * hashes it, takes the remainder by the bucket count and walks that bucket comparing whole keys,
 * so colliding keys stay distinct. The bucket count is a prime fixed at construction, and the
 * table does not grow, so long chains are avoided by choosing a suitable size; the counting
 * methods and Stdev show how evenly the keys spread.
 */
#include "text/classHashTableU.h"

#include <cmath>

namespace {

bool IsPrime(int n) {
    if (n == 2 || n == 3)
        return true;
    // Primes above 3 leave remainder 1 or 5 when divided by 6, so the loop need only try divisors
    // of that form: 5 and 7, then 11 and 13. For 49 it stops at 7.
    if (n < 5 || (n % 6 != 1 && n % 6 != 5))
        return false;
    for (int d = 5; d * d <= n; d += 6) {
        if (n % d == 0 || n % (d + 2) == 0)
            return false;
    }
    return true;
}

/// Byte i of the text as UTF-16 little-endian, the order the tables were first laid out in.
uint32_t ByteAt(const QString& s, qsizetype i) {
    const char16_t unit = s[i / 2].unicode();
    return (i % 2 == 0) ? (unit & 0xFFu) : (unit >> 8);
}

uint32_t Step(uint32_t h, uint32_t byte, int hashType) {
    switch (hashType) {
    case 2:
        // The two shifts together rotate h left by 5 bits, so no bits are lost before the byte is
        // mixed in.
        return (h << 5) ^ (h >> 27) ^ byte;
    case 3:
        return h * 31u ^ byte;
    case 4: {
        h = (h << 4) + byte;
        const uint32_t g = h & 0xF0000000u;
        // The top four bits are folded into bits 4 to 7 and then cleared, which leaves room for
        // the next shift by 4.
        if (g != 0)
            h = (h ^ (g >> 24)) & ~g;
        return h;
    }
    default:
        return h * 43u ^ byte;
    }
}

} // namespace

TMzHashTable::TMzHashTable(int size, int hashType)
    : FHashType(hashType >= 1 && hashType <= 4 ? hashType : 1),
      FHashTable(static_cast<size_t>(PrimeSize(size))) {
}

// Returns a prime near size, which may lie below it. For 24, k is 4: 25 is not prime, so 23 is
// taken. Sizes below 2 give 7, so the bucket count cannot be zero. The order of the two tests
// affects the result and with it the bucket numbers.
int TMzHashTable::PrimeSize(int size) {
    if (IsPrime(size))
        return size;
    if (size == 4)
        return 5;
    const int k = std::max(size + 1, 0) / 6;
    for (int step = 0;; step += 6) {
        if (IsPrime(6 * k + 1 + step))
            return 6 * k + 1 + step;
        if (IsPrime(6 * k - 1 + step))
            return 6 * k - 1 + step;
    }
}

uint32_t TMzHashTable::Hash(const QString& s, int hashType) {
    // Only as many bytes as the key has characters are hashed: that is the layout the tables
    // have always had, and it keeps bucket numbers stable.
    uint32_t h = 0;
    // Two bytes make up a character, so about the first half of the key counts. "Ab" and "Ac" both
    // hash the bytes 0x41 and 0x00, which for type 1 gives 65 and then 2795.
    for (qsizetype i = 0; i < s.size(); ++i)
        h = Step(h, ByteAt(s, i), hashType);
    return h;
}

TMzHashSubList& TMzHashTable::BucketOf(const QString& s) {
    return FHashTable[Hash(s, FHashType) % FHashTable.size()];
}

const TMzHashSubList& TMzHashTable::BucketOf(const QString& s) const {
    return FHashTable[Hash(s, FHashType) % FHashTable.size()];
}

bool TMzHashTable::Add(int num, const QString& s) {
    return Add(num, nullptr, s);
}

bool TMzHashTable::Add(void* ref, const QString& s) {
    return Add(0, ref, s);
}

bool TMzHashTable::Add(int num, void* ref, const QString& s) {
    TMzHashSubList& bucket = BucketOf(s);
    // Keys are unique: adding an existing one returns false and leaves its number and pointer as
    // they were.
    for (const TMzHashData& data : bucket.Sublist) {
        if (data.Key == s)
            return false;
    }
    bucket.Sublist.push_back(TMzHashData{num, ref, s});
    return true;
}

const TMzHashData* TMzHashTable::Search(const QString& s) {
    TMzHashSubList& bucket = BucketOf(s);
    for (const TMzHashData& data : bucket.Sublist) {
        // The counters count key comparisons, not calls: finding the third entry of a bucket adds
        // 3, and searching an empty bucket adds nothing.
        ++bucket.SearchCount;
        ++FSearchCount;
        if (data.Key == s)
            return &data;
    }
    return nullptr;
}

bool TMzHashTable::Delete(const QString& s) {
    auto& list = BucketOf(s).Sublist;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->Key == s) {
            // Erasing invalidates the iterator, and keys are unique, so the method returns at
            // once.
            list.erase(it);
            return true;
        }
    }
    return false;
}

void TMzHashTable::Clear() {
    for (TMzHashSubList& bucket : FHashTable)
        bucket = TMzHashSubList();
    FSearchCount = 0;
}

// A negative bucket asks for the total over the whole table; a number past the last bucket gives
// 0.
int TMzHashTable::Count(int bucket) const {
    if (bucket >= Size())
        return 0;
    if (bucket >= 0)
        return static_cast<int>(FHashTable[static_cast<size_t>(bucket)].Sublist.size());
    size_t total = 0;
    for (const TMzHashSubList& b : FHashTable)
        total += b.Sublist.size();
    return static_cast<int>(total);
}

int TMzHashTable::OccupatedCount() const {
    int occupied = 0;
    for (const TMzHashSubList& b : FHashTable)
        occupied += b.Sublist.empty() ? 0 : 1;
    return occupied;
}

double TMzHashTable::Stdev() const {
    const int occupied = OccupatedCount();
    if (occupied == 0)
        return 0.0;
    // Empty buckets are left out of both the mean and the deviation. Buckets holding 3, 1 and 0
    // entries have mean 2 and deviation 1.
    const double mean = double(Count()) / occupied;
    double sum = 0.0;
    for (const TMzHashSubList& b : FHashTable) {
        if (!b.Sublist.empty())
            sum += (double(b.Sublist.size()) - mean) * (double(b.Sublist.size()) - mean);
    }
    return std::sqrt(sum / occupied);
}

QStringList TMzHashTable::GetStrings() const {
    QStringList keys;
    // Keys come out in bucket order, and within a bucket in the order they were added, not sorted.
    for (const TMzHashSubList& b : FHashTable) {
        for (const TMzHashData& data : b.Sublist)
            keys.append(data.Key);
    }
    return keys;
}
