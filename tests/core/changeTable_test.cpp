/*
 * Checks what loading a lexicon does when its configuration names a change table: the database is
 * run through the table into an output file, and that file is read instead. A fake engine stands
 * in for the real one; it is told through a shared log whether to succeed and writes its calls
 * there. The fixture saves the configuration and the table to disk before a test loads the lexicon
 * again. A fake file system lets tests make the database newer than the output.
 */
#include "document/dictDictionaryU.h"
#include "core/dictSettingsU.h"
#include "platform/platConvertersU.h"
#include "platform/platFileSystemU.h"
#include "platform/platServicesU.h"
#include "testLexicon.h"
#include "testSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

/// What the fake engine is told to do, and what it was asked.
struct TEngineLog {
    // The failure test sets these three by position, so their order matters. Assigning a whole new
    // log this way also empties the recorded tables and runs.
    bool Available = true;
    bool LoadSucceeds = true;
    bool ProcessSucceeds = true;
    QStringList Tables;
    bool Utf8 = false;
    QStringList Runs;
};

/// Upper-cases "father" and leaves the rest; a failed run leaves half an output behind.
class TFakeChangeTable : public TPlChangeTable {
public:
    explicit TFakeChangeTable(TEngineLog& log) : FLog(log) {}
    // The call is logged even when it is told to fail, and HasTable then reports the outcome of
    // this latest attempt.
    bool LoadTable(const QString& tableFile, bool isUtf8) override {
        FLog.Tables << tableFile;
        FLog.Utf8 = isUtf8;
        return FLoaded = FLog.LoadSucceeds;
    }
    bool HasTable() const override { return FLoaded; }
    bool ProcessFile(const QString& inputFile, const QString& outputFile) override {
        // Runs are noted as "input > output", the form the tests compare with.
        FLog.Runs << inputFile + QStringLiteral(" > ") + outputFile;
        if (!FLog.ProcessSucceeds) {
            WriteAllBytes(outputFile, "\\lx half");
            return false;
        }
        return WriteAllBytes(outputFile, ReadAllBytes(inputFile).replace("father", "FATHER"));
    }
    bool ProcessText(const QString&, QString*) override { return false; }
    QString ErrorString() const override { return QStringLiteral("the engine says no"); }

private:
    TEngineLog& FLog;
    bool FLoaded = false;
};

class TFakeChangeTableEngine : public TPlChangeTableEngine {
public:
    explicit TFakeChangeTableEngine(TEngineLog& log) : FLog(log) {}
    bool IsAvailable() const override { return FLog.Available; }
    // A new table is made for each request, but all share the engine's log, so calls remain
    // visible after the table itself is gone.
    std::unique_ptr<TPlChangeTable> CreateTable() const override {
        return std::make_unique<TFakeChangeTable>(FLog);
    }

private:
    TEngineLog& FLog;
};

class ChangeTableTest : public ::testing::Test {
protected:
    /// A configured lexicon that names the change table beside it.
    ChangeTableTest() {
        // This first load only supplies settings to edit. The table's name has no folder, as it is
        // looked for beside the database, and the name must be written to the configuration file
        // because a later load reads it from there.
        FLexicon.Load().Settings().SetMttFilename(QStringLiteral("table.cct"));
        EXPECT_TRUE(FLexicon.Dictionary().WriteConfigFile());
        WriteAllBytes(Table(), "'father' > 'FATHER'");
    }

    // Fatal errors fail at once here, while warnings are left for the test to judge, since some
    // cases expect one.
    TWdDictionary& Load() {
        TWdDictionary& dict = FLexicon.Load();
        EXPECT_FALSE(dict.Errors().HasFatalError()) << dict.Errors().Text().toStdString();
        return dict;
    }
    QString Table() const { return FLexicon.Folder() + QStringLiteral("/table.cct"); }
    QString Output() { return FLexicon.Dictionary().MTFileName(); }

    // The order of these members matters: the log comes before the engine that refers to it, and
    // the scope follows both fakes it installs. The lexicon comes last, so it is created with the
    // fakes in place and destroyed before they go.
    TEngineLog FLog;
    TFakeChangeTableEngine FEngine{FLog};
    TPlFakeFileSystem FFs;
    TPlScopedServices FScope{{&FFs, nullptr, nullptr, &FEngine}};
    TTestLexicon FLexicon{"\\lx ba\r\n\\ge father\r\n"};
};

} // namespace

TEST_F(ChangeTableTest, TheLexiconIsReadFromTheTablesOutputWhichIsKeptWhileFresh) {
    TWdDictionary& dict = Load();
    EXPECT_EQ(FLog.Tables, QStringList{Table()});
    EXPECT_EQ(FLog.Runs, QStringList{FLexicon.Path() + QStringLiteral(" > ") + Output()});
    EXPECT_EQ(dict.LoadedFilename(), Output());
    EXPECT_EQ(dict.FileStrings().Line(1), QStringLiteral("\\ge FATHER"));
    EXPECT_FALSE(dict.Errors().HasWarning()) << dict.Errors().Text().toStdString();

    Load();
    EXPECT_EQ(FLog.Runs.size(), 1) << "an output newer than its sources is read again as it is";
    // One minute later than the output makes the database the newer of the two, so the next load
    // may not reuse the output.
    FFs.SetModifiedTime(FLexicon.Path(), FFs.ModifiedTime(Output()) + 60000);
    EXPECT_EQ(Load().FileStrings().Line(1), QStringLiteral("\\ge FATHER"));
    EXPECT_EQ(FLog.Runs.size(), 2) << "a database changed since is run through the table again";
}

TEST_F(ChangeTableTest, TheTablesOutputIsNeverSavedOverTheDatabase) {
    TWdDictionary& dict = Load();
    // Marked as changed, so that the refusal cannot come from there being nothing to save.
    dict.SetNeedsSave(true);
    EXPECT_FALSE(dict.SaveToFile());
    EXPECT_TRUE(dict.SaveError().contains(QStringLiteral("change table"))) << dict.SaveError().toStdString();
    EXPECT_EQ(FLexicon.Bytes(), QByteArray("\\lx ba\r\n\\ge father\r\n"));
}

TEST_F(ChangeTableTest, WithoutAWorkingEngineTheDatabaseIsReadAsItIs) {
    const struct {
        const char* Name;
        bool Available, LoadSucceeds, ProcessSucceeds;
        const char* Warning;
    } cases[] = {
        {"no engine", false, true, true, nullptr},
        {"table does not load", true, false, true, "could not be loaded: the engine says no"},
        {"run fails", true, true, false, "could not be applied to the database: the engine says no"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // All cases share one fixture, so the fresh log also clears what the case before recorded.
        FLog = {c.Available, c.LoadSucceeds, c.ProcessSucceeds};
        TWdDictionary& dict = Load();
        EXPECT_EQ(dict.LoadedFilename(), FLexicon.Path());
        EXPECT_EQ(dict.FileStrings().Line(1), QStringLiteral("\\ge father"));
        EXPECT_FALSE(QFile::exists(Output())) << "no output, whole or half, is left to be read later";
        // A missing engine passes without a word, whereas a table that does not load or a run that
        // fails gives exactly one warning.
        if (!c.Warning) {
            EXPECT_FALSE(dict.Errors().HasWarning()) << dict.Errors().Text().toStdString();
            continue;
        }
        ASSERT_EQ(dict.Errors().Count(), 1) << dict.Errors().Text().toStdString();
        EXPECT_EQ(dict.Errors()[0].ErrorType, TMzErrorType::erWarning);
        EXPECT_TRUE(dict.Errors()[0].Text.contains(QDir::toNativeSeparators(Table())));
        EXPECT_TRUE(dict.Errors()[0].Text.contains(QLatin1String(c.Warning)))
            << dict.Errors().Text().toStdString();
    }
}
