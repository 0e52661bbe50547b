/*
 * Works out how tall a text is and how large a picture is, for laying out pages. The real measurer
 * asks Qt's font metrics and image reader, while the fixed one uses a formula and a table of
 * sizes. Without a GUI application the real one falls back on that same formula.
 */
#include "platform/platMeasureU.h"

#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImageReader>
#include <cmath>

namespace {
int EstimatedHeight(const TPlFontSpec& font) {
    // 12 points give 12 * 96 / 72 = 16 pixels and 10 points give 13.33, rounded to 13; a size of 0
    // or less counts as 1.
    return static_cast<int>(std::lround(std::max(1, font.PointSize) * 96.0 / 72.0));
}
} // namespace

int TPlQtMeasure::TextHeight(const TPlFontSpec& font, const QString& text) const {
    // Fonts need the GUI application's font database; a console run has none and gets the estimate.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return EstimatedHeight(font);
    QFont qfont(font.Family);
    qfont.setPointSize(std::max(1, font.PointSize));
    qfont.setBold((font.StyleBits & 1) != 0);
    qfont.setItalic((font.StyleBits & 2) != 0);
    qfont.setUnderline((font.StyleBits & 4) != 0);
    const QFontMetrics metrics(qfont);
    return metrics.boundingRect(text.isEmpty() ? QStringLiteral("Pp") : text).height();
}

QSize TPlQtMeasure::PictureSize(const QString& fileName) const {
    if (fileName.isEmpty())
        return {};
    QImageReader reader(fileName);
    const QSize size = reader.size();
    // An unreadable file and a zero-sized picture both end up as the same empty size.
    return size.isValid() && !size.isEmpty() ? size : QSize();
}

int TPlFixedMeasure::TextHeight(const TPlFontSpec& font, const QString&) const {
    return EstimatedHeight(font);
}

QSize TPlFixedMeasure::PictureSize(const QString& fileName) const {
    if (fileName.isEmpty())
        return {};
    const QFileInfo info(fileName);
    // The lookup name is in lower case, so keys must be too: "pics/Cat.PNG" is looked up as
    // "cat.png".
    const auto found = PictureSizes.constFind(info.fileName().toLower());
    if (found != PictureSizes.constEnd())
        return found.value();
    return info.isFile() ? DefaultPictureSize : QSize();
}

const TPlMeasure& DefaultMeasure() {
    static const TPlQtMeasure measure;
    return measure;
}
