/*
 * Checks how a clicked link is turned into an action and what text is shown while the mouse is
 * over it. A numeric target is an index into the link list, whose text or entry then decides the
 * action; other targets are treated as addresses or as file names relative to the folder being
 * shown. The fixture fills a context with a small lexicon, its folder and a link list, and the
 * tests pass that context to ResolveLink. The last test uses a folder tree of its own to cover
 * files outside the lexicon's folder.
 */
#include "core/dictEntryU.h"
#include "core/dictMediaPathsU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "document/dictDictionaryU.h"
#include "render/dictDocumentWriterU.h"
#include "render/dictLinkActionsU.h"
#include "testLexicon.h"
#include "testSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using K = TWdLinkActionKind;

class LinkActionsTest : public ::testing::Test {
protected:
    LinkActionsTest()
        : Lexicon("\\lx bank\n\\ge shore\n\\se bankside\n\\ge x\n\\lx tree\n\\ge y\n"), Dict(Lexicon.Load()) {
        // The content is a single letter because the tests look only at names, extensions and
        // whether a file exists.
        for (const char* name :
             {"notes.htm", "a.wav", "pic.png", "tool.sh", "readme.txt", "doc.pdf", "my file.pdf"})
            WriteAllBytes(Path(name), "x");
        // Used later as the current folder, to resolve a name that climbs back out of it.
        QDir(Lexicon.Folder()).mkdir(QStringLiteral("info"));
        // The context holds a pointer to the list, so links that a test adds later are seen by
        // ResolveLink.
        Context.Links = &Links;
        Context.Lexicon = &Dict;
        Context.LexiconFolder = Lexicon.Folder();
        Context.CurrentFolder = Lexicon.Folder();
    }
    QString Path(const char* name) const { return QDir(Lexicon.Folder()).filePath(QString::fromUtf8(name)); }
    // The main entry of a record: record 0 is "bank", whose sub-entry is "bankside", and record 1
    // is "tree".
    TWdEntry* Entry(int record) { return Dict.Records().Items(record)->Entry(); }

    // Must come before Dict, which is bound to what Lexicon.Load() returns. The constructor body
    // also needs the lexicon's folder for its files.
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
    // The order matters: each link is addressed by its position, so "0" in the table below means
    // this one and "6" the last.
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
    // The sound's name is returned in File with the prefix removed, while Text stays empty.
    EXPECT_EQ(ResolveLink(Context, QStringLiteral("3")).File, QStringLiteral("a.wav"));
}

TEST_F(LinkActionsTest, EntriesAndSubEntriesLeadToTheirRecords) {
    // Added together with its entry, so the link leads straight to it. The same text without an
    // entry, as in the test above, only yields a word to select.
    Links.Add(QStringLiteral("tree"), Entry(1));
    // Has no entry of its own. The part before the marker leads to the record of bank and the part
    // after it names the sub-entry, so the action carries the sub-entry along with the parent's
    // record.
    Links.Add(QStringLiteral("bank#SUBENTRY#bankside"));
    TWdLinkAction action = ResolveLink(Context, QStringLiteral("0"));
    EXPECT_EQ(action.Kind, K::laEntry);
    EXPECT_EQ(action.Entry, Entry(1));
    EXPECT_EQ(action.Record, Dict.Records().Items(1));
    action = ResolveLink(Context, QStringLiteral("1"));
    // Has to stop the test on failure, because the next line follows the entry pointer.
    ASSERT_EQ(action.Kind, K::laEntry);
    EXPECT_EQ(action.Entry->Name(), QStringLiteral("bankside"));
    EXPECT_EQ(action.Record, Dict.Records().Items(0));
}

TEST_F(LinkActionsTest, FilesAndAddressesOpenOnlyWhatIsSafe) {
    struct TCase {
        const char* Target;
        K Kind;
    };
    // The name is percent-decoded and a query is cut off before the file is looked up, so
    // "doc.pdf?page=2" finds doc.pdf. The script is refused although it exists, and the path above
    // the folder is refused although no such file was created, whereas a missing document inside
    // the folder gives no action.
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
    // The action carries the full path, not the name from the link.
    EXPECT_EQ(page.File, Path("notes.htm"));
    EXPECT_EQ(page.FileKind, TWdLinkFileKind::lfHtml);
    // A text file the external rules leave (it is not there as named) is shown as text.
    EXPECT_EQ(ResolveLink(Context, QStringLiteral("gone.txt")).FileKind, TWdLinkFileKind::lfText);
    EXPECT_EQ(ResolveLink(Context, QStringLiteral("my%20file.pdf")).File, Path("my file.pdf"));
    // A relative name is taken from the folder of the file shown.
    Context.CurrentFolder = QDir(Lexicon.Folder()).filePath(QStringLiteral("info"));
    // From the info folder this name leads back into the lexicon's folder and is accepted. What
    // counts is where the path ends up, not that it contains "..".
    EXPECT_EQ(ResolveLink(Context, QStringLiteral("../notes.htm")).File, Path("notes.htm"));
}

TEST(LinkHoverTest, StatusTextByKindOfTarget) {
    struct TCase {
        QString Target;
        const char* Text;
    };
    // Only the text of the target is looked at; no context is passed and no file needs to exist.
    // Extensions and schemes match in either case, so "dance.MP4" is a video, but "notes.docx"
    // does not count as a document. The ftp address gets the video text from its extension, unlike
    // web and mail addresses, which are shown as they are.
    const TCase cases[] = {
        {QStringLiteral("3"), ""},
        {WebSearchUrl(QStringLiteral("Canis lupus")), "Search for \"Canis lupus\" on the Web"},
        // An encoded plus sign stays a plus; only the bare "+" is a space.
        {WebSearchUrl(QStringLiteral("a+b c")), "Search for \"a+b c\" on the Web"},
        {QStringLiteral("https://duckduckgo.com/?q=%22Ficus+benjamina%22"),
         "Search for \"Ficus benjamina\" on the Web"},
        {QStringLiteral("http://example.org/a"), "http://example.org/a"},
        {QStringLiteral("HTTPS://example.org"), "HTTPS://example.org"},
        {QStringLiteral("mailto:someone@example.org"), "mailto:someone@example.org"},
        {QStringLiteral("clips/dance.MP4"), "Click to play video"},
        {QStringLiteral("a.3gp2"), "Click to play video"},
        {QStringLiteral("a.qt"), "Click to play video"},
        {QStringLiteral("notes.doc"), "Click to open document"},
        {QStringLiteral("Grammar.PDF"), "Click to open document"},
        {QStringLiteral("notes.docx"), ""},
        {QStringLiteral("page.htm"), ""},
        {QStringLiteral("ftp://example.org/a.mp4"), "Click to play video"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Target.toStdString());
        EXPECT_EQ(LinkHoverText(c.Target), QString::fromUtf8(c.Text));
    }
}

TEST(LinkMediaTest, OnlyPicturesWhereTheLexiconLooksForThemLieOutsideItsFolder) {
    // root/lex/test.db, with the shared pictures in root/!Common beside it.
    QTemporaryDir root;
    const QDir dir(root.path());
    for (const char* name : {"lex/test.db", "!Common/pic.jpg", "!Common/tool.sh", "!Common/song.wav",
                             "other/tool.sh", "other/pic.jpg"}) {
        // Creates the parent folder of each file first, for instance root/lex for lex/test.db.
        dir.mkpath(QFileInfo(dir.filePath(QString::fromUtf8(name))).path());
        WriteAllBytes(dir.filePath(QString::fromUtf8(name)), "x");
    }
    TWdDictionary dict;
    // Only the file name is set and nothing is loaded, since the folders are worked out from the
    // path.
    dict.SetDatabaseFileName(dir.filePath(QStringLiteral("lex/test.db")));
    const TWdLinkContext context = LinkContextFor(&dict, nullptr, dir.filePath(QStringLiteral("lex")));

    const TWdLinkAction shared = ResolveLink(context, QStringLiteral("../!Common/pic.jpg"));
    EXPECT_EQ(shared.Kind, K::laOpenExternally);
    // The very file the lexicon's picture fields find under that name.
    EXPECT_EQ(shared.File, GetFullImagePath(QStringLiteral("pic.jpg"), dict.DatabasePath()));

    // The files in !Common and other were created above, so their refusal cannot come from a
    // missing file. In !Common only the picture is allowed, not the script or the sound. The path
    // through !Common into other begins like an allowed one but ends elsewhere, so it must be
    // judged after the ".." steps are resolved.
    for (const char* target :
         {"../!Common/tool.sh", "../!Common/song.wav", "../other/tool.sh", "../other/pic.jpg",
          "../!Common/../other/pic.jpg", "../../etc/passwd", "../../../../../etc/passwd"}) {
        SCOPED_TRACE(target);
        EXPECT_EQ(ResolveLink(context, QString::fromUtf8(target)).Kind, K::laRefused);
    }
}
