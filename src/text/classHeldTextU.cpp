/*
 * Converts text between UTF-16 and a stretched UTF-8 in which a lone surrogate is stored as three
 * bytes. Both directions test for the ordinary case first and hand it to Qt, so the hand-written
 * loops run only for text with a lone surrogate or for bytes that are not well-formed.
 * NextCodePoint decodes multi-byte sequences for both ToUtf16 and IsWellFormed; it accepts
 * surrogates, so IsWellFormed has to refuse them itself. The functions share no state and may be
 * called in any order.
 */
#include "text/classHeldTextU.h"

#include <QStringDecoder>
#include <bit>
#include <cstring>

namespace {

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

void AppendThreeBytes(char*& out, char32_t c) {
    *out++ = char(0xE0 | (c >> 12));
    *out++ = char(0x80 | ((c >> 6) & 0x3F));
    *out++ = char(0x80 | (c & 0x3F));
}

bool HasLoneSurrogate(QStringView text) {
    const auto* p = reinterpret_cast<const char16_t*>(text.data());
    const auto* end = p + text.size();
    for (; p < end; ++p) {
        if (!IsHighSurrogate(*p) && !IsLowSurrogate(*p))
            continue;
        // A low surrogate met here has no high one before it, because the second half of a pair is
        // stepped over below. The test against end must come before p[1] is read.
        if (IsLowSurrogate(*p) || p + 1 == end || !IsLowSurrogate(p[1]))
            return true;
        ++p;
    }
    return false;
}

} // namespace

namespace HeldText {

QByteArray FromUtf16(QStringView text) {
    if (!HasLoneSurrogate(text))
        return text.toUtf8();
    // Three bytes per unit are always enough: a single unit takes at most three, and a surrogate
    // pair takes four for its two units. The surplus is cut off at the end.
    QByteArray bytes(text.size() * 3, Qt::Uninitialized);
    char* out = bytes.data();
    const auto* p = reinterpret_cast<const char16_t*>(text.data());
    const auto* end = p + text.size();
    for (; p < end; ++p) {
        const char16_t c = *p;
        if (c < 0x80) {
            *out++ = char(c);
        } else if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (IsHighSurrogate(c) && p + 1 < end && IsLowSurrogate(p[1])) {
            // Each half of a pair carries ten bits. For D83D DE00 this is 0x10000 + 0xF400 + 0x200
            // = 0x1F600, written as F0 9F 98 80.
            const char32_t cp = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (p[1] - 0xDC00);
            *out++ = char(0xF0 | (cp >> 18));
            *out++ = char(0x80 | ((cp >> 12) & 0x3F));
            *out++ = char(0x80 | ((cp >> 6) & 0x3F));
            *out++ = char(0x80 | (cp & 0x3F));
            ++p;
        } else {
            // A lone surrogate takes the same three bytes as any other unit of its size.
            AppendThreeBytes(out, c);
        }
    }
    bytes.truncate(out - bytes.data());
    return bytes;
}

QString ToUtf16(QByteArrayView bytes) {
    if (IsWellFormed(bytes)) {
        // Qt's plain UTF-8 decoding drops a byte order mark at the start; here it is a character of the text.
        QStringDecoder decoder(QStringDecoder::Utf8,
                               QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        return decoder(bytes);
    }
    // One unit per byte is enough: a sequence of one to three bytes gives one unit, one of four
    // bytes gives two, and a bad byte gives one.
    QString text(bytes.size(), Qt::Uninitialized);
    auto* out = reinterpret_cast<char16_t*>(text.data());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        if (*p < 0x80) {
            *out++ = *p++;
            continue;
        }
        int length = 1;
        const int32_t cp = NextCodePoint(p, end, &length);
        if (cp < 0) {
            *out++ = u'\uFFFD';
            // Only the bad byte is passed over, so decoding resumes at the very next one: E2 82 41
            // gives two U+FFFD and then the letter A.
            ++p;
        } else if (cp >= 0x10000) {
            *out++ = char16_t(0xD800 + ((cp - 0x10000) >> 10));
            *out++ = char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
            p += length;
        } else {
            *out++ = char16_t(cp);
            p += length;
        }
    }
    text.truncate(out - reinterpret_cast<char16_t*>(text.data()));
    return text;
}

// The caller must make sure that p is before end, since the first byte is read unchecked. length
// is written only on success.
int32_t NextCodePoint(const unsigned char* p, const unsigned char* end, int* length) {
    const unsigned char c = *p;
    int more = 0;
    char32_t cp = 0;
    // C0 and C1 are left out because they could only start overlong forms of ASCII.
    if (c >= 0xC2 && c <= 0xDF) {
        more = 1;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        more = 2;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        more = 3;
        cp = c & 0x07;
    } else {
        return -1;
    }
    // The last continuation byte is p[more], so more than that many bytes must remain.
    if (end - p <= more)
        return -1;
    for (int i = 1; i <= more; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return -1;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    // The lead byte alone does not exclude every bad value: E0 80 80 gives 0, which is overlong,
    // and F4 90 80 80 gives 0x110000, which is too large. Surrogates pass on purpose.
    if ((more == 2 && cp < 0x800) || (more == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
        return -1;
    *length = more + 1;
    return int32_t(cp);
}

bool IsWellFormed(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    while (p < end) {
        // Eight bytes at a time up to the next that is not ASCII: most of a lexicon is ASCII markers and
        // Latin text.
        if (end - p >= 8) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            const uint64_t high = word & 0x8080808080808080ULL;
            if (high == 0) {
                p += 8;
                continue;
            }
            // Counts the ASCII bytes before the first byte with its top bit set. If that is the
            // third byte, a little-endian machine finds 23 zero bits and a big-endian one 16, and
            // both give 2 after the division. The checks below then start on a non-ASCII byte.
            p += (std::endian::native == std::endian::little ? std::countr_zero(high)
                                                             : std::countl_zero(high)) /
                 8;
        } else if (*p < 0x80) {
            ++p;
            continue;
        }
        // Two-byte sequences (Cyrillic, Greek, most accented Latin letters) are the common case.
        if (p[0] >= 0xC2 && p[0] <= 0xDF && end - p >= 2 && (p[1] & 0xC0) == 0x80) {
            p += 2;
            continue;
        }
        int length = 0;
        const int32_t cp = NextCodePoint(p, end, &length);
        // Surrogates are no characters: well-formed UTF-8 has no form for them.
        if (cp < 0 || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        p += length;
    }
    return true;
}

} // namespace HeldText
