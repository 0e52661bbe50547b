/*
 * Checks the sort command, which reads words from a stream and writes them in a chosen order.
 * RunSort calls it in process with memory buffers in place of the standard streams, and the tests
 * compare exit code, output and error text. One test builds a dictionary in memory and holds the
 * command to the order that its from-end list gives.
 */
#include "cliSortU.h"
#include "document/dictDictionaryU.h"
#include "core/dictEntryU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "testSupport.h"
#include "text/dictWritingSystemU.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

struct TRun {
    int ExitCode = 0;
    QString Out;
    QString Err;
};

TRun RunSort(const QStringList& args, const QString& input) {
    QByteArray inBytes = input.toUtf8();
    // QBuffer works on inBytes itself, not on a copy, so the array has to outlive the command's
    // run.
    QBuffer in(&inBytes);
    QBuffer out;
    QBuffer err;
    in.open(QIODevice::ReadOnly);
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    TRun run;
    run.ExitCode = RunSortCommand(args, in, out, err);
    run.Out = QString::fromUtf8(out.data());
    run.Err = QString::fromUtf8(err.data());
    return run;
}

TEST(SortCommandTest, SortsStandardInputInTheChosenOrder) {
    struct TCase {
        QStringList Args;
        QString Input;
        QString Output;
    };
    // In the first case "ch" is a letter after "c", so cz comes before cha; the carriage return
    // and the blank line vanish. With - and = ignored, -a= sorts as a but is printed whole. From
    // the end, cat and chat share t and a, then c comes before ch.
    const std::vector<TCase> cases = {
        {{"--simple", "a | c | ch | d | t"}, "d\r\ncz\ncha\n\nca\n", "ca\ncz\ncha\nd\n"},
        {{"--simple", "a | b", "--ignore", "- ="}, "b\n-a=\nab\n", "-a=\nab\nb\n"},
        {{"--simple", "a | c | ch | t", "--from-end"}, "chat\nta\ncat\n", "ta\ncat\nchat\n"},
        {{"--icu-locale", "sv"}, "öl\nzebra\napa\n", "apa\nzebra\nöl\n"},
        {{"--icu-locale", "de"}, "öl\nzebra\napa\n", "apa\nöl\nzebra\n"},
        {{"--builtin", "--lang", "fr"}, "elbe\nélan\nelan\n", "elan\nélan\nelbe\n"},
    };
    for (const TCase& c : cases) {
        const TRun run = RunSort(c.Args, c.Input);
        EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        EXPECT_EQ(run.Out, c.Output) << c.Args.join(u' ').toStdString();
    }
}

// The preview orders words as the lexicon's Sort-from-End list does. Reversing a word and keying it from
// the front would read "ahc" as "cha", beginning with the digraph "ch"; from the back its last letter is "c".
TEST(SortCommandTest, FromEndAgreesWithTheLexiconsFromEndList) {
    const QString order = QStringLiteral("a | c | ch | h | i | t");
    const QStringList words = {"ach", "ahc", "chat", "ta", "hci", "ich", "cat", "hc"};
    // Declared before the dictionary, which is given a pointer to it, so that it is destroyed
    // after the dictionary.
    TWdWritingSystem language;
    language.Sorting().LoadSortOrder(order);
    TWdDictionary dict;
    dict.Records().SetLanguage(&language);
    for (const QString& word : words)
        dict.Records().Add()->Entry()->SetLexicalName(word);
    dict.Records().SortFromEndOfWord(nullptr);
    QStringList lexicon;
    for (int i = 0; i < dict.Records().EndWordSortedCount(); ++i)
        lexicon << dict.Records().EndWordSortedItems(i)->RecordName();
    // Checks the lexicon's own order first: ahc ends in c and ach in ch, and c is the earlier
    // letter.
    EXPECT_LT(lexicon.indexOf(QStringLiteral("ahc")), lexicon.indexOf(QStringLiteral("ach")));

    // The joined words have no final line end, yet the last word must still be sorted, and the
    // output closes with a line end.
    const TRun run = RunSort({"--simple", order, "--from-end"}, words.join(u'\n'));
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_EQ(run.Out, lexicon.join(u'\n') + u'\n');
}

TEST(SortCommandTest, RulesFromAFileAndTheirErrors) {
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.txt"));
    const QString bad = dir.filePath(QStringLiteral("bad.txt"));
    // The rules chain a, z, b across two lines with CR LF ends, so z must sort before b.
    ASSERT_TRUE(WriteAllBytes(good, "&a < z\r\n&z < b\r\n"));
    ASSERT_TRUE(WriteAllBytes(bad, "&a < z\n&z < < b\n"));

    const TRun sorted = RunSort({"--icu-rules", good}, QStringLiteral("b\nz\na\n"));
    EXPECT_EQ(sorted.ExitCode, 0);
    EXPECT_EQ(sorted.Out, QStringLiteral("a\nz\nb\n"));

    const TRun failed = RunSort({"--icu-rules", bad}, QStringLiteral("b\n"));
    EXPECT_EQ(failed.ExitCode, 1);
    EXPECT_TRUE(failed.Out.isEmpty());
    EXPECT_EQ(failed.Err, QStringLiteral("Error parsing ICU rules on line 2, offset 3: &z < < b\n"));
}

TEST(SortCommandTest, HelpAndUsageErrors) {
    const TRun help = RunSort({"--help"}, QString());
    EXPECT_EQ(help.ExitCode, 0);
    EXPECT_TRUE(help.Out.startsWith(QStringLiteral("Usage: glossmere-cli sort")));

    // An unknown option and an option without its value both give exit code 2, with the usage on
    // the error stream; asked-for help goes to standard output.
    for (const QStringList& args : {QStringList{"--bogus"}, QStringList{"--simple"}}) {
        const TRun run = RunSort(args, QString());
        EXPECT_EQ(run.ExitCode, 2) << args.join(u' ').toStdString();
        EXPECT_TRUE(run.Err.contains(QStringLiteral("Usage:")));
    }
}

} // namespace
