/*
 * Checks the text encodings: legacy code pages, UTF-8 and UTF-16 in both byte orders. The tests
 * cover decoding and encoding in memory, telling an encoding from its byte order mark, validating
 * UTF-8 and decoding from a device. Code pages must bring back the bytes they were given,
 * including unassigned ones, since text that is read and saved again would otherwise change.
 * Decoding from a device is measured against decoding in memory, so the two paths must agree even
 * on bad input.
 */
#include "text/classTextEncodingU.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
QByteArray AllBytes() {
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes.append(char(b));
    return bytes;
}
} // namespace

TEST(TextEncodingTest, LegacyCodePagesKeepEveryByte) {
    // windows-1252 leaves 0x81, 0x8D, 0x8F, 0x90 and 0x9D unassigned; windows-1253 leaves 0xAA and others.
    for (const char* name : {"windows-1252", "windows-1253", "windows-1251", "ibm-437"}) {
        const TMzTextEncoding encoding = TMzTextEncoding::CodePage(QString::fromLatin1(name));
        const QString text = encoding.Decode(AllBytes());
        // One character per byte, even for unassigned bytes; dropping or merging one would shorten
        // the text.
        EXPECT_EQ(text.size(), 256) << name;
        EXPECT_EQ(encoding.Encode(text), AllBytes()) << name;
    }
    const TMzTextEncoding cp1252 = TMzTextEncoding::CodePage(QStringLiteral("windows-1252"));
    EXPECT_EQ(cp1252.Decode("\x80\xE9"), QString::fromUtf8("€é"));
    // The way from text to bytes can lose something: a character the code page lacks becomes "?".
    EXPECT_EQ(cp1252.Encode(u"Ω"), QByteArray("?"));
}

TEST(TextEncodingTest, ByteOrderMarks) {
    struct Case {
        QByteArray head;
        bool found;
        TMzTextEncoding::TKind kind;
        int length;
    } cases[] = {
        {"\xEF\xBB\xBF\\lx", true, TMzTextEncoding::TKind::Utf8, 3},
        {"\xFF\xFE\\\0", true, TMzTextEncoding::TKind::Utf16LE, 2},
        {"\xFE\xFF\0\\", true, TMzTextEncoding::TKind::Utf16BE, 2},
        {"\xEF\xBB", false, TMzTextEncoding::TKind::CodePage, 0},
        {"\\lx a", false, TMzTextEncoding::TKind::CodePage, 0},
        {"", false, TMzTextEncoding::TKind::CodePage, 0},
    };
    // Kind and length are compared just for the rows with a mark; in the others they are fillers.
    // Half a UTF-8 mark, EF BB, does not count as one.
    for (const Case& c : cases) {
        TMzTextEncoding encoding = TMzTextEncoding::SystemCodePage();
        int length = 0;
        EXPECT_EQ(TMzTextEncoding::DetectByteOrderMark(c.head, &encoding, &length), c.found)
            << c.head.toHex().data();
        if (c.found) {
            EXPECT_EQ(encoding.Kind(), c.kind);
            EXPECT_EQ(length, c.length);
        }
    }
}

TEST(TextEncodingTest, Utf16BothOrdersRoundTrip) {
    const QString text = QString::fromUtf8("\\lx ŋa 𐐷\r\n");
    for (const TMzTextEncoding& encoding : {TMzTextEncoding::Utf16LE(), TMzTextEncoding::Utf16BE()}) {
        const QByteArray bytes = encoding.Encode(text);
        // Two bytes per unit and nothing more: Encode adds no byte order mark, which Preamble
        // supplies separately.
        EXPECT_EQ(bytes.size(), text.size() * 2);
        EXPECT_EQ(encoding.Decode(bytes), text);
    }
    // The size is given because the zero byte in front would otherwise end the string at once.
    EXPECT_EQ(TMzTextEncoding::Utf16BE().Encode(u"a"), QByteArray("\0a", 2));
    EXPECT_EQ(TMzTextEncoding::Utf16BE().Preamble(), QByteArray("\xFE\xFF"));
}

TEST(TextEncodingTest, Utf8Validation) {
    // The bad sequences have the shape of UTF-8 but break its rules. C0 AF would spell "/" in two
    // bytes instead of one, ED A0 80 would be the surrogate U+D800, and F4 90 80 80 would be
    // U+110000.
    struct Case {
        QByteArray bytes;
        bool valid;
    } cases[] = {
        {"plain ascii", true},       {"caf\xC3\xA9", true}, {"\xF0\x90\x90\xB7", true}, // outside the BMP
        {"caf\xE9", false},                                                             // windows-1252 é
        {"\xC0\xAF", false},                                                            // overlong
        {"\xED\xA0\x80", false},                                                        // surrogate
        {"\xE2\x82", false},                                                            // cut short
        {"\xF4\x90\x80\x80", false},                                                    // past U+10FFFF
    };
    for (const Case& c : cases)
        EXPECT_EQ(TMzTextEncoding::IsValidUtf8(c.bytes), c.valid) << c.bytes.toHex().data();
}

TEST(TextEncodingTest, DecodingFromADeviceMatchesDecodingTheBytes) {
    // Long texts with characters of every length, odd byte counts and bad bytes.
    QString text;
    // Seven rounds add 11 + 6 * 7 = 53 units, or 15 + 6 * 10 = 75 bytes of UTF-8. Both are odd, so
    // blocks with a power of two as their size would end at shifting places in the pattern, also
    // in the middle of characters.
    for (int i = 0; text.size() < 1'200'000; ++i)
        text += (i % 7 == 0) ? u"\\lx \u0254\u0303\U0001F600x\r\n"_s : u"\u1100\u00E9 abc "_s;
    // The added bytes test the edges: C3 begins a character that never ends, FF cannot occur in
    // UTF-8, and the "x" leaves half a UTF-16 unit over.
    const struct {
        TMzTextEncoding encoding;
        QByteArray bytes;
    } cases[] = {
        {TMzTextEncoding::Utf8(), text.toUtf8() + "\xC3"},
        {TMzTextEncoding::Utf8(), text.toUtf8().insert(1000, "\xFF")},
        {TMzTextEncoding::Utf16LE(), TMzTextEncoding::Utf16LE().Encode(text)},
        {TMzTextEncoding::Utf16BE(), TMzTextEncoding::Utf16BE().Encode(text) + "x"},
        {TMzTextEncoding::CodePage(u"windows-1252"_s), QByteArray("caf\xE9 \x81")},
    };
    for (const auto& c : cases) {
        QBuffer device;
        // The data is set before opening, as QBuffer does not accept new data while open.
        device.setData(c.bytes);
        ASSERT_TRUE(device.open(QIODevice::ReadOnly));
        QString decoded;
        ASSERT_TRUE(c.encoding.DecodeFrom(device, c.bytes.size(), &decoded))
            << c.encoding.Name().toStdString();
        EXPECT_EQ(decoded, c.encoding.Decode(c.bytes)) << c.encoding.Name().toStdString();
    }
    QBuffer shortDevice;
    shortDevice.setData("abc");
    ASSERT_TRUE(shortDevice.open(QIODevice::ReadOnly));
    QString decoded;
    // The device holds 3 bytes and 10 are asked for; running short is a failure, not a shorter
    // text.
    EXPECT_FALSE(TMzTextEncoding::Utf8().DecodeFrom(shortDevice, 10, &decoded));
}
