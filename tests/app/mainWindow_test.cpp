/*
 * Drives the main window through its actions and through mouse clicks on page links, and checks
 * the page type, the text, the title and the state of the history buttons. A link's href is its
 * index in the link list of the page now shown, so it has to be looked up on that page just before
 * the click. The navigator then changes the page, and Back and Forward move between the pages
 * visited. Messages go to a list, where errors carry a prefix.
 */
#include "app/frmMainU.h"
#include "document/dictDictionaryU.h"
#include "pageViewClick.h"
#include "render/dictPageNavigatorU.h"
#include "testCopies.h"
#include "widgets/wgtPageViewU.h"

#include <QAction>
#include <QFile>
#include <gtest/gtest.h>

namespace {
/// The window with a copy of the sample lexicon, on screen (offscreen), every message kept.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        FCopy = CopySampleLexicon();
        ASSERT_TRUE(FCopy->IsComplete());
        // The sink is set before the window is shown, so that messages from then on land in
        // FMessages.
        FWindow.SetMessageSink([this](TAppMessageKind kind, const QString& text) {
            FMessages << (kind == TAppMessageKind::amError ? QStringLiteral("error: ") : QString()) + text;
        });
        FWindow.show();
        // ClickLink works out its point from text rectangles in the viewer, so the window has to
        // be on screen first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&FWindow));
    }

    /// The href of the page's link to the letter page of `letter`.
    QString LetterHref(const QString& letter) {
        // A letter page stands in the list as '>' and the letter, so "b" is found as ">b"; if that
        // is entry 3, the result is "3". An empty result means the page has no such link.
        const TWdLinkList& links = FWindow.Navigator().Page().Links;
        for (int i = 0; i < links.Count(); ++i)
            if (links.Strings(i) == u'>' + letter)
                return QString::number(i);
        return {};
    }

    TWdPageNavigator& Navigator() { return FWindow.Navigator(); }
    QString Shown() const { return FWindow.PageView()->toPlainText(); }

    // Declared before the window, so it is destroyed after it.
    std::unique_ptr<TLexiconCopy> FCopy;
    TfrmMain FWindow;
    QStringList FMessages;
};
} // namespace

TEST_F(MainWindowTest, LoadsTheLexiconAndShowsItsHomePage) {
    EXPECT_EQ(FWindow.windowTitle(), QStringLiteral("Glossmere"));
    EXPECT_EQ(Navigator().Page().Type, TLingPageType::ptWelcome);

    ASSERT_TRUE(FWindow.OpenLexicon(FCopy->Path(QStringLiteral("sample.db"))));

    EXPECT_TRUE(FMessages.isEmpty()) << FMessages.join(u'\n').toStdString();
    EXPECT_EQ(FWindow.windowTitle(), QStringLiteral("Tamelu - Glossmere"));
    EXPECT_EQ(Navigator().Page().Type, TLingPageType::ptHome);
    EXPECT_TRUE(Shown().contains(QStringLiteral("Tamelu")));
    // The home page is the first step of the history; the welcome page shown before it is not
    // something to go back to.
    EXPECT_FALSE(FWindow.BackAction()->isEnabled());
    EXPECT_FALSE(FWindow.ForwardAction()->isEnabled());
    EXPECT_TRUE(FWindow.HomeAction()->isEnabled());
}

TEST_F(MainWindowTest, ALetterLinkShowsTheLetterPageAndBackAndForwardMoveBetweenThem) {
    ASSERT_TRUE(FWindow.OpenLexicon(FCopy->Path(QStringLiteral("sample.db"))));
    const QString href = LetterHref(QStringLiteral("b"));
    ASSERT_FALSE(href.isEmpty());

    ASSERT_TRUE(ClickLink(*FWindow.PageView(), href));
    EXPECT_EQ(Navigator().Page().Type, TLingPageType::ptAlphaList);
    EXPECT_TRUE(Shown().contains(QStringLiteral("bölu"))) << Shown().toStdString();
    // The language name is on the home page, so its absence shows that the old text was replaced
    // and not added to.
    EXPECT_FALSE(Shown().contains(QStringLiteral("Tamelu")));
    EXPECT_TRUE(FWindow.BackAction()->isEnabled());
    EXPECT_FALSE(FWindow.ForwardAction()->isEnabled());

    FWindow.BackAction()->trigger();
    EXPECT_EQ(Navigator().Page().Type, TLingPageType::ptHome);
    EXPECT_TRUE(Shown().contains(QStringLiteral("Tamelu")));
    // Going back one step reaches the start of the history, while the letter page stays ahead for
    // Forward.
    EXPECT_FALSE(FWindow.BackAction()->isEnabled());
    EXPECT_TRUE(FWindow.ForwardAction()->isEnabled());

    FWindow.ForwardAction()->trigger();
    EXPECT_EQ(Navigator().Page().Type, TLingPageType::ptAlphaList);
    EXPECT_TRUE(Shown().contains(QStringLiteral("bölu")));
}

TEST_F(MainWindowTest, AnEntryLinkOfALetterPageShowsTheEntryWithItsPicture) {
    ASSERT_TRUE(FWindow.OpenLexicon(FCopy->Path(QStringLiteral("sample.db"))));
    ASSERT_TRUE(ClickLink(*FWindow.PageView(), LetterHref(QStringLiteral("l"))));
    const TWdLinkList& links = Navigator().Page().Links;
    // Stays -1 when no link matches, and the loop stops at the first match. Entry links are listed
    // by the bare headword, without the '>' of letter pages.
    int lama = -1;
    for (int i = 0; i < links.Count() && lama < 0; ++i)
        if (links.Strings(i) == QStringLiteral("lama"))
            lama = i;
    ASSERT_GE(lama, 0);

    ASSERT_TRUE(ClickLink(*FWindow.PageView(), QString::number(lama)));

    EXPECT_EQ(Navigator().Page().Type, TLingPageType::ptSingleEntry);
    EXPECT_TRUE(Shown().contains(QStringLiteral("house")));
    // The picture of the entry is named by its full path; the viewer must still be able to read it.
    EXPECT_TRUE(Navigator().Page().Html.join(QString()).contains(QStringLiteral("house.png")));
    // Asks the viewer for the picture by the same call it uses when it lays out a page. Missing or
    // unreadable data would give a null image.
    const QVariant picture = FWindow.PageView()->loadResource(
        QTextDocument::ImageResource, QUrl::fromLocalFile(FCopy->Path(QStringLiteral("pictures/house.png"))));
    EXPECT_FALSE(QImage::fromData(picture.toByteArray()).isNull());
}

TEST_F(MainWindowTest, AFileThatIsNoLexiconIsReportedAndTheWelcomePageStays) {
    const QString fileName = FCopy->Folder() + QStringLiteral("/notes.txt");
    QFile notes(fileName);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("Just some notes,\nno markers at all.\n");
    // Closed before the window opens it, so that the text is on disk and not still in the buffer.
    notes.close();

    EXPECT_FALSE(FWindow.OpenLexicon(fileName));

    ASSERT_EQ(FMessages.size(), 1);
    EXPECT_TRUE(FMessages[0].startsWith(QStringLiteral("error: "))) << FMessages[0].toStdString();
    // A failed load leaves no database name behind, and the title and page are those from before
    // the attempt.
    EXPECT_TRUE(FWindow.Dictionary().DatabaseFileName().isEmpty());
    EXPECT_EQ(Navigator().Page().Type, TLingPageType::ptWelcome);
    EXPECT_EQ(FWindow.windowTitle(), QStringLiteral("Glossmere"));
}

TEST_F(MainWindowTest, ALexiconOpenedAfterAnotherStartsWithAFreshHistory) {
    ASSERT_TRUE(FWindow.OpenLexicon(FCopy->Path(QStringLiteral("sample.db"))));
    ASSERT_TRUE(ClickLink(*FWindow.PageView(), LetterHref(QStringLiteral("b"))));
    // Makes sure there is a history to lose, as otherwise the checks after the second opening
    // would prove nothing.
    ASSERT_TRUE(FWindow.BackAction()->isEnabled());

    // Opening the very same file again also counts as a new lexicon and starts the history over.
    ASSERT_TRUE(FWindow.OpenLexicon(FCopy->Path(QStringLiteral("sample.db"))));

    EXPECT_EQ(Navigator().Page().Type, TLingPageType::ptHome);
    EXPECT_FALSE(FWindow.BackAction()->isEnabled());
    EXPECT_FALSE(FWindow.ForwardAction()->isEnabled());
}
