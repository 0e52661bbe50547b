#pragma once

#include <QByteArrayView>
#include <QString>
#include <functional>
#include <memory>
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
/// 150,000 rows keeps them all, so they are packed: a 4-byte slot per row, and the keys in UTF-8, each
/// after its length, in blocks that never move.
class TWdLookupKeys {
public:
    /// `rowText` gives the text a row is found by (empty for rows that cannot be chosen).
    TWdLookupKeys(const TWdWritingSystem* writingSystem, std::function<QString(int)> rowText, int count);
    ~TWdLookupKeys();

    QString Key(int row);
    /// Makes up to `rows` more keys, in row order, ahead of the lookups that need them (while the program
    /// waits for input); false once every key is made.
    bool MakeKeysAhead(int rows);
    /// The row the lookup box selects for the typed text, as FindLookupRow; -1 for none.
    int Find(const QString& typed, int focusedRow);
    /// The rows changed: every key is made again when needed.
    void Reset(int count);
    int Count() const { return static_cast<int>(FSlots.size()); }
    /// Bytes held for the keys: the slots and the blocks, as allocated.
    size_t MemoryBytes() const;

private:
    /// The row's key, made when it is not made yet: its UTF-8 bytes.
    QByteArrayView StoredKey(int row);
    quint32 Store(const QByteArray& key);

    const TWdWritingSystem* FWritingSystem;
    std::function<QString(int)> FRowText;
    std::vector<quint32> FSlots;
    /// The next row MakeKeysAhead makes the key of.
    int FNextAhead = 0;
    std::vector<std::unique_ptr<char[]>> FBlocks;
    qsizetype FBlockSize = 0;
    qsizetype FBlockUsed = 0;
    size_t FBlockBytes = 0;
};
