#pragma once

#include "base/classErrorsU.h"
#include "text/classIntegerListU.h"

#include <QString>
#include <QStringList>
#include <memory>

struct UCollator;
class TMzCollatorFactory;

/// The ICU release generations the factory knows by name. Linked ICU reports the newest.
enum class TWdIcuVersion { icu36, icu38, icu40, icu42 };

/// One open ICU collator. Made only by TMzCollatorFactory; owned by whoever asked for it.
class TMzCollator {
public:
    ~TMzCollator();
    TMzCollator(const TMzCollator&) = delete;
    TMzCollator& operator=(const TMzCollator&) = delete;

    /// -1, 0 or 1. Both words are cut to their first 199 UTF-16 units without splitting a letter.
    int Compare(const QString& a, const QString& b) const;
    /// Appends every byte of the text's ICU sort key (terminating zero included) as one element each.
    void GetSortKey(const QString& text, TIntegerList& keyList) const;
    /// The ICU strength attribute: 0 primary, 1 secondary, 2 tertiary, 3 quaternary, 15 identical.
    int GetStrength() const;
    void SetStrength(int value);

    /// The locale the collator was opened for; empty for one made from rules.
    QString Locale() const { return FLocale; }
    TMzCollatorFactory* Factory() const { return FFactory; }

private:
    friend class TMzCollatorFactory;
    TMzCollator(UCollator* coll, const QString& locale, TMzCollatorFactory* factory);

    QString FLocale;
    UCollator* FColl = nullptr;
    TMzCollatorFactory* FFactory = nullptr;
};

/// Makes ICU collators for every writing system of the process. The application keeps one
/// (see Shared()); writing systems borrow it, from any thread: a request's messages go to the
/// list its caller passes, and the factory keeps no state of its own. When ICU is reported
/// unavailable no collator is made and "Could not find ICU DLLs" is added to that list, so
/// callers fall back to their own comparisons.
class TMzCollatorFactory {
public:
    TMzCollatorFactory() = default;
    TMzCollatorFactory(const TMzCollatorFactory&) = delete;
    TMzCollatorFactory& operator=(const TMzCollatorFactory&) = delete;

    /// The process-wide factory.
    static TMzCollatorFactory& Shared();

    /// A collator for an ICU locale such as "de" or "de@collation=phonebook"; null on failure, with
    /// the reason added to errors.
    std::unique_ptr<TMzCollator> CreateCollatorFromLocale(const QString& locale, TMzErrors& errors);
    /// A collator from rule lines joined without separators; null on failure, and a rule syntax
    /// error is added to errors with the 1-based line and the offset inside that line.
    std::unique_ptr<TMzCollator> CreateCollatorFromRules(const QStringList& rules, TMzErrors& errors);

    /// Whether ICU can be used.
    bool DllsExist() const;
    /// Whether ICU can be used from a given folder. ICU is linked into the program, so the folder
    /// does not matter; kept for callers that ask about a folder.
    bool DllsExist(const QString& folder) const;
    TWdIcuVersion Version() const { return TWdIcuVersion::icu42; }

    /// Lets tests exercise what happens on a machine without ICU. Affects every factory.
    static void SetIcuAvailableForTesting(bool available);

private:
    bool CheckAvailable(TMzErrors& errors) const;
};
