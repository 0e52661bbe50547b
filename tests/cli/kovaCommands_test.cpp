#include "base/dictProgressU.h"
#include "document/dictDictionaryU.h"
#include "files/dictEncrypterU.h"
#include "testCli.h"
#include "testCopies.h"
#include "testSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

std::unique_ptr<TLexiconCopy> CopyKovaLexicon() {
    auto copy = std::make_unique<TLexiconCopy>(TestDataPath(QStringLiteral("kova")),
                                               QStringList{QStringLiteral("lexicon.kova"),
                                                           QStringLiteral("lexicon.kova-ranges"),
                                                           QStringLiteral("pictures")});
    EXPECT_TRUE(copy->IsComplete());
    return copy;
}

/// The lines of the dump that belong to the entry shown as `heading` (its first line), up to the next
/// top-level entry.
QStringList EntryLines(const QString& dump, const QString& heading) {
    const QStringList lines = dump.split(u'\n');
    const qsizetype start = lines.indexOf(heading);
    if (start < 0)
        return {};
    QStringList result;
    for (qsizetype i = start + 1; i < lines.size() && !lines[i].startsWith(QStringLiteral("entry ")); ++i)
        result << lines[i].trimmed();
    return result;
}

} // namespace

// What a hand-written lexicon holds comes out of the dump: forms, dates, traits, senses and their numbers,
// glosses of one language joined, inline spans, examples with translations, pictures from a folder of
// another case, notes by type, custom fields of the header only, relations resolved to headwords with
// homonym numbers, complex forms under their component and variants listed on it.
TEST(CliKovaTest, DumpShowsWhatTheFileHolds) {
    const auto copy = CopyKovaLexicon();
    const TCliRun dump = RunCli({"dump", copy->Path(QStringLiteral("lexicon.kova"))});
    ASSERT_EQ(dump.exitCode, 0) << dump.err.toStdString();
    const struct {
        const char* heading;
        const char* line;
        bool present;
    } cases[] = {
        {"entry nda (homonym 1) #1", "lexical-form[Tok Pisin (IPA)]: ⁿda", true},
        {"entry nda (homonym 1) #1", "date-created: 2009-03-17T14:05:22Z", true},
        {"entry nda (homonym 1) #1", "date-modified: 2010-01-02T00:00:00Z", true},
        {"entry nda (homonym 1) #1", "trait: morph-type=stem", true},
        {"entry nda (homonym 1) #1", "trait: excludeasheadword=no", true},
        {"entry nda (homonym 1) #1", "phonetic: nda:", true},
        {"entry nda (homonym 1) #1", "sense 1 [1]", true},
        {"entry nda (homonym 1) #1", "sense 3 [3]", true},
        {"entry nda (homonym 1) #1", "part-of-speech: n", true},
        {"entry nda (homonym 1) #1", "gloss[English]: water ; drink", true},
        {"entry nda (homonym 1) #1", "gloss[French]: eau", true},
        {"entry nda (homonym 1) #1", "gloss[x-mine]: rain", true},
        {"entry nda (homonym 1) #1", "definition[English]: a <b>clear</b> liquid", true},
        {"entry nda (homonym 1) #1", "semantic-domain: 1.1", true},
        {"entry nda (homonym 1) #1", "example: nda i kol", true},
        {"entry nda (homonym 1) #1", "example-reference: Text 4", true},
        {"entry nda (homonym 1) #1", "example-translation[English]: the water is cold", true},
        {"entry nda (homonym 1) #1", "picture: pictures/bird.GIF", true},
        {"entry nda (homonym 1) #1", "note:grammar: mass noun", true},
        {"entry nda (homonym 1) #1", "note:general: a plain note", true},
        {"entry nda (homonym 1) #1", "lexfunction-value: Nda 2", true},
        {"entry nda (homonym 1) #1", "subsense", true},
        {"entry nda (homonym 1) #1", "gloss[English]: drizzle", true},
        {"entry nda (homonym 1) #1", "custom:Source[English]: field notes", true},
        {"entry nda (homonym 1) #1", "custom:Unknown[English]: dropped", false},
        {"entry nda (homonym 1) #1", "entry ndawara #3", true},
        {"entry nda (homonym 1) #1", "variant: ndawara", true},
        {"entry nda (homonym 1) #1", "skipped", false},
        {"entry Nda (homonym 2) #2", "citation-form: Nda", true},
        {"entry Nda (homonym 2) #2", "sense 1", true},
        {"entry Nda (homonym 2) #2", "crossref: nda 1", true},
        {"entry Nda (homonym 2) #2", "crossref: missing_id", true},
        {"entry Nda (homonym 2) #2", "entry ndawara #3", true},
        {"entry ndawara #3", "main-crossref: Nda 2", true},
    };
    for (const auto& c : cases) {
        const QStringList lines = EntryLines(dump.out, QString::fromUtf8(c.heading));
        ASSERT_FALSE(lines.isEmpty()) << c.heading;
        EXPECT_EQ(lines.contains(QString::fromUtf8(c.line)), c.present) << c.heading << " / " << c.line;
    }
    EXPECT_FALSE(dump.out.contains(QStringLiteral("gone"))) << "an entry marked deleted is dropped";
}

// An entry is never hung under itself, nor under an entry that is already hung under it: the dump of the
// entry and of its sub-entries stays finite and shows each once.
TEST(CliKovaTest, SubEntryLinksMakeNoCycle) {
    const auto copy = CopyKovaLexicon();
    const TCliRun dump = RunCli({"dump", copy->Path(QStringLiteral("lexicon.kova"))});
    ASSERT_EQ(dump.exitCode, 0);
    const QStringList nda = EntryLines(dump.out, QStringLiteral("entry nda (homonym 1) #1"));
    EXPECT_EQ(nda.count(QStringLiteral("entry ndawara #3")), 1);
    EXPECT_FALSE(nda.contains(QStringLiteral("entry nda (homonym 1) #1")));
    const QStringList ndawara = EntryLines(dump.out, QStringLiteral("entry ndawara #3"));
    EXPECT_FALSE(ndawara.join(u'\n').contains(QStringLiteral("entry nda")));
}

// Every command works on a Kova lexicon; the first load writes a configuration, and the second, which
// reads it, shows the same lexicon.
TEST(CliKovaTest, CommandsWorkAndReloadTheSame) {
    const auto copy = CopyKovaLexicon();
    const QString db = copy->Path(QStringLiteral("lexicon.kova"));
    const TCliRun first = RunCli({"dump", db});
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    EXPECT_TRUE(QFile::exists(QDir(copy->Folder()).filePath(QStringLiteral("lexicon.wdConfig"))));
    EXPECT_EQ(RunCli({"dump", db}).out, first.out);

    const TCliRun check = RunCli({"check", db});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString();
    const TCliRun info = RunCli({"info", db});
    EXPECT_TRUE(info.out.contains(QStringLiteral("writing-system: Tok Pisin (tpi, main)")))
        << info.out.toStdString();
    EXPECT_TRUE(info.out.contains(QStringLiteral("categories: 2")));
    const TCliRun list = RunCli({"list", db});
    for (const char* row : {"nda\t1", "Nda\t2", "ndawara\t0"})
        EXPECT_TRUE(list.out.split(u'\n').contains(QString::fromLatin1(row))) << row;
    // Excluded as a headword: on no letter page.
    EXPECT_FALSE(RunCli({"render", db, "--letter", "h"}).out.contains(QStringLiteral("hidden")));
    EXPECT_TRUE(RunCli({"render", db, "--letter", "n"}).out.contains(QStringLiteral("ndawara")));
    const TCliRun index = RunCli({"index", db, "en"});
    EXPECT_TRUE(index.out.contains(QStringLiteral("drizzle\tnda1"))) << index.out.toStdString();
    EXPECT_TRUE(index.out.contains(QStringLiteral("well\tNda2")));
    const TCliRun entry = RunCli({"render", db, "Nda:2", "--links"});
    EXPECT_EQ(entry.exitCode, 0) << entry.err.toStdString();
    EXPECT_TRUE(entry.out.contains(QStringLiteral("well")));
    const TCliRun category = RunCli({"render", db, "--category", "1.1"});
    EXPECT_EQ(category.exitCode, 0) << category.err.toStdString();
    EXPECT_TRUE(category.out.contains(QStringLiteral("nda")));
}

// An enciphered Kova lexicon, with its enciphered configuration, reads as the plain one.
TEST(CliKovaTest, EncipheredLexiconReadsAsPlain) {
    const auto copy = CopyKovaLexicon();
    const QDir folder(copy->Folder());
    const QString plain = copy->Path(QStringLiteral("lexicon.kova"));
    const TCliRun expected = RunCli({"dump", plain});
    ASSERT_EQ(expected.exitCode, 0);
    ASSERT_TRUE(TWdEncrypter::Encrypt(plain, folder.filePath(QStringLiteral("secret.wdKovaEnc"))));
    ASSERT_TRUE(TWdEncrypter::Encrypt(folder.filePath(QStringLiteral("lexicon.wdConfig")),
                                      folder.filePath(QStringLiteral("secret.wdConfigEnc"))));
    const TCliRun enciphered = RunCli({"dump", folder.filePath(QStringLiteral("secret.wdKovaEnc"))});
    EXPECT_EQ(enciphered.exitCode, 0) << enciphered.err.toStdString();
    EXPECT_EQ(enciphered.out, expected.out);
}

// A file the XML reader rejects, or XML that is no Kova lexicon, is a fatal error that says where, and
// nothing of it is shown; no configuration is written for it.
TEST(CliKovaTest, BrokenFilesAreFatalWithLineAndColumn) {
    const struct {
        const char* file;
        const char* where;
    } cases[] = {
        {"truncated.kova", "line 8, column 0: Premature end of document"},
        {"not-kova.kova", "line 2, column 6: this is not a Kova lexicon"},
        {"bad-encoding.kova", "incorrectly encoded"},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.file);
        TLexiconCopy copy(TestDataPath(QStringLiteral("kova/broken")), {name});
        const TCliRun check = RunCli({"check", copy.Path(name)});
        EXPECT_EQ(check.exitCode, 2) << c.file;
        EXPECT_TRUE(check.out.contains(QString::fromLatin1(c.where))) << c.file << check.out.toStdString();
        EXPECT_TRUE(check.out.contains(QStringLiteral("line "))) << c.file;
        const TCliRun list = RunCli({"list", copy.Path(name)});
        EXPECT_NE(list.exitCode, 0) << c.file;
        EXPECT_TRUE(list.out.isEmpty()) << c.file;
        EXPECT_FALSE(QFile::exists(
            QDir(copy.Folder()).filePath(QFileInfo(name).completeBaseName() + QStringLiteral(".wdConfig"))))
            << c.file;
    }
}

// A Kova lexicon is read only: no edit mode, no lock, no save.
TEST(CliKovaTest, KovaLexiconIsReadOnly) {
    const auto copy = CopyKovaLexicon();
    TWdDictionary dictionary;
    dictionary.SetDatabaseFileName(copy->Path(QStringLiteral("lexicon.kova")));
    TWdProgress progress;
    ASSERT_TRUE(dictionary.ReadFromFile(progress));
    EXPECT_TRUE(dictionary.IsKova());
    EXPECT_FALSE(dictionary.CanEdit());
    QString refusal;
    EXPECT_EQ(dictionary.BeginEditLock(&refusal), TWdEditLockResult::elReadOnly);
    EXPECT_TRUE(refusal.contains(QStringLiteral("read only"))) << refusal.toStdString();
    EXPECT_FALSE(dictionary.IsLocked());
    EXPECT_FALSE(dictionary.SaveToFile());
    EXPECT_FALSE(dictionary.SaveError().isEmpty());
}
