#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <vector>

/// A user-written alphabetical order: groups of letters and digraphs, where the position of a
/// group is the weight of all its items. Items are one to three letters long; a letter outside
/// the Basic Multilingual Plane counts as one letter.
class TMzSimpleSortOrder {
public:
    /// Groups separated by "|", each a character list; replaces the current groups.
    void LoadFromString(const QString& text);
    /// Adds one group written as a character list; an empty list adds nothing.
    void AddLineFromString(const QString& text);
    void Add(const QStringList& group);
    void Delete(int n);
    void Clear();
    void Assign(const TMzSimpleSortOrder& source);
    /// Same groups with the same items in the same order.
    bool Equals(const TMzSimpleSortOrder& other) const { return FList == other.FList; }
    int Count() const { return static_cast<int>(FList.size()); }
    const QStringList& operator[](int n) const { return FList[static_cast<size_t>(n)]; }
    /// The groups written back as character lists joined by " | ".
    QString ToString() const;

    /// The group of an item of one to three letters (the first group when listed twice), or -1.
    int GetSortIndex(QStringView item) const;
    /// The group of the longest item (three, two, then one letter) at the start of word, or -1.
    /// matchedLength receives the UTF-16 length of the item, 0 when none matched.
    int GetSortIndexForFirstChar(QStringView word, int* matchedLength = nullptr) const;
    /// The UTF-16 length of the sort unit at start: a listed three- or two-letter item, else one
    /// letter (two units for a surrogate pair).
    int GetNumOfCharsInFirstChar(QStringView word, int start) const;
    /// The word's sort units in reverse order, so digraphs survive sorting from the end.
    QString ReverseWord(const QString& word) const;

    /// The UTF-16 length of the first n letters of text (fewer when text is shorter).
    static int LettersLength(QStringView text, int n);

    /// Builds the look-up tables now rather than on the first look-up, so that several threads may look up
    /// at once afterwards.
    void PrepareLookUps() const {
        if (!FCachesBuilt)
            BuildCaches();
    }

private:
    void BuildCaches() const;

    std::vector<QStringList> FList;
    // Item -> first group, per item length, built on the first look-up. Single letters are keyed
    // by code point and longer items are only looked for after a letter that starts one, so the
    // common look-up allocates nothing.
    mutable QHash<char32_t, int> FSingleCache;
    mutable std::array<QHash<QString, int>, 2> FMultiCaches;
    mutable QSet<char32_t> FMultiStarters;
    mutable bool FCachesBuilt = false;
};
