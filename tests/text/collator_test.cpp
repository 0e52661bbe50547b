/*
 * Checks sorting through ICU at two levels: the collators made by the factory, and the sorting
 * object that uses them through cached keys or direct comparison. The expected order comes from
 * ICU itself, opened separately with the same locale or rules. Further tests cover the reporting
 * of rule errors, long keys, the length limit on words, strength and the case where ICU is absent.
 * Sorting real words needs the shared lexicons and is skipped or fails without them; the other
 * tests bring their own data.
 */
#include "testCopies.h"
#include "testSupport.h"
#include "text/classCollatorU.h"
#include "text/classWritingSystemSortingU.h"

#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>
#include <unicode/ucol.h>

namespace {

/// A few hundred distinct headwords of two real lexicons, in file order, plus words whose order
/// differs between the locales under test.
QStringList RealWords() {
    QStringList words = {"Öl",    "zebra", "Äpfel", "Apfel", "Müller", "Mueller", "Muller", "chico", "cuna",
                         "llama", "lobo",  "ñu",    "nube",  "våg",    "vag",     "ångest", "ödla",  "yxa"};
    // Starts with the hand-picked words, so that a headword equal to one of them is not added
    // twice.
    QSet<QString> seen(words.begin(), words.end());
    for (const char* file : {"teop/db.sfm", "sanzhi/db.sfm"}) {
        const QStringList lines =
            QString::fromUtf8(ReadAllBytes(SharedDataPath(QString::fromLatin1(file)))).split(u'\n');
        int taken = 0;
        // Looks at every seventh line whether or not it holds a headword, which spreads the sample
        // through the file. The limit is counted afresh for each file, so the list has at most 18
        // + 2 × 200 = 418 words.
        for (int i = 0; i < lines.size() && taken < 200; i += 7) {
            if (!lines[i].startsWith(u"\\lx "))
                continue;
            // Drops the four characters of the marker `\lx ` including its space.
            const QString word = lines[i].mid(4).trimmed();
            if (!word.isEmpty() && !seen.contains(word)) {
                seen.insert(word);
                words.append(word);
                ++taken;
            }
        }
    }
    return words;
}

/// ICU's own collator, opened the same way as the factory opens its collators.
struct TReferenceCollator {
    // Remains null when ICU cannot open the locale or the rules; the sorting test checks this
    // before comparing.
    UCollator* Coll = nullptr;
    explicit TReferenceCollator(const QString& locale) {
        UErrorCode status = U_ZERO_ERROR;
        Coll = ucol_open(locale.toLatin1().constData(), &status);
    }
    explicit TReferenceCollator(const QStringList& rules) {
        // The rule lines are joined without a separator, since each one begins with its own `&`
        // reset.
        const QString joined = rules.join(QString());
        UErrorCode status = U_ZERO_ERROR;
        Coll = ucol_openRules(reinterpret_cast<const UChar*>(joined.utf16()), int32_t(joined.size()),
                              UCOL_OFF, UCOL_TERTIARY, nullptr, &status);
    }
    // The destructor closes the collator and copying is not blocked, so an object of this type
    // must not be copied: both copies would close the same collator.
    ~TReferenceCollator() { ucol_close(Coll); }
    bool Less(const QString& a, const QString& b) const {
        return ucol_strcoll(Coll, reinterpret_cast<const UChar*>(a.utf16()), int32_t(a.size()),
                            reinterpret_cast<const UChar*>(b.utf16()), int32_t(b.size())) == UCOL_LESS;
    }
};

// The error list is discarded; a failure shows only as a null pointer, which callers have to
// check.
std::unique_ptr<TMzCollator> CreateCollator(const char* locale) {
    TMzErrors errors;
    return TMzCollatorFactory::Shared().CreateCollatorFromLocale(QString::fromLatin1(locale), errors);
}

// Supplies what the sorting object asks its parent for: the locale code and the factory.
class TTestParent : public TMzSortingParent {
public:
    QString Code;
    QString GetCode() const override { return Code; }
    TMzCollatorFactory* GetCollatorFactory() override { return &TMzCollatorFactory::Shared(); }
};

QStringList SortedByKeys(TMzWritingSystemSorting& sorting, const QStringList& words) {
    std::vector<std::pair<TIntegerList, QString>> keyed;
    for (const QString& word : words) {
        keyed.emplace_back(TIntegerList(), word);
        // The key is written straight into the vector's last entry, a reference that is valid only
        // until the next word is added.
        sorting.CacheSortIndexes(word, keyed.back().first);
    }
    // The sort is stable here and in the two functions below, so words that compare equal keep
    // their input order and the three results can be compared as whole lists.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return TMzWritingSystemSorting::CompareSortKeys(a.first, b.first) < 0;
    });
    QStringList sorted;
    for (const auto& [key, word] : keyed)
        sorted.append(word);
    return sorted;
}

// The words are taken by value because they are sorted in place.
QStringList SortedByCompare(TMzWritingSystemSorting& sorting, QStringList words) {
    std::stable_sort(words.begin(), words.end(),
                     [&](const QString& a, const QString& b) { return sorting.Compare(a, b) < 0; });
    return words;
}

QStringList SortedByReference(const TReferenceCollator& reference, QStringList words) {
    std::stable_sort(words.begin(), words.end(),
                     [&](const QString& a, const QString& b) { return reference.Less(a, b); });
    return words;
}

struct TCollationCase {
    const char* Name;
    TMzWritingSystemSortingStyle Style;
    QString Locale;
    QStringList Rules;
};

TEST(CollatorSortTest, RealWordsSortAsIcuSortsThem) {
    SKIP_WITHOUT_SHARED_DATA();
    const QStringList words = RealWords();
    // The list starts with 18 words, so at least 282 must have come from the two lexicons.
    ASSERT_GE(words.size(), 300);
    const std::vector<TCollationCase> cases = {
        {"rules a<b<c", TMzWritingSystemSortingStyle::ssIcuCustomRules, "", {"&a < b < c"}},
        {"digraph rules",
         TMzWritingSystemSortingStyle::ssIcuCustomRules,
         "",
         {"&c < ch <<< Ch <<< CH", "&k < kʼ <<< Kʼ", "&a < aˁ"}},
        {"de", TMzWritingSystemSortingStyle::ssIcuLocale, "de", {}},
        {"de phonebook", TMzWritingSystemSortingStyle::ssIcuLocale, "de@collation=phonebook", {}},
        {"es", TMzWritingSystemSortingStyle::ssIcuLocale, "es", {}},
        {"sv", TMzWritingSystemSortingStyle::ssIcuLocale, "sv", {}},
    };
    for (const TCollationCase& c : cases) {
        TTestParent parent;
        // The sorting object gets its locale from the parent, so the code has to be set before
        // Initialise. The parent is also declared first so that it outlives the sorting object.
        parent.Code = c.Locale;
        TMzWritingSystemSorting sorting(&parent);
        // Style and rules have to be in place before Initialise, which builds the collator from
        // them.
        sorting.SetSortingStyle(c.Style);
        sorting.SetRules(c.Rules);
        ASSERT_TRUE(sorting.Initialise()) << c.Name << ": " << sorting.Errors().Text().toStdString();

        // Both arms create a temporary that becomes `reference` directly, without a copy, so its
        // collator is closed just once.
        const TReferenceCollator reference =
            c.Rules.isEmpty() ? TReferenceCollator(c.Locale) : TReferenceCollator(c.Rules);
        ASSERT_NE(reference.Coll, nullptr) << c.Name;
        const QStringList expected = SortedByReference(reference, words);
        // Cached keys and direct comparison are two separate routes to an order, and both have to
        // agree with ICU.
        EXPECT_EQ(SortedByKeys(sorting, words), expected) << c.Name;
        EXPECT_EQ(SortedByCompare(sorting, words), expected) << c.Name;
    }
}

TEST(CollatorSortTest, LocalesDifferWhereTheyShould) {
    auto order = [](const char* locale, const QString& a, const QString& b) {
        const std::unique_ptr<TMzCollator> collator = CreateCollator(locale);
        return collator ? collator->Compare(a, b) : 99;
    };
    // Swedish has ö as a letter after z, while German sorts it with o.
    EXPECT_GT(order("sv", QStringLiteral("öl"), QStringLiteral("zebra")), 0);
    EXPECT_LT(order("de", QStringLiteral("öl"), QStringLiteral("zebra")), 0);
    // Plain German treats ü as u, so the third letters decide, and l comes after e. The phonebook
    // order treats ü as ue, which puts Müller before Muffe, because e comes before f.
    EXPECT_GT(order("de", QStringLiteral("Müller"), QStringLiteral("Mueller")), 0);
    EXPECT_LT(order("de@collation=phonebook", QStringLiteral("Müller"), QStringLiteral("Muffe")), 0);
    // Spanish has ñ as a letter after n. As a mere accented n it would come first, because `nu` is
    // shorter than `nube`.
    EXPECT_GT(order("es", QStringLiteral("ñu"), QStringLiteral("nube")), 0);
}

TEST(CollatorSortTest, RuleErrorsNameTheLineOfTheRules) {
    struct TCase {
        QStringList Rules;
        QString Message;
    };
    const std::vector<TCase> cases = {
        {{"&a < b", "&c < < d"}, "Error parsing ICU rules on line 2, offset 3: &c < < d"},
        {{"&a < b&c < < d"}, "Error parsing ICU rules on line 1, offset 9: &a < b&c < < d"},
        {{"&a < b", "", "&c < d <"}, "Error parsing ICU rules on line 3, offset 7: &c < d <"},
        {{"&[before 9]a < b"}, "Error parsing ICU rules on line 1, offset 0: &[before 9]a < b"},
    };
    TMzCollatorFactory& factory = TMzCollatorFactory::Shared();
    for (const TCase& c : cases) {
        TMzErrors errors;
        EXPECT_EQ(factory.CreateCollatorFromRules(c.Rules, errors), nullptr);
        EXPECT_EQ(errors.Text().toStdString(), c.Message.toStdString());
    }
    TMzErrors errors;
    EXPECT_NE(factory.CreateCollatorFromRules({QStringLiteral("&a < b")}, errors), nullptr);
    EXPECT_TRUE(errors.IsEmpty());
}

TEST(CollatorSortTest, LongSortKeysAreReadWhole) {
    const std::unique_ptr<TMzCollator> collator = CreateCollator("en");
    ASSERT_NE(collator, nullptr);
    // Each of these ligatures expands to eighteen letters, so the key is far longer than 1000 bytes.
    const QString word(199, QChar(0xFDFA));
    TIntegerList key;
    key.Add(-7); // keys are appended, not replaced
    collator->GetSortKey(word, key);

    TReferenceCollator reference(QStringLiteral("en"));
    // Called without a buffer, ICU only returns the size needed, including the zero byte that ends
    // the key.
    const int32_t size = ucol_getSortKey(reference.Coll, reinterpret_cast<const UChar*>(word.utf16()),
                                         int32_t(word.size()), nullptr, 0);
    ASSERT_GT(size, 1000);
    std::vector<uint8_t> expected(static_cast<size_t>(size));
    ucol_getSortKey(reference.Coll, reinterpret_cast<const UChar*>(word.utf16()), int32_t(word.size()),
                    expected.data(), size);
    // One more than ICU's size because of the -7 put in first; the closing zero byte is kept as
    // part of the key.
    ASSERT_EQ(key.Count(), size + 1);
    EXPECT_EQ(key[0], -7);
    for (int32_t i = 0; i < size; ++i)
        ASSERT_EQ(key[i + 1], expected[size_t(i)]) << i;
}

TEST(CollatorSortTest, WordsAreCutAfter199UnitsWithoutSplittingALetter) {
    const std::unique_ptr<TMzCollator> collator = CreateCollator("en");
    ASSERT_NE(collator, nullptr);
    // One letter after this stem is unit 199 and still counts, while a second one is unit 200 and
    // does not. A Deseret letter would take up units 199 and 200.
    const QString stem(198, u'a');
    const QString deseret = QString::fromUcs4(U"\U00010400");
    // Letters past the limit do not count...
    EXPECT_EQ(collator->Compare(stem + u'a' + u'x', stem + u'a' + u'y'), 0);
    EXPECT_LT(collator->Compare(stem + u'x', stem + u'y'), 0);
    // ...and a letter straddling it is left out whole rather than cut in half.
    EXPECT_EQ(collator->Compare(stem + deseret, stem), 0);
    TIntegerList withLetter;
    TIntegerList without;
    // Keys must be cut at the same place as comparisons, or the two ways of sorting would disagree
    // on long words.
    collator->GetSortKey(stem + deseret, withLetter);
    collator->GetSortKey(stem, without);
    EXPECT_EQ(withLetter, without);
}

TEST(CollatorSortTest, Strength) {
    const std::unique_ptr<TMzCollator> collator = CreateCollator("fr");
    ASSERT_NE(collator, nullptr);
    // ICU counts strengths from 0, so 2 is the tertiary level, which distinguishes accents and
    // case.
    EXPECT_EQ(collator->GetStrength(), 2);
    EXPECT_NE(collator->Compare(QStringLiteral("élan"), QStringLiteral("Elan")), 0);
    // At the primary level only base letters count, so é equals E, but a still comes before b in
    // the last check.
    collator->SetStrength(0);
    EXPECT_EQ(collator->GetStrength(), 0);
    EXPECT_EQ(collator->Compare(QStringLiteral("élan"), QStringLiteral("Elan")), 0);
    EXPECT_LT(collator->Compare(QStringLiteral("élan"), QStringLiteral("elbe")), 0);
}

TEST(CollatorSortTest, NoCollatorWithoutIcu) {
    TMzCollatorFactory factory;
    // The switch is static and so affects every factory, including the shared one. It has to be
    // turned back on below, and the checks in between are EXPECT so that a failure does not skip
    // that.
    TMzCollatorFactory::SetIcuAvailableForTesting(false);
    EXPECT_FALSE(factory.DllsExist());
    TMzErrors errors;
    EXPECT_EQ(factory.CreateCollatorFromLocale(QStringLiteral("de"), errors), nullptr);
    EXPECT_EQ(errors.Text(), QStringLiteral("Could not find ICU DLLs"));
    // Each request adds its own message to the list it is given.
    EXPECT_EQ(factory.CreateCollatorFromRules({QStringLiteral("&a < b")}, errors), nullptr);
    EXPECT_EQ(errors.Count(), 2);
    TMzCollatorFactory::SetIcuAvailableForTesting(true);
    TMzErrors none;
    // The same factory object works again, so it must not remember that ICU was absent.
    EXPECT_NE(factory.CreateCollatorFromLocale(QStringLiteral("de"), none), nullptr);
    EXPECT_TRUE(none.IsEmpty());
}

} // namespace
