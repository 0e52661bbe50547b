#include "core/dictEntryU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "document/dictDictionaryU.h"
#include "render/dictDocumentWriterU.h"
#include "render/dictLinkActionsU.h"
#include "testLexicon.h"
#include "testSupport.h"

#include <QDir>
#include <gtest/gtest.h>

using K = TWdLinkActionKind;

class LinkActionsTest : public ::testing::Test {
protected:
    LinkActionsTest()
        : Lexicon("\\lx bank\n\\ge shore\n\\se bankside\n\\ge x\n\\lx tree\n\\ge y\n"), Dict(Lexicon.Load()) {
        for (const char* name :
             {"notes.htm", "a.wav", "pic.png", "tool.sh", "readme.txt", "doc.pdf", "my file.pdf"})
            WriteAllBytes(Path(name), "x");
        QDir(Lexicon.Folder()).mkdir(QStringLiteral("info"));
        Context.Links = &Links;
        Context.Lexicon = &Dict;
        Context.LexiconFolder = Lexicon.Folder();
        Context.CurrentFolder = Lexicon.Folder();
    }
    QString Path(const char* name) const { return QDir(Lexicon.Folder()).filePath(QString::fromUtf8(name)); }
    TWdEntry* Entry(int record) { return Dict.Records().Items(record)->Entry(); }

    TTestLexicon Lexicon;
    TWdDictionary& Dict;
    TWdLinkList Links;
    TWdLinkContext Context;
};

TEST_F(LinkActionsTest, LinkListEntriesDecideByTheirText) {
    struct TCase {
        const char* Target;
        K Kind;
        const char* Text;
    };
    Links.Add(QStringLiteral(">b"));
    Links.Add(QStringLiteral("#OPEN#"));
    Links.Add(QStringLiteral("#INFO#"));
    Links.Add(QStringLiteral("#SOUND#a.wav"));
    Links.Add(QStringLiteral("#IMAGE#pic.png"));
    Links.Add(QStringLiteral("tree"));
    Links.Add(QStringLiteral("bank#SUBENTRY#nothing"));
    const TCase cases[] = {
        {"0", K::laLetterPage, "b"},
        {"1", K::laOpenCommand, ""},
        {"2", K::laInfoPage, ""},
        {"3", K::laPlaySound, ""},
        {"4", K::laShowPicture, ""},
        {"5", K::laSelectWord, "tree"},
        // A missing sub-entry: the whole text is looked up as a word.
        {"6", K::laSelectWord, "bank#SUBENTRY#nothing"},
        // At or past the end of the list, or negative: nothing.
        {"7", K::laNothing, ""},
        {"-1", K::laNothing, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Target);
        const TWdLinkAction action = ResolveLink(Context, QString::fromUtf8(c.Target));
        EXPECT_EQ(action.Kind, c.Kind);
        EXPECT_EQ(action.Text, QString::fromUtf8(c.Text));
    }
    EXPECT_EQ(ResolveLink(Context, QStringLiteral("3")).File, QStringLiteral("a.wav"));
}

TEST_F(LinkActionsTest, EntriesAndSubEntriesLeadToTheirRecords) {
    Links.Add(QStringLiteral("tree"), Entry(1));
    Links.Add(QStringLiteral("bank#SUBENTRY#bankside"));
    TWdLinkAction action = ResolveLink(Context, QStringLiteral("0"));
    EXPECT_EQ(action.Kind, K::laEntry);
    EXPECT_EQ(action.Entry, Entry(1));
    EXPECT_EQ(action.Record, Dict.Records().Items(1));
    action = ResolveLink(Context, QStringLiteral("1"));
    ASSERT_EQ(action.Kind, K::laEntry);
    EXPECT_EQ(action.Entry->Name(), QStringLiteral("bankside"));
    EXPECT_EQ(action.Record, Dict.Records().Items(0));
}

TEST_F(LinkActionsTest, FilesAndAddressesOpenOnlyWhatIsSafe) {
    struct TCase {
        const char* Target;
        K Kind;
    };
    const TCase cases[] = {
        {"notes.htm", K::laLoadFile},
        {"readme.txt", K::laOpenExternally},
        {"a.wav", K::laPlaySound},
        {"doc.pdf", K::laOpenExternally},
        {"my%20file.pdf", K::laOpenExternally},
        {"doc.pdf?page=2", K::laOpenExternally},
        {"tool.sh", K::laRefused},
        {"http://example.org/a", K::laOpenExternally},
        {"https://example.org", K::laOpenExternally},
        {"mailto:someone@example.org", K::laOpenExternally},
        {"javascript:alert(1)", K::laNothing},
        {"../outside.htm", K::laRefused},
        {"page.htm#top", K::laAnchor},
        {"missing.doc", K::laNothing},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Target);
        EXPECT_EQ(ResolveLink(Context, QString::fromUtf8(c.Target)).Kind, c.Kind);
    }
    const TWdLinkAction page = ResolveLink(Context, QStringLiteral("notes.htm"));
    EXPECT_EQ(page.File, Path("notes.htm"));
    EXPECT_EQ(page.FileKind, TWdLinkFileKind::lfHtml);
    // A text file the external rules leave (it is not there as named) is shown as text.
    EXPECT_EQ(ResolveLink(Context, QStringLiteral("gone.txt")).FileKind, TWdLinkFileKind::lfText);
    EXPECT_EQ(ResolveLink(Context, QStringLiteral("my%20file.pdf")).File, Path("my file.pdf"));
    // A relative name is taken from the folder of the file shown.
    Context.CurrentFolder = QDir(Lexicon.Folder()).filePath(QStringLiteral("info"));
    EXPECT_EQ(ResolveLink(Context, QStringLiteral("../notes.htm")).File, Path("notes.htm"));
}
