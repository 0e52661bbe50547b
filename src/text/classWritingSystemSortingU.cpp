/*
 * Orders words either by direct comparison through a member-function pointer or by integer keys
 * that are compared element by element. The pointer is chosen on first use from the style, the
 * collator, the parent's code and the sort order, then kept. Changes of style, rules or sort order
 * reset it. An ICU style gets its collator from Initialise; without one it compares like a
 * built-in language or, if the code is not known, by the fallback. Both ways first remove the
 * ignored characters from the word.
 */
#include "text/classWritingSystemSortingU.h"

#include "text/classAccentFoldingU.h"
#include "text/classCharListU.h"
#include "text/classCollatorU.h"

namespace {

// A letter no group lists weighs more than every group.
constexpr int kUnlistedWeight = 10000;
// A space in a sort key, and a missing key element, weigh less than any letter.
constexpr int kBeforeEverything = -1;

/// The code point at pos and its UTF-16 length.
char32_t CodePointAt(QStringView s, qsizetype pos, int* length) {
    // Only a complete surrogate pair counts as two units. A lone half is returned as it stands
    // with length 1, so a caller's loop still advances. pos must lie inside s.
    if (s[pos].isHighSurrogate() && pos + 1 < s.size() && s[pos + 1].isLowSurrogate()) {
        *length = 2;
        return QChar::surrogateToUcs4(s[pos], s[pos + 1]);
    }
    *length = 1;
    return s[pos].unicode();
}

int Sign(int value) {
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

/// A built-in comparison: folded words case-insensitively, the unfolded words breaking ties.
int CompareFolded(const QString& a, const QString& b, QString (*fold)(const QString&)) {
    const int folded = CompareAsciiCaseInsensitive(fold(a), fold(b));
    // Words that fold alike still get an order here, so zero means they also match unfolded.
    return folded != 0 ? folded : CompareAsciiCaseInsensitive(a, b);
}

/// The weight of the sort unit at pos (a listed two-letter item, else one letter) and its length.
int WeightAt(const TMzSimpleSortOrder& order, QStringView word, qsizetype pos, int* length) {
    const int pairLength = TMzSimpleSortOrder::LettersLength(word.mid(pos), 2);
    // A result no longer than one letter is not a pair. An unlisted pair falls through to the
    // single letter below.
    if (pairLength > TMzSimpleSortOrder::LettersLength(word.mid(pos), 1)) {
        const int group = order.GetSortIndex(word.mid(pos, pairLength));
        if (group >= 0) {
            *length = pairLength;
            return group;
        }
    }
    const char32_t code = CodePointAt(word, pos, length);
    const int group = order.GetSortIndex(word.mid(pos, *length));
    // Unlisted letters follow all groups in code point order: an unlisted "a" (97) weighs 10097.
    return group >= 0 ? group : static_cast<int>(code) + kUnlistedWeight;
}

} // namespace

TMzWritingSystemSorting::TMzWritingSystemSorting(TMzSortingParent* parent) : FParent(parent) {
}

// Defined here because the header only declares TMzCollator, and unique_ptr needs the full type to
// delete it.
TMzWritingSystemSorting::~TMzWritingSystemSorting() = default;

bool TMzWritingSystemSorting::IsIcuStyle() const {
    return FSortingStyle == TMzWritingSystemSortingStyle::ssIcuCustomRules ||
           FSortingStyle == TMzWritingSystemSortingStyle::ssIcuLocale;
}

// Both go together: CompareCollator uses FCollator without a check, so a kept pointer to it must
// not outlive the collator.
void TMzWritingSystemSorting::Forget() {
    FCollator.reset();
    FCompareFn = nullptr;
}

bool TMzWritingSystemSorting::Initialise() {
    FErrors.Clear();
    if (!IsIcuStyle())
        return true;
    TMzCollatorFactory* factory = FParent ? FParent->GetCollatorFactory() : nullptr;
    // An existing collator is kept, so a repeated call builds nothing new. A factory can only come
    // from a parent, so FParent is not null below.
    if (!FCollator && factory) {
        // Whether there are rules decides the source, not which of the two ICU styles is set.
        FCollator = FRules.isEmpty() ? factory->CreateCollatorFromLocale(FParent->GetCode(), FErrors)
                                     : factory->CreateCollatorFromRules(FRules, FErrors);
        if (FCollator)
            FCompareFn = nullptr; // a fallback chosen before must give way to the collator
    }
    return FCollator != nullptr;
}

int TMzWritingSystemSorting::Compare(const QString& a, const QString& b) const {
    return ComparePrepared(RemoveIgnoreChars(a), RemoveIgnoreChars(b));
}

int TMzWritingSystemSorting::ComparePrepared(const QString& a, const QString& b) const {
    if (!FCompareFn)
        FCompareFn = ChooseCompare();
    return (this->*FCompareFn)(a, b);
}

// Comparing would otherwise write the mutable FCompareFn on first use, which concurrent threads
// must not do.
void TMzWritingSystemSorting::PrepareCompare() const {
    if (!FCompareFn)
        FCompareFn = ChooseCompare();
    FSortOrder.PrepareLookUps();
}

// The custom style returns at once, even with an empty order. An ICU style without a collator
// leaves the switch and is treated like the built-in style.
TMzWritingSystemSorting::TCompareFn TMzWritingSystemSorting::ChooseCompare() const {
    switch (FSortingStyle) {
    case TMzWritingSystemSortingStyle::ssCustomSimple:
        return &TMzWritingSystemSorting::CompareSimple;
    case TMzWritingSystemSortingStyle::ssIcuCustomRules:
    case TMzWritingSystemSortingStyle::ssIcuLocale:
        if (FCollator)
            return &TMzWritingSystemSorting::CompareCollator;
        break;
    case TMzWritingSystemSortingStyle::ssBuiltIn:
        break;
    }
    const TCompareFn builtIn = BuiltInCompareFor(FParent ? FParent->GetCode() : QString());
    return builtIn ? builtIn : FallbackCompare();
}

// The whole code must match, apart from case: "EN" selects English, "en-US" gives null.
TMzWritingSystemSorting::TCompareFn TMzWritingSystemSorting::BuiltInCompareFor(const QString& code) const {
    if (code.compare(u"en", Qt::CaseInsensitive) == 0)
        return &TMzWritingSystemSorting::CompareEnglish;
    if (code.compare(u"fr", Qt::CaseInsensitive) == 0)
        return &TMzWritingSystemSorting::CompareFrench;
    if (code.compare(u"es", Qt::CaseInsensitive) == 0)
        return &TMzWritingSystemSorting::CompareSpanish;
    if (code.compare(u"pt", Qt::CaseInsensitive) == 0)
        return &TMzWritingSystemSorting::ComparePortuguese;
    return nullptr;
}

// With no groups CompareSimple would compare without folding accents, so the French comparison
// takes over. The choice depends on the count, which is why changing the order must reset
// FCompareFn.
TMzWritingSystemSorting::TCompareFn TMzWritingSystemSorting::FallbackCompare() const {
    return FSortOrder.Count() == 0 ? &TMzWritingSystemSorting::CompareFrench
                                   : &TMzWritingSystemSorting::CompareSimple;
}

// A choice made here is not stored, so making keys never writes FCompareFn.
bool TMzWritingSystemSorting::KeysFromSortOrder() const {
    if (FSortingStyle == TMzWritingSystemSortingStyle::ssCustomSimple)
        return true;
    // Without a collator the ICU styles compare like their fallback; keys must agree with that.
    const TCompareFn chosen = FCompareFn ? FCompareFn : ChooseCompare();
    return IsIcuStyle() && !FCollator && chosen == &TMzWritingSystemSorting::CompareSimple;
}

bool TMzWritingSystemSorting::CanCacheSortKeys() const {
    if (FSortingStyle == TMzWritingSystemSortingStyle::ssBuiltIn)
        return false;
    // Past the test above, a style that is not ICU can only be the custom one. An ICU style that
    // fell back to a language comparison has no keys.
    return !IsIcuStyle() || FCollator || KeysFromSortOrder();
}

// Adds nothing when CanCacheSortKeys is false; keys left empty that way would all compare equal.
void TMzWritingSystemSorting::CacheSortIndexes(const QString& text, TIntegerList& keyList) const {
    const QString word = RemoveIgnoreChars(text);
    if (IsIcuStyle() && FCollator)
        FCollator->GetSortKey(word, keyList);
    else if (KeysFromSortOrder())
        AppendSimpleKey(word, keyList);
}

void TMzWritingSystemSorting::AppendSimpleKey(const QString& text, TIntegerList& keyList) const {
    const QStringView rest(text);
    for (qsizetype pos = 0; pos < rest.size();) {
        // Tested before the lookup, so a group that lists the space has no effect on keys.
        if (rest[pos] == u' ') {
            keyList.Add(kBeforeEverything);
            ++pos;
            continue;
        }
        int matched = 0;
        // An item of several letters gives one key element, and pos skips all of it. The loop
        // relies on matched being positive whenever a group is found.
        const int group = FSortOrder.GetSortIndexForFirstChar(rest.mid(pos), &matched);
        if (group >= 0) {
            keyList.Add(group);
            pos += matched;
        } else {
            int length = 1;
            keyList.Add(static_cast<int>(CodePointAt(rest, pos, &length)) + kUnlistedWeight);
            pos += length;
        }
    }
}

// A space sorts before letters: {3, -1, 5} comes before {3, 5} because -1 is less than 5 at the
// second element.
int TMzWritingSystemSorting::CompareSortKeys(const TIntegerList& a, const TIntegerList& b) {
    const int n = std::max(a.Count(), b.Count());
    for (int i = 0; i < n; ++i) {
        const int ea = i < a.Count() ? a[i] : kBeforeEverything;
        const int eb = i < b.Count() ? b[i] : kBeforeEverything;
        if (ea != eb)
            return ea < eb ? -1 : 1;
    }
    return 0;
}

int TMzWritingSystemSorting::CompareSimple(const QString& a, const QString& b) const {
    if (FSortOrder.Count() == 0)
        return CompareAsciiCaseInsensitive(a, b);
    qsizetype i = 0;
    qsizetype j = 0;
    // The positions advance separately because units of equal weight can differ in length.
    // WeightAt is never negative, so a word that ends first is smaller at once. Words that differ
    // only within groups compare as 0.
    while (i < a.size() || j < b.size()) {
        int lengthA = 0;
        int lengthB = 0;
        const int weightA = i < a.size() ? WeightAt(FSortOrder, a, i, &lengthA) : kBeforeEverything;
        const int weightB = j < b.size() ? WeightAt(FSortOrder, b, j, &lengthB) : kBeforeEverything;
        if (weightA != weightB)
            return weightA < weightB ? -1 : 1;
        i += lengthA;
        j += lengthB;
    }
    return 0;
}

// Needs a collator; ChooseCompare selects this method only when there is one.
int TMzWritingSystemSorting::CompareCollator(const QString& a, const QString& b) const {
    return FCollator->Compare(a, b);
}

int TMzWritingSystemSorting::CompareEnglish(const QString& a, const QString& b) const {
    // The folded comparisons pass their value on without Sign, so callers of Compare may use only
    // the sign.
    return Sign(CompareAsciiCaseInsensitive(a, b));
}

int TMzWritingSystemSorting::CompareFrench(const QString& a, const QString& b) const {
    return CompareFolded(a, b, &FoldFrenchAccents);
}

int TMzWritingSystemSorting::CompareSpanish(const QString& a, const QString& b) const {
    return CompareFolded(a, b, &FoldSpanishAccents);
}

int TMzWritingSystemSorting::ComparePortuguese(const QString& a, const QString& b) const {
    return CompareFolded(a, b, &FoldPortugueseAccents);
}

QString TMzWritingSystemSorting::RemoveIgnoreChars(const QString& text) const {
    if (!FIgnoreSpaces && FIgnore.isEmpty())
        return text.trimmed();
    QString result = text;
    if (FIgnoreSpaces)
        result.remove(u' ');
    // Items go in list order, and one removal can create a match for the next: with "-" before
    // "ab", "a-b" becomes empty; in the other order "ab" remains.
    for (const QString& item : FIgnore) {
        if (!item.isEmpty())
            result.remove(item);
    }
    return result.trimmed();
}

void TMzWritingSystemSorting::LoadIgnoreChars(const QString& text) {
    SetIgnore(CharListFromString(text));
}

// The chosen comparison stays valid, since ignored characters are removed before it runs.
void TMzWritingSystemSorting::SetIgnore(const QStringList& items) {
    FIgnore = items;
}

void TMzWritingSystemSorting::SetIgnoreSpaces(bool value) {
    FIgnoreSpaces = value;
}

void TMzWritingSystemSorting::LoadSortOrder(const QString& text) {
    FSortOrder.LoadFromString(text);
    FCompareFn = nullptr;
}

// The reset happens when the reference is handed out, not when it is used. Fetch it again for each
// edit, because a comparison in between stores a new choice.
TMzSimpleSortOrder& TMzWritingSystemSorting::SortOrder() {
    FCompareFn = nullptr;
    return FSortOrder;
}

void TMzWritingSystemSorting::SetSortingStyle(TMzWritingSystemSortingStyle style) {
    if (style != FSortingStyle)
        Forget();
    FSortingStyle = style;
}

void TMzWritingSystemSorting::SetRules(const QStringList& rules) {
    if (rules != FRules)
        Forget();
    FRules = rules;
}

// Drops the collator each time, so call Initialise after the last rule.
void TMzWritingSystemSorting::AddRule(const QString& line) {
    Forget();
    FRules.append(line);
}

// The style, the ignore-spaces flag and the parent stay as they are.
void TMzWritingSystemSorting::Clear() {
    FIgnore.clear();
    FSortOrder.Clear();
    FRules.clear();
    FErrors.Clear();
    Forget();
}

// The parent and the errors are not copied. Self-assignment returns before Forget, so it keeps the
// collator.
void TMzWritingSystemSorting::Assign(const TMzWritingSystemSorting& source) {
    if (&source == this)
        return;
    Forget();
    FSortingStyle = source.FSortingStyle;
    FSortOrder.Assign(source.FSortOrder);
    FIgnore = source.FIgnore;
    FIgnoreSpaces = source.FIgnoreSpaces;
    FRules = source.FRules;
}
