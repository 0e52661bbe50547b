#pragma once

#include <QString>
#include <functional>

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
