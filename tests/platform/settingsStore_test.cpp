/*
 * Holds two settings stores, one kept in a file by Qt and one in memory, to the same behaviour.
 * SettingsStoreTest takes the kind of store as its parameter, so each TEST_P body runs once per
 * kind on a fresh store from SetUp. Values live under nested keys, are written by type and are
 * read back as optionals, which are empty if the value is missing or does not parse. The plain
 * tests at the end cover what belongs to one store: the saved file and its location, and refused
 * writes in memory.
 */
#include "platform/platSettingsStoreU.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// Every behaviour below must hold for the real store and for the one the other tests use in its place.
enum class TStoreKind { Qt, Memory };

class SettingsStoreTest : public testing::TestWithParam<TStoreKind> {
protected:
    void SetUp() override {
        // A fatal failure here also keeps the test body from running, so no test meets a null
        // FStore.
        ASSERT_TRUE(FDir.isValid());
        FStore = MakeStore();
    }
    std::unique_ptr<TPlSettingsStore> MakeStore() const {
        // An ini file in the temporary folder keeps these tests away from the user's own settings.
        if (GetParam() == TStoreKind::Qt)
            return std::make_unique<TPlQtSettingsStore>(FDir.filePath(u"settings.ini"_s));
        return std::make_unique<TPlMemorySettingsStore>();
    }

    // Declared before FStore, and so destroyed after it: the folder outlives the store that keeps
    // its file there.
    QTemporaryDir FDir;
    std::unique_ptr<TPlSettingsStore> FStore;
};

// Formats numbers the way a German user's locale would, for as long as it lives.
class TGermanLocale {
public:
    TGermanLocale() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    ~TGermanLocale() { QLocale::setDefault(FSaved); }

private:
    // A default-constructed QLocale copies the current default. As a member it is initialised
    // before the constructor body runs, so it holds the locale from before the switch to German.
    QLocale FSaved;
};
} // namespace

TEST_P(SettingsStoreTest, TypedValuesRoundTrip) {
    TPlSettingsStore& store = *FStore;
    // Backslash, comma, semicolon and @ have meanings of their own in Qt's ini format, yet the
    // string must come back unchanged.
    ASSERT_TRUE(store.WriteString(u"Export"_s, u"DocExportDir"_s, u"C:\\Docs, mine;@odd"_s));
    // This is the smallest 32-bit integer. It is written as a difference because 2147483648 does
    // not fit an int before the minus sign is applied.
    ASSERT_TRUE(store.WriteInteger(u"Export\\Page"_s, u"PaperSize"_s, -2147483647 - 1));
    ASSERT_TRUE(store.WriteBoolean(u"Export\\Page"_s, u"MirrorMargins"_s, true));
    ASSERT_TRUE(store.WriteBoolean(u"Export\\Page"_s, u"IsLineBetweenColumns"_s, false));
    // The sum is 0.30000000000000004, which needs 17 significant digits; text with fewer would
    // read back as 0.3.
    ASSERT_TRUE(store.WriteFloat(u"Export\\Page"_s, u"MarginTop"_s, 0.1 + 0.2));

    EXPECT_EQ(store.ReadString(u"Export"_s, u"DocExportDir"_s), u"C:\\Docs, mine;@odd"_s);
    EXPECT_EQ(store.ReadInteger(u"Export/Page"_s, u"PaperSize"_s), -2147483647 - 1);
    EXPECT_EQ(store.ReadBoolean(u"Export/Page"_s, u"MirrorMargins"_s), true);
    EXPECT_EQ(store.ReadBoolean(u"Export/Page"_s, u"IsLineBetweenColumns"_s), false);
    // Exactly the same double, not one rounded on the way through text.
    EXPECT_EQ(store.ReadFloat(u"Export/Page"_s, u"MarginTop"_s), 0.1 + 0.2);
}

TEST_P(SettingsStoreTest, MissingOrMistypedValuesReadAsNothing) {
    TPlSettingsStore& store = *FStore;
    // The check is on the optional itself, so it asks whether there is a value. A stored 0 or
    // false would count as present.
    EXPECT_FALSE(store.ReadString(u"Export"_s, u"Nothing"_s));
    ASSERT_TRUE(store.WriteString(u"Export"_s, u"Word"_s, u"abc"_s));
    ASSERT_TRUE(store.WriteString(u"Export"_s, u"Empty"_s, QString()));
    ASSERT_TRUE(store.WriteString(u"Export"_s, u"Comma"_s, u"1,5"_s));
    // This is 2 to the power 32, one more than 32 bits can hold. It must read as nothing and not
    // wrap round to 0.
    ASSERT_TRUE(store.WriteString(u"Export"_s, u"Huge"_s, u"4294967296"_s));
    ASSERT_TRUE(store.WriteString(u"Export"_s, u"NotANumber"_s, u"nan"_s));

    // An empty string is still a value: the optional holds "", whereas for a missing name it holds
    // nothing.
    EXPECT_EQ(store.ReadString(u"Export"_s, u"Empty"_s), QString());
    for (const QString& name : {u"Word"_s, u"Empty"_s, u"Comma"_s, u"Huge"_s}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(store.ReadInteger(u"Export"_s, name));
    }
    EXPECT_FALSE(store.ReadFloat(u"Export"_s, u"Word"_s));
    EXPECT_FALSE(store.ReadFloat(u"Export"_s, u"Comma"_s));
    EXPECT_FALSE(store.ReadFloat(u"Export"_s, u"NotANumber"_s));
    // Infinity is refused on writing and leaves no entry behind, while the text "nan" could be
    // stored but is refused on reading as a number.
    EXPECT_FALSE(store.WriteFloat(u"Export"_s, u"Infinite"_s, std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(store.ValueExists(u"Export"_s, u"Infinite"_s));
}

TEST_P(SettingsStoreTest, BooleansAlsoReadFromNumbers) {
    // The words true and false count in either case, and a number is true unless it is 0, so "-3"
    // gives true. Other text, the empty string included, gives no value, which is not the same as
    // false.
    const struct {
        const char* text;
        std::optional<bool> value;
    } cases[] = {{"TRUE", true}, {"false", false}, {"1", true}, {"0", false},
                 {"-3", true},   {"yes", {}},      {"", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(FStore->WriteString(u"Export"_s, u"Flag"_s, QString::fromLatin1(c.text)));
        EXPECT_EQ(FStore->ReadBoolean(u"Export"_s, u"Flag"_s), c.value);
    }
}

TEST_P(SettingsStoreTest, NumbersIgnoreTheUserLocale) {
    TGermanLocale german;
    // Shows that the German locale is in force; otherwise the checks below would prove nothing.
    ASSERT_EQ(QLocale().toString(1.5), u"1,5"_s);
    ASSERT_TRUE(FStore->WriteFloat(u"Export\\Page"_s, u"MarginLeft"_s, 1.5));
    ASSERT_TRUE(FStore->WriteInteger(u"Export\\Page"_s, u"PaperSize"_s, 12345));
    EXPECT_EQ(FStore->ReadString(u"Export\\Page"_s, u"MarginLeft"_s), u"1.5"_s);
    // German grouping would have made this "12.345", which reads back as a different number.
    EXPECT_EQ(FStore->ReadString(u"Export\\Page"_s, u"PaperSize"_s), u"12345"_s);
    EXPECT_EQ(FStore->ReadFloat(u"Export\\Page"_s, u"MarginLeft"_s), 1.5);
}

TEST_P(SettingsStoreTest, ReadingCreatesNoKeys) {
    TPlSettingsStore& store = *FStore;
    EXPECT_FALSE(store.KeyExists(u"Export"_s));
    EXPECT_FALSE(store.ReadInteger(u"Export\\Page"_s, u"PaperSize"_s));
    EXPECT_FALSE(store.ValueExists(u"Export\\Page"_s, u"PaperSize"_s));
    // Listing the names of a missing key gives an empty list and, like the reads above, must not
    // bring the key or its parent into being.
    EXPECT_TRUE(store.ValueNames(u"Export\\Page"_s).isEmpty());
    EXPECT_FALSE(store.KeyExists(u"Export\\Page"_s));
    EXPECT_FALSE(store.KeyExists(u"Export"_s));
}

TEST_P(SettingsStoreTest, KeysNestAndDeleteWithTheirSubKeys) {
    TPlSettingsStore& store = *FStore;
    ASSERT_TRUE(store.WriteString(u"Export"_s, u"DocumentType"_s, u"RTF"_s));
    ASSERT_TRUE(store.WriteString(u"Export\\Fields"_s, u"Item0"_s, u"Gloss"_s));
    ASSERT_TRUE(store.WriteString(u"Export\\Fields"_s, u"Item1"_s, u"Examples"_s));
    ASSERT_TRUE(store.WriteString(u"Interface"_s, u"Language"_s, u"fr"_s));

    // Backslashes and slashes name the same key; a parent exists through its sub-keys.
    EXPECT_TRUE(store.KeyExists(u"/Export//Fields/"_s));
    // Separators are normalised as well: the path above, with leading, doubled and trailing
    // slashes, names this same key.
    EXPECT_TRUE(store.ValueExists(u"Export/Fields"_s, u"Item1"_s));
    // Key names match by whole parts, so the beginning of "Fields" is not enough.
    EXPECT_FALSE(store.KeyExists(u"Export\\Field"_s));
    // Just the key's own values are listed, not those of its sub-key Fields.
    EXPECT_EQ(store.ValueNames(u"Export"_s), QStringList{u"DocumentType"_s});
    QStringList items = store.ValueNames(u"Export\\Fields"_s);
    // Sorted so that the comparison does not depend on the order in which a store lists its names.
    items.sort();
    EXPECT_EQ(items, QStringList({u"Item0"_s, u"Item1"_s}));

    EXPECT_TRUE(store.DeleteValue(u"Export\\Fields"_s, u"Item0"_s));
    // Deleting a value that is already gone counts as success.
    EXPECT_TRUE(store.DeleteValue(u"Export\\Fields"_s, u"Item0"_s));
    EXPECT_FALSE(store.ValueExists(u"Export\\Fields"_s, u"Item0"_s));
    EXPECT_TRUE(store.ValueExists(u"Export\\Fields"_s, u"Item1"_s));

    // Takes the sub-key Fields with it but leaves the neighbouring key Interface alone.
    EXPECT_TRUE(store.DeleteKey(u"Export"_s));
    EXPECT_FALSE(store.KeyExists(u"Export"_s));
    EXPECT_FALSE(store.KeyExists(u"Export\\Fields"_s));
    EXPECT_EQ(store.ReadString(u"Interface"_s, u"Language"_s), u"fr"_s);
}

TEST_P(SettingsStoreTest, ValueNamesMayNotHoldKeySeparators) {
    // Accepted as it stands, such a name could not be told from the value MarginTop in the key
    // Export\Page. The write must fail and must not create that key.
    EXPECT_FALSE(FStore->WriteString(u"Export"_s, u"Page/MarginTop"_s, u"1"_s));
    EXPECT_FALSE(FStore->WriteString(u"Export"_s, u"Page\\MarginTop"_s, u"1"_s));
    EXPECT_FALSE(FStore->KeyExists(u"Export\\Page"_s));
}

INSTANTIATE_TEST_SUITE_P(Stores, SettingsStoreTest, testing::Values(TStoreKind::Qt, TStoreKind::Memory),
                         [](const testing::TestParamInfo<TStoreKind>& info) {
                             // The returned text ends the test's name, as in
                             // Stores/SettingsStoreTest.ReadingCreatesNoKeys/Memory, so a failure
                             // tells which store it came from. Such names may hold only letters,
                             // digits and underscores.
                             return info.param == TStoreKind::Qt ? "Qt" : "Memory";
                         });

TEST(QtSettingsStoreTest, ValuesSurviveAFreshStoreAfterFlush) {
    QTemporaryDir dir;
    const QString file = dir.filePath(u"settings.ini"_s);
    TPlQtSettingsStore writer(file);
    ASSERT_TRUE(writer.WriteFloat(u"Export\\Paragraph"_s, u"HangingIndent"_s, 1.25));
    ASSERT_TRUE(writer.Flush());
    // The file is read while the writer is still alive, so its contents must come from Flush and
    // not from the writer's destructor.
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("HangingIndent=1.25"));
    const TPlQtSettingsStore reader(file);
    EXPECT_EQ(reader.ReadFloat(u"Export\\Paragraph"_s, u"HangingIndent"_s), 1.25);
}

TEST(QtSettingsStoreTest, UserSettingsBelongToTheProgram) {
    // Without a file name the store stands for the user's real settings, so the test asks for its
    // location and writes nothing.
    const TPlQtSettingsStore store;
    const QString location = QDir::fromNativeSeparators(store.Location());
#ifdef Q_OS_WIN
    EXPECT_TRUE(location.endsWith(u"Software/Ulvane/Glossmere"_s, Qt::CaseInsensitive))
        << location.toStdString();
#else
    EXPECT_TRUE(location.endsWith(u"/Ulvane/Glossmere.conf"_s)) << location.toStdString();
#endif
}

TEST(MemorySettingsStoreTest, FailingKeyRefusesWritesOnlyThere) {
    TPlMemorySettingsStore store;
    // The key is given with a backslash and written to with a slash, yet it matches. The refused
    // write leaves no trace in Keys, which lists keys with slashes.
    store.FailWritesTo = u"Export\\Page"_s;
    EXPECT_FALSE(store.WriteInteger(u"Export/Page"_s, u"PaperSize"_s, 9));
    EXPECT_TRUE(store.WriteInteger(u"Export/Paragraph"_s, u"LineSpacingPts"_s, 12));
    EXPECT_EQ(store.Keys(), QStringList{u"Export/Paragraph"_s});
}
