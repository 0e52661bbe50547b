#include "widgets/wgtPictureWindowU.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
/// A folder with pictures of the sizes asked for.
struct TPictures {
    QTemporaryDir Dir;
    QString Make(const QString& name, QSize size) {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        const QString file = Dir.filePath(name);
        picture.save(file);
        return file;
    }
};
} // namespace

TEST(PictureWindow, FitsAPictureByItsLongerSide) {
    const struct {
        QSize picture, area, expected;
    } cases[] = {
        {{200, 100}, {400, 400}, {400, 200}}, // wide: the whole width, small ones grow
        {{100, 200}, {400, 400}, {190, 380}}, // tall: 95% of the height
        {{1000, 100}, {400, 30}, {300, 30}},  // too wide for a low area: the height bounds it
        {{0, 0}, {400, 400}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitPicture(c.picture, c.area), c.expected)
            << c.picture.width() << "x" << c.picture.height();
}

TEST(PictureWindow, AWindowIsAsHighAsAWidePictureAtTheViewersWidth) {
    EXPECT_EQ(PictureWindowHeight({200, 100}, 400, 50), 200 + 50 + 18);
    // An unreadable picture counts as a square.
    EXPECT_EQ(PictureWindowHeight({}, 300, 40), 300 + 40 + 18);
}

TEST(PictureWindow, ShowsOnePictureAtATimeUnderItsCaptionAndClosesOnEscape) {
    TPictures pictures;
    TWgPictureWindow window;
    QFont font;
    font.setPointSize(15);

    window.ShowPicture(pictures.Make(u"wide.png"_s, {300, 100}), u"lama"_s, font);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.Caption(), u"lama"_s);
    EXPECT_EQ(window.windowTitle(), u"lama"_s);
    EXPECT_EQ(window.PictureSize(), QSize(300, 100));
    // The window grew or shrank so that the wide picture fills its width.
    const QRect wide = window.PictureRect();
    EXPECT_NEAR(wide.width(), 3 * wide.height(), 3);
    EXPECT_GT(wide.width(), window.width() * 3 / 4);

    window.ShowPicture(pictures.Dir.filePath(u"missing.png"_s), u"ba"_s, font);
    EXPECT_EQ(window.Caption(), u"ba"_s);
    EXPECT_EQ(window.FileName(), pictures.Dir.filePath(u"missing.png"_s));
    EXPECT_EQ(window.PictureSize(), QSize(100, 100));
    EXPECT_TRUE(window.isVisible());

    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}
