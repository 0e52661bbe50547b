/*
 * Asks for pages, links and searches through the command line and compares exit codes and
 * fragments of the output. Both tests are tables of cases: the fixture makes a fresh copy of the
 * sample lexicon for each test, and Run() adds its path to the arguments.
 */
#include "testCli.h"
#include "testCopies.h"

#include <gtest/gtest.h>

// The window's pages and decisions, asked for from the command line on a copy of the sample lexicon.
class PageCommandsTest : public ::testing::Test {
protected:
    // Db is built from Copy, so Copy must stay declared before it.
    PageCommandsTest() : Copy(CopySampleLexicon()), Db(Copy->Path(QStringLiteral("sample.db"))) {}
    TCliRun Run(QStringList arguments) {
        // The database goes right after the command name: lookup BA becomes lookup, the path, BA.
        // The list needs at least that name. It is a copy, so the case tables stay unchanged.
        arguments.insert(1, Db);
        return RunCli(arguments);
    }
    std::unique_ptr<TLexiconCopy> Copy;
    QString Db;
};

TEST_F(PageCommandsTest, PagesAndTheirLinks) {
    struct TCase {
        QStringList Arguments;
        const char* Contains;
    };
    // The number that --links prints before a link is the one follow takes: the home page lists 12
    // as >ng, and following 12 gives the letter page ng.
    const TCase cases[] = {
        {{"render", "--letter", "b", "--links"}, "2\tba"},
        {{"render", "--category", "1.3", "--links"}, "1\tba mata"},
        {{"render", "--index", "English", "water", "--links"}, "0\tba"},
        {{"render", "--home", "--links"}, "12\t>ng"},
        // Two name matches: the Lexical Entries page; one: that entry's own page.
        {{"render", "--search", "ba", "--whole-words"}, "class=\"wdLexEntryPara\""},
        {{"render", "--search", "bölu", "--whole-words"}, "lex_EntryName"},
        {{"follow", "--letter", "b", "2"}, "entry\tba:3"},
        {{"follow", "--home", "12"}, "letter\tng"},
        {{"follow", "--category", "1.3", "0"}, "entry\tba:1"},
        {{"lookup", "BA"}, "4\tba\t1"},
        {{"search", "water"}, "Definitions (2)\n\tba\t1\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Arguments.join(u' ').toStdString());
        const TCliRun run = Run(c.Arguments.mid(0, 1) + c.Arguments.mid(1));
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(c.Contains))) << run.out.left(2000).toStdString();
    }
}

TEST_F(PageCommandsTest, RefusalsSayWhy) {
    struct TCase {
        QStringList Arguments;
        int ExitCode;
        const char* Error;
    };
    // Exit code 2 is for a contradictory command line, here two pages at once; 1 is for a proper
    // request that cannot be met.
    const TCase cases[] = {
        {{"render", "--search", "[a"}, 1, "missing terminating ]"},
        {{"render", "ba", "--letter", "b"}, 2, "name one page"},
        {{"render", "--category", "9.9"}, 1, "no category \"9.9\""},
        {{"render", "--index", "Klingon", "x"}, 1, "no index \"Klingon\""},
        {{"lookup", "zz"}, 1, "no headword begins with \"zz\""},
        {{"search", "(a"}, 0, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Arguments.join(u' ').toStdString());
        const TCliRun run = Run(c.Arguments);
        EXPECT_EQ(run.exitCode, c.ExitCode);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.Error))) << run.err.toStdString();
    }
}
