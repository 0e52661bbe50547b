#pragma once

#include <QString>
#include <memory>

class TIntegerList;
class TWdWritingSystem;

/// Sort keys of record names and the two orders built on them.
namespace RecordKeys {

/// True when the language's sorting gives integer keys (so each name is collated once, not per comparison).
bool CanCache(const TWdWritingSystem* language);
/// True when the language sorts by a non-empty simple sort order, whose keys can be compared from the back.
bool UsesSimpleOrder(const TWdWritingSystem* language);
/// The key of a name, followed by -2 and the homonym number when there is one.
/// Readies the language's sorting for Compute on several threads at once.
void PrepareConcurrentCompute(const TWdWritingSystem* language);
std::unique_ptr<TIntegerList> Compute(const TWdWritingSystem* language, const QString& name, int homonym);

/// Element by element; a list that has run out counts as -1.
int CompareFromFront(const TIntegerList& a, const TIntegerList& b);
/// From the last element back, a trailing homonym pair set aside to break ties.
int CompareFromBack(const TIntegerList& a, const TIntegerList& b);
/// Without keys: the language's comparison, or ordinal ignoring case without a language.
int CompareNames(const TWdWritingSystem* language, const QString& a, const QString& b);
/// The Sort-from-End order: under a simple sort order the keys (when both are given) from the back, so
/// that no digraph forms across a reversal; otherwise the names reversed by sort units and compared.
int CompareFromEnd(const TWdWritingSystem* language, const TIntegerList* keyA, const TIntegerList* keyB,
                   const QString& a, const QString& b);
/// The name written backwards, letter by letter (a letter outside the BMP stays whole).
QString Reversed(const QString& name);
/// The name written backwards by the language's sort units.
QString Reversed(const TWdWritingSystem* language, const QString& name);

} // namespace RecordKeys
