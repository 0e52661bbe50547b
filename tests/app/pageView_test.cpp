/*
 * Runs a live TWgPageView through its two ways of showing content, ShowPage with pieces of HTML
 * and a folder, and ShowFile with a path. Clicks are checked through the LinkClicked signal and
 * the text left on the page. Pictures are checked by calling loadResource directly, so those tests
 * need no visible window. The last test calls ShowFile before ShowPage, because the folder of the
 * later call must win.
 */
#include "pageViewClick.h"
#include "widgets/wgtPageViewU.h"

#include <QColor>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
/// A folder holding one small picture, as a lexicon holds its pictures.
struct TPictureFolder {
    // Deletes the folder and the picture when the fixture goes, so the fixture has to outlive each
    // lookup.
    QTemporaryDir Dir;
    TPictureFolder() {
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(QColor(Qt::red));
        picture.save(Dir.filePath(QStringLiteral("pic.png")));
    }
};
} // namespace

TEST(PageView, ReportsAClickedLinkAndStaysOnThePage) {
    TWgPageView view;
    view.resize(400, 300);
    // The body opens in the first piece and closes in the third, so the pieces have to be joined
    // before they are parsed.
    view.ShowPage({QStringLiteral("<html><body>"), QStringLiteral("<p>before <a href=\"7\">seven</a></p>"),
                   QStringLiteral("<p><a href=\"other.htm\">other</a></p></body></html>")},
                  QString());
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QSignalSpy clicked(&view, &TWgPageView::LinkClicked);

    ASSERT_TRUE(ClickLink(view, QStringLiteral("7")));
    ASSERT_TRUE(ClickLink(view, QStringLiteral("other.htm")));

    ASSERT_EQ(clicked.count(), 2);
    EXPECT_EQ(clicked.at(0).at(0).toString(), QStringLiteral("7"));
    EXPECT_EQ(clicked.at(1).at(0).toString(), QStringLiteral("other.htm"));
    EXPECT_TRUE(view.toPlainText().contains(QStringLiteral("before seven")));
    // Following "other.htm" would have set a source and replaced the text, so an empty source
    // shows that the click was only reported.
    EXPECT_TRUE(view.source().isEmpty());
}

TEST(PageView, FindsRelativePicturesInTheFolderGiven) {
    TPictureFolder folder;
    TWgPageView view;
    view.ShowPage({QStringLiteral("<p><img src=\"pic.png\"></p>")}, folder.Dir.path());

    const QVariant picture = view.loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("pic.png")));
    // The viewer hands the file's bytes to the document, which decodes them.
    EXPECT_EQ(QImage::fromData(picture.toByteArray()).size(), QSize(8, 6));
}

TEST(PageView, APageAfterAFileTakesItsNamesFromItsOwnFolder) {
    TPictureFolder lexicon;
    QTemporaryDir elsewhere;
    QFile page(elsewhere.filePath(QStringLiteral("info.htm")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><body><p>information</p></body></html>");
    page.close();
    TWgPageView view;

    view.ShowFile(page.fileName());
    EXPECT_TRUE(view.toPlainText().contains(QStringLiteral("information")));
    view.ShowPage({QStringLiteral("<p><img src=\"pic.png\"></p>")}, lexicon.Dir.path());

    // The folder of info.htm holds no pic.png. A lookup still tied to it would give a null image,
    // not one of 8 by 6.
    const QVariant picture = view.loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("pic.png")));
    EXPECT_EQ(QImage::fromData(picture.toByteArray()).size(), QSize(8, 6));
}
