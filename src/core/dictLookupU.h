#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class TWdWritingSystem;

/// What a list compares typed text with: trimmed, without the writing system's ignored characters,
/// lower-cased by its case rules and accent-folded. Without a writing system, trimmed, lower-cased by
/// the system's rules and accent-folded.
QString LookupKey(const TWdWritingSystem* writingSystem, const QString& text);

/// The row a lookup box selects for `key` (a LookupKey) among `count` rows whose keys `rowKey` gives
/// (empty for rows that cannot be chosen): the first row, in order, whose key begins with it, searched
/// from the focused row while the row before it does not match (typing on keeps the match), else from
/// the top, wrapping once. -1 when no row matches or the key is empty.
int FindLookupRow(const QString& key, int count, int focusedRow, const std::function<QString(int)>& rowKey);

/// The lookup keys of a list's rows, each made once, when a lookup first reaches its row. A list of
/// 150,000 rows keeps them all, so they are packed: a 4-byte slot per row, and the keys in one pool, a
/// byte a character where every character of the key fits one (most keys), else two.
class TWdLookupKeys {
public:
    /// `rowText` gives the text a row is found by (empty for rows that cannot be chosen).
    TWdLookupKeys(const TWdWritingSystem* writingSystem, std::function<QString(int)> rowText, int count);

    QString Key(int row);
    /// The row the lookup box selects for the typed text, as FindLookupRow; -1 for none.
    int Find(const QString& typed, int focusedRow);
    /// The rows changed: every key is made again when needed.
    void Reset(int count);
    int Count() const { return static_cast<int>(FSlots.size()); }
    /// Bytes held for the keys: the slots and the pools, as allocated.
    size_t MemoryBytes() const;

private:
    /// Makes the row's key when it is not made yet; its slot afterwards.
    quint32 Slot(int row);
    bool StartsWith(int row, QStringView key);

    const TWdWritingSystem* FWritingSystem;
    std::function<QString(int)> FRowText;
    std::vector<quint32> FSlots;
    /// Length byte, then the Latin-1 characters.
    std::vector<uchar> FNarrow;
    /// Length, then the UTF-16 characters.
    std::vector<char16_t> FWide;
};
