/*
 * Maps letters and items of two or three letters to the index of the group that lists them, and
 * cuts words into such items. FList holds the groups; the look-up tables are derived from it.
 * Every change to the groups resets FCachesBuilt, and the next GetSortIndex that needs the tables
 * rebuilds them, even though it is const. Threads that share an order therefore need
 * PrepareLookUps again after each change. The methods that take a word try the longest item first
 * and ask GetSortIndex about each candidate.
 */
#include "text/classSimpleSortOrderU.h"

#include "text/classCharListU.h"

namespace {

constexpr int kMaxItemLetters = 3;

/// The number of letters in text, a surrogate pair counting as one.
int LetterCount(QStringView text) {
    int letters = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!(text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate()))
            ++letters;
    }
    return letters;
}

// Gives 0 for empty text, and a lone surrogate as its own value.
char32_t FirstCodePoint(QStringView text) {
    if (text.size() >= 2 && text[0].isHighSurrogate() && text[1].isLowSurrogate())
        return QChar::surrogateToUcs4(text[0], text[1]);
    return text.isEmpty() ? 0 : text[0].unicode();
}

} // namespace

// Stops at the end of the text. For a surrogate pair followed by "a", one letter gives 2 and two
// letters give 3.
int TMzSimpleSortOrder::LettersLength(QStringView text, int n) {
    qsizetype pos = 0;
    for (int letter = 0; letter < n && pos < text.size(); ++letter) {
        const bool pair =
            text[pos].isHighSurrogate() && pos + 1 < text.size() && text[pos + 1].isLowSurrogate();
        pos += pair ? 2 : 1;
    }
    return static_cast<int>(pos);
}

void TMzSimpleSortOrder::LoadFromString(const QString& text) {
    Clear();
    for (const QString& group : text.split(u'|'))
        AddLineFromString(group);
}

void TMzSimpleSortOrder::AddLineFromString(const QString& text) {
    const QStringList items = CharListFromString(text);
    // A group without items is not stored and takes no index, so the next group gets the number it
    // would have had.
    if (!items.isEmpty())
        Add(items);
}

void TMzSimpleSortOrder::Add(const QStringList& group) {
    FList.push_back(group);
    FCachesBuilt = false;
}

void TMzSimpleSortOrder::Delete(int n) {
    if (n < 0 || n >= Count())
        return;
    FList.erase(FList.begin() + n);
    // The groups after n move down by one, which makes the cached indexes wrong as well as those
    // of the deleted group.
    FCachesBuilt = false;
}

void TMzSimpleSortOrder::Clear() {
    FList.clear();
    FCachesBuilt = false;
}

void TMzSimpleSortOrder::Assign(const TMzSimpleSortOrder& source) {
    if (&source == this)
        return;
    FList = source.FList;
    FCachesBuilt = false;
}

QString TMzSimpleSortOrder::ToString() const {
    QStringList groups;
    for (const QStringList& group : FList)
        groups.append(CharListToString(group));
    return groups.join(QStringLiteral(" | "));
}

// Items that are empty or longer than three letters stay in FList and in ToString, but enter no
// table and so are never found.
void TMzSimpleSortOrder::BuildCaches() const {
    FSingleCache.clear();
    FMultiStarters.clear();
    for (auto& cache : FMultiCaches)
        cache.clear();
    for (int group = 0; group < Count(); ++group) {
        for (const QString& item : FList[static_cast<size_t>(group)]) {
            const int letters = LetterCount(item);
            // An item listed in two groups belongs to the first.
            if (letters == 1) {
                if (!FSingleCache.contains(FirstCodePoint(item)))
                    FSingleCache.insert(FirstCodePoint(item), group);
            } else if (letters >= 2 && letters <= kMaxItemLetters) {
                // Slot 0 holds the two-letter items and slot 1 the three-letter ones.
                auto& cache = FMultiCaches[static_cast<size_t>(letters - 2)];
                if (!cache.contains(item))
                    cache.insert(item, group);
                FMultiStarters.insert(FirstCodePoint(item));
            }
        }
    }
    FCachesBuilt = true;
}

int TMzSimpleSortOrder::GetSortIndex(QStringView item) const {
    const int letters = LetterCount(item);
    if (letters < 1 || letters > kMaxItemLetters)
        return -1;
    if (!FCachesBuilt)
        BuildCaches();
    if (letters == 1)
        return FSingleCache.value(FirstCodePoint(item), -1);
    // Turns away most candidates by their first letter, before toString has to allocate a key for
    // the hash.
    if (!FMultiStarters.contains(FirstCodePoint(item)))
        return -1;
    return FMultiCaches[static_cast<size_t>(letters - 2)].value(item.toString(), -1);
}

int TMzSimpleSortOrder::GetSortIndexForFirstChar(QStringView word, int* matchedLength) const {
    for (int letters = kMaxItemLetters; letters >= 1; --letters) {
        const int length = LettersLength(word, letters);
        // Near the end of the word LettersLength returns fewer letters than asked for. Skipping
        // that case avoids looking up the same short piece twice, and an empty word falls through
        // to -1.
        if (LetterCount(word.first(length)) < letters)
            continue;
        const int index = GetSortIndex(word.first(length));
        if (index >= 0) {
            if (matchedLength)
                *matchedLength = length;
            return index;
        }
    }
    if (matchedLength)
        *matchedLength = 0;
    return -1;
}

// With "ch" listed, "chat" gives 2 and "cat" gives 1. An unlisted letter still counts as a unit of
// its own, and the result is 0 when nothing is left after start.
int TMzSimpleSortOrder::GetNumOfCharsInFirstChar(QStringView word, int start) const {
    const QStringView rest = word.mid(start);
    const int single = LettersLength(rest, 1);
    if (Count() == 0)
        return single;
    for (int letters = kMaxItemLetters; letters >= 2; --letters) {
        const int length = LettersLength(rest, letters);
        if (LetterCount(rest.first(length)) == letters && GetSortIndex(rest.first(length)) >= 0)
            return length;
    }
    return single;
}

// Puts each unit in front of those already taken: with "ch" listed, "chat" grows from "ch" to
// "ach" to "tach".
QString TMzSimpleSortOrder::ReverseWord(const QString& word) const {
    QString reversed;
    reversed.reserve(word.size());
    for (int pos = 0; pos < word.size();) {
        // The minimum of 1 makes sure that pos advances and the loop ends.
        const int length = std::max(1, GetNumOfCharsInFirstChar(word, pos));
        reversed.prepend(QStringView(word).mid(pos, length));
        pos += length;
    }
    return reversed;
}
