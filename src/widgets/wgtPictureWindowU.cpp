/*
 * Shows a picture file under a caption in a window whose height follows the picture. ShowPicture
 * reads the file, hands the pixmap to the area and then sizes the window; the area works out the
 * picture's place afresh at each paint, so resizing needs no further call. The two free functions
 * hold the arithmetic and touch no widget.
 */
#include "wgtPictureWindowU.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// Pictures that cannot be read still take a place of this size.
constexpr QSize kUnreadablePicture(100, 100);
// Room below a wide picture so that it does not touch the window's edge.
constexpr int kRoomBelowPicture = 18;
constexpr QSize kFirstWindowSize(480, 400);
} // namespace

// A 100 × 200 picture in a 400 × 400 area is bound by 400 × 380 and becomes 190 × 380. Small
// pictures are enlarged too, and a square one may use the whole area.
QSize FitPicture(QSize picture, QSize area) {
    if (picture.isEmpty() || area.isEmpty())
        return {};
    const QSize bound =
        picture.height() > picture.width() ? QSize(area.width(), area.height() * 95 / 100) : area;
    return picture.scaled(bound, Qt::KeepAspectRatio);
}

int PictureWindowHeight(QSize picture, int viewerWidth, int heightAroundViewer) {
    if (picture.isEmpty())
        picture = kUnreadablePicture;
    // The product is taken in 64 bits so that it cannot overflow an int. An 800 × 600 picture in a
    // viewer 480 wide, with 40 around it, wants 360 + 40 + 18 = 418.
    return static_cast<int>(qint64(viewerWidth) * picture.height() / picture.width()) + heightAroundViewer +
           kRoomBelowPicture;
}

void TWgPictureArea::SetPicture(const QPixmap& picture) {
    FPicture = picture;
    update();
}

QRect TWgPictureArea::PictureRect() const {
    const QSize size = FitPicture(FPicture.size(), this->size());
    QRect rect(QPoint(), size);
    rect.moveCenter(this->rect().center());
    return rect;
}

void TWgPictureArea::paintEvent(QPaintEvent*) {
    if (FPicture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(PictureRect(), FPicture);
}

TWgPictureWindow::TWgPictureWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), FCaption(new QLabel(this)), FArea(new TWgPictureArea(this)) {
    auto* layout = new QVBoxLayout(this);
    FCaption->setAlignment(Qt::AlignCenter);
    FCaption->setTextFormat(Qt::PlainText);
    FArea->setMinimumSize(32, 32);
    layout->addWidget(FCaption);
    layout->addWidget(FArea, 1);
    resize(kFirstWindowSize);
}

QString TWgPictureWindow::Caption() const {
    return FCaption->text();
}

QRect TWgPictureWindow::PictureRect() const {
    // The area answers in its own coordinates; its position in the window is added.
    return FArea->PictureRect().translated(FArea->pos());
}

void TWgPictureWindow::ShowPicture(const QString& fileName, const QString& caption,
                                   const QFont& captionFont) {
    FFileName = fileName;
    QImageReader reader(fileName);
    // Set before reading, so that the size taken below is that of the picture already turned as
    // its file asks.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    FPictureSize = image.isNull() ? kUnreadablePicture : image.size();
    // An unreadable file gives a null pixmap, which the area leaves unpainted.
    FArea->SetPicture(QPixmap::fromImage(image));
    FCaption->setFont(captionFont);
    FCaption->setText(caption);
    setWindowTitle(caption);
    // The layout must have placed the viewer before its width says how high a wide picture is.
    layout()->activate();
    if (FPictureSize.width() >= FPictureSize.height()) {
        // The difference of the two heights is what caption, margins and spacing take. A picture
        // taller than wide skips this and keeps the window's present height.
        int height = PictureWindowHeight(FPictureSize, FArea->width(), this->height() - FArea->height());
        if (const QScreen* screen = this->screen())
            height = std::min(height, screen->availableGeometry().height());
        resize(width(), height);
    }
    show();
    raise();
    activateWindow();
}

void TWgPictureWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
