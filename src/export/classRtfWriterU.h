#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

/// The rich-text pieces the RTF document writer builds on: text encoding, sections and pictures. Pictures
/// are encoded here, with no outside converter: PNG and JPEG files go in as they are, every other picture
/// that can be read (PCX through our own reader) is converted to PNG first.
class TMzRTFWriter {
public:
    /// Text in rich-text form (see MzRtf::EncodeUnicode).
    QString EncodeUnicode(const QString& text) const;

    /// The picture as an RTF picture group "{\pict ...}" whose goal width is `widthText` ("4.000cm",
    /// "1.5in", "2\"") and whose goal height keeps the picture's proportions. Empty, with the reason in
    /// Message, when the file cannot be read or converted.
    QString ConvertImageToRTFString(const QString& imageFileName, const QString& widthText);

    /// The goal width in twips of a width text: centimetres by "cm", inches by "in", "inch" or a double
    /// quote; 2000 for anything else. The number is read with a point or a comma as decimal separator.
    static int WidthGoalTwips(const QString& widthText);

    static QString EndPara() { return QStringLiteral("\\par "); }
    /// A continuous section of 1 to 10 columns (anything else is taken as the nearest of those).
    static QString StartSection(int numCols, bool lineBetweenCols);
    static QString EndSection() { return QStringLiteral("\\sect "); }

    /// What the last picture conversion came to: "Converted OK" or why it failed.
    const QString& Message() const { return FMessage; }

private:
    QString FMessage;
};

/// A picture ready for a document: its bytes in a format that word processors embed (PNG or JPEG) and its
/// size in pixels.
struct TMzEmbeddablePicture {
    QByteArray Bytes;
    /// "png" or "jpeg"; empty when the picture could not be read.
    QByteArray Format;
    QSize PixelSize;
};

/// Reads a picture file into an embeddable one; on failure the result has no format and `error` says why.
TMzEmbeddablePicture ReadEmbeddablePicture(const QString& fileName, QString* error = nullptr);
