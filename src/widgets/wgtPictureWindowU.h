#pragma once

#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

class QLabel;

/// The size a picture takes in an area: as large as fits, its sides in their own proportion. A picture
/// taller than wide fills 95% of the area's height, one wider than tall the whole width.
QSize FitPicture(QSize picture, QSize area);
/// The height a window wants so that a picture wider than tall fills its viewer's width: viewer width ×
/// picture height ÷ picture width, plus what the window has around the viewer, plus a little room.
int PictureWindowHeight(QSize picture, int viewerWidth, int heightAroundViewer);

/// Draws one picture scaled to fit, centred.
class TWgPictureArea : public QWidget {
public:
    explicit TWgPictureArea(QWidget* parent = nullptr) : QWidget(parent) {}
    void SetPicture(const QPixmap& picture);
    /// Where the picture is drawn now.
    QRect PictureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap FPicture;
};

/// The picture window: one modeless window of the main window, showing one picture at a time with the
/// caption of the page it came from; each picture shown replaces the one before. Escape closes it.
class TWgPictureWindow : public QWidget {
    Q_OBJECT
public:
    explicit TWgPictureWindow(QWidget* parent = nullptr);

    /// Shows `fileName` under `caption` (drawn in `captionFont`, the main window's title font), makes the
    /// window as high as a wide picture needs, and brings it up.
    void ShowPicture(const QString& fileName, const QString& caption, const QFont& captionFont);
    QString FileName() const { return FFileName; }
    QString Caption() const;
    /// The picture's own size; a file that cannot be read counts as 100 × 100 pixels.
    QSize PictureSize() const { return FPictureSize; }
    /// Where the picture is drawn, in the window's coordinates.
    QRect PictureRect() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* FCaption;
    TWgPictureArea* FArea;
    QString FFileName;
    QSize FPictureSize;
};
