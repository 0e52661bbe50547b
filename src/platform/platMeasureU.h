#pragma once

#include <QHash>
#include <QSize>
#include <QString>

/// A font as the writers measure text in it: family, point size and the style bits of
/// `TMzFontStyleInfo` (1 bold, 2 italic, 4 underline).
struct TPlFontSpec {
    QString Family;
    int PointSize = 10;
    int StyleBits = 0;
};

/// What the writers need to know about how things look on screen: the height of a line of text and the
/// pixel size of a picture. Pages are laid out with it, so a fixed implementation makes them reproducible.
class TPlMeasure {
public:
    virtual ~TPlMeasure() = default;
    /// Height in pixels of `text` in `font`; an empty text is measured as "Pp".
    virtual int TextHeight(const TPlFontSpec& font, const QString& text) const = 0;
    /// Pixel size of a picture file; an empty size when the file cannot be read.
    virtual QSize PictureSize(const QString& fileName) const = 0;
};

/// Real metrics: the font's line height through the font database when a GUI application object exists
/// (the engine never needs a window), else the fixed estimate; picture sizes from the file's header.
class TPlQtMeasure : public TPlMeasure {
public:
    int TextHeight(const TPlFontSpec& font, const QString& text) const override;
    QSize PictureSize(const QString& fileName) const override;
};

/// Fixed metrics for tests and reproducible output: a line is 4/3 of the point size (96 dots per inch)
/// whatever the text; pictures have the size given for their bare file name, else `DefaultPictureSize`
/// when the file exists, else none.
class TPlFixedMeasure : public TPlMeasure {
public:
    int TextHeight(const TPlFontSpec& font, const QString& text) const override;
    QSize PictureSize(const QString& fileName) const override;

    QSize DefaultPictureSize{200, 150};
    /// Sizes by bare file name (ignoring case).
    QHash<QString, QSize> PictureSizes;
};

/// The measurer writers use unless given another: the real one.
const TPlMeasure& DefaultMeasure();
