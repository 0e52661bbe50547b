/*
 * These tests cover type-ahead look-up in a list: texts are reduced to plain keys, and the typed
 * key is matched against the beginnings of the row keys. A free function does the search from the
 * focused row, and a key cache runs the same kind of search while building row keys on demand.
 */
#include "core/dictLookupU.h"
#include "core/dictSettingsU.h"
#include "text/classWritingSystemSortingU.h"
#include "text/dictWritingSystemU.h"

#include <QStringList>
#include <gtest/gtest.h>

TEST(LookupTest, KeysIgnoreCaseAccentsAndTheLanguagesIgnoredCharacters) {
    // A null writing system is allowed: spaces are trimmed, case folded and accents removed, but
    // no language-specific characters are ignored.
    EXPECT_EQ(LookupKey(nullptr, QString::fromUtf8("  Éte ")), QStringLiteral("ete"));
    TWdLexiconConfig settings;
    TWdWritingSystem* language = settings.GetLanguage();
    language->Sorting().LoadIgnoreChars(QStringLiteral("- '"));
    EXPECT_EQ(LookupKey(language, QString::fromUtf8("Ka-'Ána")), QStringLiteral("kaana"));
}

TEST(LookupTest, TheFirstRowThatBeginsWithTheKeyIsChosen) {
    const QStringList rows = {"aba", "abb", "abc", "b", "", "bca"};
    const auto key = [&](int row) { return rows[row]; };
    // Focused is -1 when no row has the focus, and Row is -1 when no match is expected.
    struct TCase {
        const char* Key;
        int Focused;
        int Row;
    };
    const TCase cases[] = {
        {"ab", -1, 0},
        // Typing on from a match keeps the place while the row above does not match.
        {"abc", 2, 2},
        // The row above matches too: the first match wins.
        {"ab", 2, 0},
        // From the focused row the search goes on to the end, then once from the top.
        {"ab", 3, 0},
        {"bc", 3, 5},
        {"x", 0, -1},
        {"", 0, -1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Key);
        EXPECT_EQ(FindLookupRow(QString::fromUtf8(c.Key), int(rows.size()), c.Focused, key), c.Row);
    }
}

TEST(LookupTest, KeysAreMadeOnceAndRowsWithoutTextAreNeverChosen) {
    const QStringList rows = {QString::fromUtf8("Élan"), "", "elbow", "eel"};
    int made = 0;
    TWdLookupKeys keys(
        nullptr,
        [&](int row) {
            ++made;
            return rows[row];
        },
        int(rows.size()));
    EXPECT_EQ(keys.Find(QStringLiteral("el"), -1), 0);
    // Starting at row 0, "elan" does not fit "elb", row 1 is empty, and "elbow" in row 2 matches.
    EXPECT_EQ(keys.Find(QStringLiteral("elb"), 0), 2);
    EXPECT_EQ(keys.Find(QStringLiteral("ELB"), 2), 2);
    EXPECT_EQ(made, 3); // rows 0, 1 and 2 once each; the walk never reached row 3
    EXPECT_EQ(keys.Find(QStringLiteral("x"), -1), -1);
    EXPECT_EQ(made, 4);
    // Only two rows remain, so "eel" in row 3 is out of reach.
    keys.Reset(2);
    EXPECT_EQ(keys.Find(QStringLiteral("ee"), -1), -1);
}

TEST(LookupTest, KeysBeyondLatin1AndVeryLongKeysAreFoundAsTyped) {
    const QString longName = QString(300, u'b') + u'c';
    const QStringList rows = {QString::fromUtf8("ŋaŋ"), QString::fromUtf8("Ñu"), longName,
                              QString::fromUtf8("ŋo")};
    TWdLookupKeys keys(
        nullptr, [&](int row) { return rows[row]; }, int(rows.size()));
    EXPECT_EQ(keys.Find(QString::fromUtf8("Ŋo"), -1), 3);
    EXPECT_EQ(keys.Find(QString::fromUtf8("ÑU"), -1), 1);
    // The row has 300 times "b" before its "c", so it differs from this key at character 281. Long
    // keys must be compared in full.
    EXPECT_EQ(keys.Find(QString(280, u'b') + u'c', -1), -1);
    EXPECT_EQ(keys.Find(longName, -1), 2);
    EXPECT_EQ(keys.Key(0), QString::fromUtf8("ŋaŋ"));
    EXPECT_EQ(keys.Key(2), longName);
    EXPECT_GT(keys.MemoryBytes(), 0u);
}
