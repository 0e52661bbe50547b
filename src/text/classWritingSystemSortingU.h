#pragma once

#include "base/classErrorsU.h"
#include "text/classIntegerListU.h"
#include "text/classSimpleSortOrderU.h"

#include <QString>
#include <QStringList>
#include <memory>

class TMzCollator;
class TMzCollatorFactory;

enum class TMzWritingSystemSortingStyle { ssCustomSimple, ssIcuCustomRules, ssIcuLocale, ssBuiltIn };

/// What a sorting needs from the writing system that owns it. Declared here so that sorting does
/// not depend on the writing-system classes.
class TMzSortingParent {
public:
    virtual ~TMzSortingParent() = default;
    /// The language code: the ICU locale of the locale style, and the language of the built-in
    /// comparisons ("en", "fr", "es", "pt").
    virtual QString GetCode() const = 0;
    /// The factory that makes ICU collators, or null when there is none.
    virtual TMzCollatorFactory* GetCollatorFactory() = 0;
};

/// How a writing system orders words: by a simple sort order, ICU rules, an ICU locale or a
/// built-in comparison. Gives direct comparisons and integer sort keys that order the same way.
class TMzWritingSystemSorting {
public:
    explicit TMzWritingSystemSorting(TMzSortingParent* parent = nullptr);
    ~TMzWritingSystemSorting();
    TMzWritingSystemSorting(const TMzWritingSystemSorting&) = delete;
    TMzWritingSystemSorting& operator=(const TMzWritingSystemSorting&) = delete;

    /// Opens the ICU collator of the ICU styles (from the rules when there are any, otherwise from
    /// the parent's code) and reports whether one exists; always true for the other styles.
    /// Failures are in Errors().
    bool Initialise();
    /// Negative, zero or positive. Ignored characters are removed from both words first.
    int Compare(const QString& a, const QString& b) const;
    /// False when words can only be ordered with Compare (the built-in comparisons).
    bool CanCacheSortKeys() const;
    /// Appends the sort key of text to keyList. Compare keys with CompareSortKeys.
    void CacheSortIndexes(const QString& text, TIntegerList& keyList) const;
    /// Makes what key making builds on first use, so that several threads may make keys at once afterwards.
    void PrepareKeys() const { FSortOrder.PrepareLookUps(); }
    /// Makes what comparing builds on first use, so that several threads may compare at once afterwards.
    void PrepareCompare() const;
    /// Element by element, a missing element counting as -1, so a prefix sorts first.
    static int CompareSortKeys(const TIntegerList& a, const TIntegerList& b);

    /// Ignore characters as a character list; replaces the current ones.
    void LoadIgnoreChars(const QString& text);
    /// The simple sort order, groups separated by "|".
    void LoadSortOrder(const QString& text);
    /// Empties ignore characters, sort order, rules and errors and frees the collator.
    void Clear();
    /// Copies style, sort order, ignore characters, the ignore-spaces flag and the rules. The
    /// collator is not shared: call Initialise on the copy.
    void Assign(const TMzWritingSystemSorting& source);
    bool HasCollator() const { return FCollator != nullptr; }
    bool GetUseBuiltInSortOrder() const { return FSortingStyle == TMzWritingSystemSortingStyle::ssBuiltIn; }
    QString RemoveIgnoreChars(const QString& text) const;
    /// Compare for words already passed through RemoveIgnoreChars: a sort of many words prepares each once
    /// instead of at every comparison.
    int ComparePrepared(const QString& a, const QString& b) const;
    /// The word's sort units in reverse order, for sorting from the end.
    QString ReverseWord(const QString& word) const { return FSortOrder.ReverseWord(word); }

    const QStringList& Ignore() const { return FIgnore; }
    void SetIgnore(const QStringList& items);
    bool IgnoreSpaces() const { return FIgnoreSpaces; }
    void SetIgnoreSpaces(bool value);
    const TMzSimpleSortOrder& SortOrder() const { return FSortOrder; }
    /// For editing the order in place; the chosen comparison is forgotten.
    TMzSimpleSortOrder& SortOrder();
    TMzCollator* Collator() const { return FCollator.get(); }
    TMzWritingSystemSortingStyle SortingStyle() const { return FSortingStyle; }
    /// Changing the style frees the collator and forgets the chosen comparison.
    void SetSortingStyle(TMzWritingSystemSortingStyle style);
    TMzSortingParent* Parent() const { return FParent; }
    void SetParent(TMzSortingParent* parent) { FParent = parent; }
    const QStringList& Rules() const { return FRules; }
    /// Replacing the rules frees the collator and forgets the chosen comparison.
    void SetRules(const QStringList& rules);
    void AddRule(const QString& line);
    /// The messages of the last Initialise.
    const TMzErrors& Errors() const { return FErrors; }

private:
    using TCompareFn = int (TMzWritingSystemSorting::*)(const QString&, const QString&) const;

    TCompareFn ChooseCompare() const;
    TCompareFn BuiltInCompareFor(const QString& code) const;
    TCompareFn FallbackCompare() const;
    bool IsIcuStyle() const;
    bool KeysFromSortOrder() const;
    void Forget();

    int CompareSimple(const QString& a, const QString& b) const;
    int CompareCollator(const QString& a, const QString& b) const;
    int CompareEnglish(const QString& a, const QString& b) const;
    int CompareFrench(const QString& a, const QString& b) const;
    int CompareSpanish(const QString& a, const QString& b) const;
    int ComparePortuguese(const QString& a, const QString& b) const;
    void AppendSimpleKey(const QString& text, TIntegerList& keyList) const;

    QStringList FIgnore;
    bool FIgnoreSpaces = false;
    TMzSimpleSortOrder FSortOrder;
    std::unique_ptr<TMzCollator> FCollator;
    TMzWritingSystemSortingStyle FSortingStyle = TMzWritingSystemSortingStyle::ssCustomSimple;
    TMzSortingParent* FParent = nullptr;
    QStringList FRules;
    // Chosen on the first comparison and kept, because sorting compares very often.
    mutable TCompareFn FCompareFn = nullptr;
    TMzErrors FErrors;
};
