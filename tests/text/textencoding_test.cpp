#include "text/classTextEncodingU.h"

#include <gtest/gtest.h>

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
        EXPECT_EQ(text.size(), 256) << name;
        EXPECT_EQ(encoding.Encode(text), AllBytes()) << name;
    }
    const TMzTextEncoding cp1252 = TMzTextEncoding::CodePage(QStringLiteral("windows-1252"));
    EXPECT_EQ(cp1252.Decode("\x80\xE9"), QString::fromUtf8("€é"));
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
        EXPECT_EQ(bytes.size(), text.size() * 2);
        EXPECT_EQ(encoding.Decode(bytes), text);
    }
    EXPECT_EQ(TMzTextEncoding::Utf16BE().Encode(u"a"), QByteArray("\0a", 2));
    EXPECT_EQ(TMzTextEncoding::Utf16BE().Preamble(), QByteArray("\xFE\xFF"));
}

TEST(TextEncodingTest, Utf8Validation) {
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
