/*
 * Paints the logo and the list icons in code, without reading a picture file. The logo takes its
 * proportions from the requested size, while the icons use fixed coordinates on a 16 by 16 grid.
 * No state is kept between calls, but QPixmap needs a running QGuiApplication.
 */
#include "appLogoU.h"

#include "appListTextsU.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

using namespace Qt::StringLiterals;

QPixmap AppLogo(int width, int height) {
    QPixmap pixmap(width, height);
    // A new pixmap's contents are undefined, so without this the rounded corners and the margin
    // could show garbage.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF page = QRectF(0, 0, width, height).adjusted(2, 2, -2, -2);
    QLinearGradient shade(page.topLeft(), page.bottomRight());
    shade.setColorAt(0, QColor(0x2e, 0x6b, 0x8f));
    shade.setColorAt(1, QColor(0x1b, 0x3f, 0x5c));
    painter.setBrush(shade);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(page, page.width() / 10, page.width() / 10);
    // An open book: two pages meeting at the spine.
    const qreal bookWidth = page.width() * 0.7;
    // The book's height is capped by the page height and by its own width, so it keeps its shape
    // on a wide or a tall logo. At 156 by 235 the page is 152 by 231, the book is 106.4 wide, and
    // its height is the smaller of 80.85 and 63.84.
    const qreal bookHeight = qMin(page.height() * 0.35, bookWidth * 0.6);
    const QPointF spine(page.center().x(), page.top() + page.height() * 0.2);
    painter.setBrush(QColor(0xf4, 0xef, 0xe1));
    // The sign mirrors one outline to the left and right of the spine. Outer edges sit a tenth of
    // the book's height above the inner ones, so both leaves rise away from the middle.
    for (int side : {-1, 1}) {
        QPainterPath leaf;
        leaf.moveTo(spine);
        leaf.lineTo(spine + QPointF(side * bookWidth / 2, -bookHeight * 0.1));
        leaf.lineTo(spine + QPointF(side * bookWidth / 2, bookHeight * 0.9));
        leaf.lineTo(spine + QPointF(0, bookHeight));
        leaf.closeSubpath();
        painter.drawPath(leaf);
    }
    painter.setPen(QPen(QColor(0xc8, 0x9b, 0x3c), qMax(1.0, width / 60.0)));
    painter.drawLine(spine, spine + QPointF(0, bookHeight));
    QFont font(u"Serif"_s);
    font.setPixelSize(qMax(8, int(page.width() / 6)));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // The text gets whatever height is left between the book's foot and the page's bottom edge.
    const QRectF below(page.left(), spine.y() + bookHeight, page.width(),
                       page.bottom() - spine.y() - bookHeight);
    painter.drawText(below, Qt::AlignCenter, width >= 100 ? u"Glossmere"_s : u"G"_s);
    return pixmap;
}

QIcon ListIcon(TAppListIcon kind) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (kind) {
    case TAppListIcon::liPicture:
        painter.setPen(QColor(0x55, 0x55, 0x55));
        painter.setBrush(QColor(0xcf, 0xe8, 0xfa));
        // Half-pixel coordinates make the one-pixel outline cover whole pixels, which keeps it
        // sharp under antialiasing.
        painter.drawRect(QRectF(1.5, 3.5, 13, 10));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x4c, 0x9a, 0x3b));
        painter.drawPolygon(
            QPolygonF({QPointF(2, 13), QPointF(6, 8), QPointF(9, 11), QPointF(11, 9), QPointF(14, 13)}));
        painter.setBrush(QColor(0xf2, 0xc1, 0x2e));
        painter.drawEllipse(QPointF(11, 6.5), 1.5, 1.5);
        break;
    case TAppListIcon::liSound:
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x33, 0x55, 0x88));
        painter.drawPolygon(QPolygonF({QPointF(2, 6), QPointF(5, 6), QPointF(9, 2.5), QPointF(9, 13.5),
                                       QPointF(5, 10), QPointF(2, 10)}));
        painter.setPen(QPen(QColor(0x33, 0x55, 0x88), 1.2));
        painter.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree. Starting at -60 degrees and sweeping 120
        // centres each sound wave on the right-hand side.
        painter.drawArc(QRectF(7, 4.5, 5, 7), -60 * 16, 120 * 16);
        painter.drawArc(QRectF(7, 2.5, 8, 11), -60 * 16, 120 * 16);
        break;
    case TAppListIcon::liFilm:
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x44, 0x44, 0x44));
        painter.drawRect(QRectF(1, 3, 14, 10));
        painter.setBrush(Qt::white);
        for (int x = 2; x < 15; x += 3) {
            painter.drawRect(QRectF(x, 4, 1.5, 1.5));
            painter.drawRect(QRectF(x, 10.5, 1.5, 1.5));
        }
        break;
    // liNone ends here and gives a blank, transparent icon, not a null one.
    default:
        break;
    }
    painter.end();
    return QIcon(pixmap);
}

QString AppLegalNotice() {
    return u"Copyright \u00a9 2026 Ulvane"_s;
}
