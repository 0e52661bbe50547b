/*
 * Decodes a PCX picture held in memory into a 32-bit image, or returns a null image when the data
 * does not fit. The header gives the size and layout, the run-length data is unpacked in one go,
 * and the pixels are then built by one of three routes: 8-bit palette, 8-bit colour planes, or
 * 1-bit planes.
 */
#include "export/classPcxReaderU.h"

#include <QColor>

namespace {
constexpr int kHeaderSize = 128;
constexpr int kMaxSide = 32768;

// Little-endian 16-bit value; the casts keep bytes above 127 from being sign-extended.
int Word(const QByteArray& bytes, int at) {
    return static_cast<quint8>(bytes[at]) | (static_cast<quint8>(bytes[at + 1]) << 8);
}

// The run-length data of the whole picture: a byte with its two top bits set repeats the next byte.
QByteArray Decode(const QByteArray& bytes, qsizetype size) {
    QByteArray out;
    out.reserve(size);
    qsizetype at = kHeaderSize;
    while (out.size() < size && at < bytes.size()) {
        const quint8 b = static_cast<quint8>(bytes[at++]);
        if ((b & 0xC0) == 0xC0) {
            if (at >= bytes.size())
                break;
            // 0xC5 repeats the next byte five times. The cap keeps a run that passes the end from
            // making the output longer than `size`.
            const qsizetype count = std::min<qsizetype>(b & 0x3F, size - out.size());
            out.append(count, bytes[at++]);
        } else {
            out.append(static_cast<char>(b));
        }
    }
    // Data that ends too early gives an empty array, which the caller takes as failure.
    return out.size() == size ? out : QByteArray();
}

// `i` is at most 15 with four planes, so the last byte read is 63, inside the header.
QRgb HeaderColour(const QByteArray& bytes, int i) {
    const int at = 16 + 3 * i;
    return qRgb(static_cast<quint8>(bytes[at]), static_cast<quint8>(bytes[at + 1]),
                static_cast<quint8>(bytes[at + 2]));
}
} // namespace

QImage ReadPcxImage(const QByteArray& bytes) {
    if (bytes.size() < kHeaderSize || static_cast<quint8>(bytes[0]) != 0x0A || bytes[2] != 1)
        return {};
    const int bits = static_cast<quint8>(bytes[3]);
    // Both corners belong to the picture: columns 0 to 639 make a width of 640.
    const int width = Word(bytes, 8) - Word(bytes, 4) + 1;
    const int height = Word(bytes, 10) - Word(bytes, 6) + 1;
    const int planes = static_cast<quint8>(bytes[65]);
    const int bytesPerLine = Word(bytes, 66);
    // The last test makes sure a plane's line holds all its pixels, so the loops below stay inside
    // the decoded data.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || planes < 1 || planes > 4 ||
        bytesPerLine * 8 < width * bits)
        return {};
    const qsizetype lineSize = static_cast<qsizetype>(planes) * bytesPerLine;
    const QByteArray data = Decode(bytes, lineSize * height);
    if (data.isEmpty())
        return {};
    auto plane = [&](int y, int p) {
        return reinterpret_cast<const quint8*>(data.constData()) + y * lineSize + p * bytesPerLine;
    };
    QImage image(width, height, QImage::Format_ARGB32);
    if (bits == 8 && planes == 1) {
        // The palette follows a 0x0C marker at the very end.
        const qsizetype at = bytes.size() - 769;
        // 769 is the marker byte plus 256 colours of three bytes, so any pixel value finds its
        // colour within the file.
        if (at < kHeaderSize || static_cast<quint8>(bytes[at]) != 0x0C)
            return {};
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const qsizetype c = at + 1 + 3 * plane(y, 0)[x];
                line[x] = qRgb(static_cast<quint8>(bytes[c]), static_cast<quint8>(bytes[c + 1]),
                               static_cast<quint8>(bytes[c + 2]));
            }
        }
    } else if (bits == 8 && planes >= 3) {
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x)
                line[x] =
                    qRgba(plane(y, 0)[x], plane(y, 1)[x], plane(y, 2)[x], planes == 4 ? plane(y, 3)[x] : 255);
        }
    } else if (bits == 1) {
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                int index = 0;
                // Each plane gives one bit of the colour number, leftmost pixel in the top bit.
                // Pixel 10 is bit 5 of byte 1; bits 1, 0, 1 from planes 0 to 2 make colour 5.
                for (int p = 0; p < planes; ++p)
                    index |= ((plane(y, p)[x / 8] >> (7 - x % 8)) & 1) << p;
                line[x] =
                    planes == 1 ? (index ? qRgb(255, 255, 255) : qRgb(0, 0, 0)) : HeaderColour(bytes, index);
            }
        }
    } else {
        // Other depths, and 8 bits with two planes, are not read.
        return {};
    }
    return image;
}
