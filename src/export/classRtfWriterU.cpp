/*
 * Turns a picture file into an RTF picture group and supplies small pieces of RTF text such as
 * section starts. ReadEmbeddablePicture loads the file and yields PNG or JPEG bytes with their
 * pixel size; ConvertImageToRTFString takes that result, works out the goal size and writes the
 * bytes as hex. An empty Format is the sign of failure between the two, and the reason then ends
 * up in FMessage, which each conversion overwrites.
 */
#include "export/classRtfWriterU.h"

#include "export/classPcxReaderU.h"
#include "style/classRtfTextU.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
constexpr int kHexPerLine = 128;

// Each chunk of up to 128 digits is preceded by a line break, so the data starts on a line of its
// own. 100 bytes give 200 digits, written as lines of 128 and 72. Empty input gives an empty
// string.
QString HexLines(const QByteArray& bytes) {
    const QByteArray hex = bytes.toHex();
    QString out;
    out.reserve(hex.size() + hex.size() / kHexPerLine * 2 + 2);
    for (qsizetype at = 0; at < hex.size(); at += kHexPerLine)
        out += u"\r\n"_s + QString::fromLatin1(hex.mid(at, kHexPerLine));
    return out;
}

QByteArray EncodePng(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    return image.save(&buffer, "PNG") ? png : QByteArray();
}
} // namespace

TMzEmbeddablePicture ReadEmbeddablePicture(const QString& fileName, QString* error) {
    TMzEmbeddablePicture picture;
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return TMzEmbeddablePicture();
    };
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return fail(u"Can't open the picture file"_s);
    const QByteArray bytes = file.readAll();
    QImage image;
    // PCX is chosen by the file's suffix, whereas the other formats are recognised by QImageReader
    // from the content in the buffer.
    if (QFileInfo(fileName).suffix().compare(u"pcx"_s, Qt::CaseInsensitive) == 0) {
        image = ReadPcxImage(bytes);
    } else {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        const QByteArray format = reader.format();
        if (format == "png" || format == "jpeg" || format == "jpg") {
            const QSize size = reader.size();
            // The original bytes are kept only if the header yields a usable size, because the
            // goal height is later divided by the width. Otherwise the picture is decoded below
            // and stored as PNG.
            if (size.isValid() && !size.isEmpty()) {
                picture.Bytes = bytes;
                picture.Format = format == "png" ? "png" : "jpeg";
                picture.PixelSize = size;
                return picture;
            }
        }
        image = reader.read();
    }
    if (image.isNull() || image.width() < 1 || image.height() < 1)
        return fail(u"Can't read the picture"_s);
    picture.Bytes = EncodePng(image);
    if (picture.Bytes.isEmpty())
        return fail(u"Can't convert the picture"_s);
    picture.Format = "png";
    picture.PixelSize = image.size();
    return picture;
}

QString TMzRTFWriter::EncodeUnicode(const QString& text) const {
    return MzRtf::EncodeUnicode(text);
}

int TMzRTFWriter::WidthGoalTwips(const QString& widthText) {
    static const QRegularExpression pattern(u"^\\s*([0-9]+(?:[.,][0-9]*)?)\\s*(cm|inch|in|\")\\s*$"_s,
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(widthText);
    if (!match.hasMatch())
        return 2000;
    const double number = match.captured(1).replace(u',', u'.').toDouble();
    const double perUnit = match.captured(2).compare(u"cm"_s, Qt::CaseInsensitive) == 0 ? 567.0 : 1440.0;
    return static_cast<int>(std::lround(number * perUnit));
}

QString TMzRTFWriter::ConvertImageToRTFString(const QString& imageFileName, const QString& widthText) {
    QString error;
    const TMzEmbeddablePicture picture = ReadEmbeddablePicture(imageFileName, &error);
    if (picture.Format.isEmpty()) {
        FMessage = error;
        return {};
    }
    // The height follows from the pixel proportions: 800 by 600 pixels at a goal width of 2268
    // gives 1701. The width in pixels is at least 1 for every picture that has a format.
    const int widthGoal = WidthGoalTwips(widthText);
    const int heightGoal = static_cast<int>(
        std::lround(double(widthGoal) * picture.PixelSize.height() / picture.PixelSize.width()));
    QString group = u"{\\pict"_s + (picture.Format == "png" ? u"\\pngblip"_s : u"\\jpegblip"_s) +
                    u"\\picw"_s + QString::number(picture.PixelSize.width()) + u"\\pich"_s +
                    QString::number(picture.PixelSize.height());
    // A goal of 0, as from "0cm", is left out of the group.
    if (widthGoal > 0)
        group += u"\\picwgoal"_s + QString::number(widthGoal);
    if (heightGoal > 0)
        group += u"\\pichgoal"_s + QString::number(heightGoal);
    FMessage = u"Converted OK"_s;
    return group + u' ' + HexLines(picture.Bytes) + u'}';
}

QString TMzRTFWriter::StartSection(int numCols, bool lineBetweenCols) {
    const int columns = std::clamp(numCols, 1, 10);
    QString section = u"\\sectd\\sbknone \\cols"_s + QString::number(columns) + u' ';
    if (lineBetweenCols && columns > 1)
        section += u"\\linebetcol "_s;
    return section;
}
