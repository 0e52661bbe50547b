#pragma once

#include <QString>
#include <QStringList>

class TWdWritingSystem;

/// A list of strings that sorts and folds duplicates by a writing system's rules, or as ordinary text
/// (ignoring case) when it has none.
class TWdWritingSystemStringList {
public:
    explicit TWdWritingSystemStringList(TWdWritingSystem* lang = nullptr) : FLang(lang) {}

    TWdWritingSystem* Lang() const { return FLang; }
    void SetLang(TWdWritingSystem* lang) { FLang = lang; }

    void Add(const QString& item) { FItems.append(item); }
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    const QString& operator[](int i) const { return FItems[i]; }
    const QStringList& Items() const { return FItems; }

    /// Negative, zero or positive by the writing system's sort order.
    int CompareStrings(const QString& a, const QString& b) const;
    /// Sorts by `CompareStrings`; equal items keep their order.
    void Sort();
    /// Keeps only the first of each run of neighbours that are equal at the primary level.
    void RemovePrimaryDuplicates();

private:
    bool IsPrimaryEqual(const QString& a, const QString& b) const;

    TWdWritingSystem* FLang;
    QStringList FItems;
};
