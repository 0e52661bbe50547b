/*
 * Runs the command-line parser on lists of arguments and compares the fields it returns, first for
 * the lexicon, picture and page, then for the tab and the lookup text. The lexicon files are real
 * ones in a temporary folder, because the result depends on whether a named file exists. A refused
 * command line is recognised by a non-empty Error; its wording is not fixed here.
 */
#include "app/appCommandLineU.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Page is "home" when no --page is given. With Error set the other results are not compared, so
// those rows leave them empty.
struct TCommandLineCase {
    QStringList Arguments;
    QString FileName;
    QString Screenshot;
    QString Page;
    bool Error;
};
} // namespace

TEST(AppCommandLine, NamesTheLexiconToOpenAndThePictureToTake) {
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("lex.db"));
    const QString other = dir.filePath(QStringLiteral("other.db"));
    // Empty files are enough, since a name only has to lead to a file that exists. The path in
    // missing is never created.
    for (const QString& name : {db, other}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString missing = dir.filePath(QStringLiteral("missing.db"));
    const QString home = QStringLiteral("home");

    // Slash or hyphen and small or capital F mark the same switch, and the argument after it names
    // the lexicon. An unknown switch such as --zoom is refused, even with a good file name behind
    // it.
    const TCommandLineCase cases[] = {
        {{}, {}, {}, home, false},
        {{db}, db, {}, home, false},
        {{QStringLiteral("/f"), db}, db, {}, home, false},
        {{QStringLiteral("-F"), db}, db, {}, home, false},
        {{QStringLiteral("/F"), db}, db, {}, home, false},
        // The first switch decides, also over a plain name before it.
        {{other, QStringLiteral("-f"), db}, db, {}, home, false},
        {{QStringLiteral("-f"), db, QStringLiteral("/f"), other}, db, {}, home, false},
        // A switch with nothing after it, or a file that is not there, names no lexicon.
        {{db, QStringLiteral("-f")}, {}, {}, home, false},
        {{missing}, {}, {}, home, false},
        {{QStringLiteral("--screenshot"), QStringLiteral("out.png"), db},
         db,
         QStringLiteral("out.png"),
         home,
         false},
        {{QStringLiteral("--screenshot"), QStringLiteral("o.png"), QStringLiteral("--page"),
          QStringLiteral("letter:ng"), QStringLiteral("/f"), db},
         db,
         QStringLiteral("o.png"),
         QStringLiteral("letter:ng"),
         false},
        {{QStringLiteral("--page"), QStringLiteral("entry:ba"), db},
         db,
         {},
         QStringLiteral("entry:ba"),
         false},
        // A picture of a lexicon that is not there would show the wrong thing: an error, not the welcome
        // page.
        {{QStringLiteral("--screenshot"), QStringLiteral("out.png"), missing}, {}, {}, {}, true},
        {{QStringLiteral("--screenshot")}, {}, {}, {}, true},
        {{QStringLiteral("--page"), QStringLiteral("letter:"), db}, {}, {}, {}, true},
        {{QStringLiteral("--page"), QStringLiteral("index"), db}, {}, {}, {}, true},
        {{QStringLiteral("--zoom"), db}, {}, {}, {}, true},
    };
    for (const TCommandLineCase& c : cases) {
        SCOPED_TRACE(c.Arguments.join(u' ').toStdString());
        const TAppCommandLine parsed = ParseAppCommandLine(c.Arguments);
        EXPECT_EQ(!parsed.Error.isEmpty(), c.Error) << parsed.Error.toStdString();
        if (c.Error)
            continue;
        EXPECT_EQ(parsed.FileName, c.FileName);
        EXPECT_EQ(parsed.ScreenshotFile, c.Screenshot);
        EXPECT_EQ(parsed.Page, c.Page);
    }
}

TEST(AppCommandLine, NamesTheTabAndWhatIsTypedIntoIt) {
    // No lexicon is named, and that is no error: a picture without one is allowed, unlike a
    // picture of a file that is missing.
    const TAppCommandLine parsed = ParseAppCommandLine(
        {QStringLiteral("--screenshot"), QStringLiteral("o.png"), QStringLiteral("--tab"),
         QStringLiteral("index:English"), QStringLiteral("--lookup"), QStringLiteral("ho")});
    EXPECT_TRUE(parsed.Error.isEmpty()) << parsed.Error.toStdString();
    EXPECT_EQ(parsed.Tab, QStringLiteral("index:English"));
    EXPECT_EQ(parsed.Lookup, QStringLiteral("ho"));
    // Refused are a tab prefix with no name after it, a tab word that is not known, and a switch
    // at the end without its value.
    for (const QStringList& wrong : {QStringList{QStringLiteral("--tab"), QStringLiteral("index:")},
                                     QStringList{QStringLiteral("--tab"), QStringLiteral("browse")},
                                     QStringList{QStringLiteral("--lookup")}})
        EXPECT_FALSE(ParseAppCommandLine(wrong).Error.isEmpty()) << wrong.join(u' ').toStdString();
}
