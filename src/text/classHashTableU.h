#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

/// One entry of a hash table: a number and/or a borrowed reference under a key.
struct TMzHashData {
    int Num = 0;
    void* Ref = nullptr;
    QString Key;
};

/// One bucket.
struct TMzHashSubList {
    int SearchCount = 0;
    std::vector<TMzHashData> Sublist;
};

/// A string-keyed hash table with a prime number of buckets, for the readers' look-ups by name or
/// identifier. Keys compare exactly. References are borrowed, never freed.
class TMzHashTable {
public:
    /// size is rounded to a prime (1023 gives 1021); hashType 1 to 4, anything else means 1.
    explicit TMzHashTable(int size, int hashType = 1);

    /// Each Add returns false and adds nothing when the key is already present.
    bool Add(int num, const QString& s);
    bool Add(void* ref, const QString& s);
    bool Add(int num, void* ref, const QString& s);
    /// The entry with that key or null. Counts its key comparisons in SearchCount().
    const TMzHashData* Search(const QString& s);
    bool Delete(const QString& s);
    void Clear();

    /// Entries in one bucket, or in all buckets when bucket is negative.
    int Count(int bucket = -1) const;
    int Size() const { return static_cast<int>(FHashTable.size()); }
    int HashType() const { return FHashType; }
    /// Buckets that hold at least one entry.
    int OccupatedCount() const;
    /// Population standard deviation of the sizes of the non-empty buckets; 0 when all are empty.
    double Stdev() const;
    QStringList GetStrings() const;
    int SearchCount() const { return FSearchCount; }

    /// The bucket count chosen for a requested size.
    static int PrimeSize(int size);
    static uint32_t Hash(const QString& s, int hashType);

private:
    TMzHashSubList& BucketOf(const QString& s);
    const TMzHashSubList& BucketOf(const QString& s) const;

    int FHashType = 1;
    std::vector<TMzHashSubList> FHashTable;
    int FSearchCount = 0;
};
