/*
 * Converts between bytes and QString for UTF-8, both byte orders of UTF-16 and the code pages ICU
 * knows. Decode and Encode choose by FKind; for a code page each call opens its own converter
 * through OpenConverter, which installs two callbacks. These mirror each other: one turns a byte
 * without a character into a substitute character, the other turns that character back into the
 * byte, so their two mapping functions must be changed together. Encode adds no byte-order mark; a
 * caller that wants one takes it from Preamble.
 */
#include "text/classTextEncodingU.h"

#include "platform/platBulkMemoryU.h"
#include "platform/platServicesU.h"
#include "text/classHeldTextU.h"

#include <QIODevice>
#include <algorithm>
#include <memory>
#include <mutex>
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ucnv_err.h>
#include <vector>

namespace {

// Unassigned bytes 0x80-0x9F become the C1 control of the same value, as web browsers decode
// windows-1252; any other unassigned byte becomes a private-use character in U+F700..U+F7FF.
constexpr char16_t kPrivateByteBase = 0xF700;

// Byte 0x81 becomes U+0081 and byte 0xA5 becomes U+F7A5.
char16_t PrivateCharForByte(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? char16_t(byte) : char16_t(kPrivateByteBase + byte);
}

// Undoes PrivateCharForByte: U+F7A5 gives 0xA5 again. It is a little wider than its counterpart,
// as U+F781 gives 0x81 although that byte is decoded to U+0081. Any other character gives -1.
int ByteForPrivateChar(UChar32 c) {
    if (c >= 0x80 && c <= 0x9F)
        return int(c);
    if (c >= kPrivateByteBase && c <= kPrivateByteBase + 0xFF)
        return int(c - kPrivateByteBase);
    return -1;
}

void KeepByteToUnicode(const void*, UConverterToUnicodeArgs* args, const char* codeUnits, int32_t length,
                       UConverterCallbackReason reason, UErrorCode* err) {
    // ICU also calls the callback when a converter is reset, closed or cloned. Those reasons come
    // after UCNV_IRREGULAR and have no text to replace.
    if (reason > UCNV_IRREGULAR)
        return;
    std::vector<UChar> chars;
    // A failed sequence of a multi-byte code page may have several bytes; each gets its own
    // character, so none is dropped.
    for (int32_t i = 0; i < length; ++i)
        chars.push_back(PrivateCharForByte(static_cast<unsigned char>(codeUnits[i])));
    *err = U_ZERO_ERROR;
    ucnv_cbToUWriteUChars(args, chars.data(), int32_t(chars.size()), 0, err);
}

// ICU calls this only for characters the converter cannot encode, so a character the code page
// does have keeps its normal byte. The error must be cleared before writing, or ICU would treat
// the conversion as failed.
void KeepByteFromUnicode(const void*, UConverterFromUnicodeArgs* args, const UChar*, int32_t,
                         UChar32 codePoint, UConverterCallbackReason reason, UErrorCode* err) {
    if (reason > UCNV_IRREGULAR)
        return;
    const int byte = ByteForPrivateChar(codePoint);
    *err = U_ZERO_ERROR;
    if (byte >= 0) {
        const char b = char(byte);
        ucnv_cbFromUWriteBytes(args, &b, 1, 0, err);
    } else {
        // A character that stands for no byte is replaced, so this one case does not survive a
        // round trip.
        ucnv_cbFromUWriteBytes(args, "?", 1, 0, err);
    }
}

struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

// Null when ICU cannot open a converter of that name; Decode and Encode then fall back to Latin-1.
ConverterPtr OpenConverter(const QString& name) {
    UErrorCode err = U_ZERO_ERROR;
    ConverterPtr conv(ucnv_open(name.toLatin1().constData(), &err));
    if (U_FAILURE(err))
        return nullptr;
    ucnv_setToUCallBack(conv.get(), KeepByteToUnicode, nullptr, nullptr, nullptr, &err);
    ucnv_setFromUCallBack(conv.get(), KeepByteFromUnicode, nullptr, nullptr, nullptr, &err);
    return conv;
}

// Building each unit from its two bytes gives the same result on any machine: 41 04 in
// little-endian order is 0x0441. An odd last byte is ignored, as n is rounded down.
QString DecodeUtf16(QByteArrayView bytes, bool bigEndian) {
    const qsizetype n = bytes.size() / 2;
    QString text(n, Qt::Uninitialized);
    auto* out = reinterpret_cast<char16_t*>(text.data());
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    for (qsizetype i = 0; i < n; ++i)
        out[i] = bigEndian ? char16_t((in[2 * i] << 8) | in[2 * i + 1])
                           : char16_t(in[2 * i] | (in[2 * i + 1] << 8));
    return text;
}

/// UTF-16 needs no decoding on a little-endian machine: its bytes go straight into the string.
qsizetype ReadUtf16(QIODevice& device, qint64 byteCount, bool bigEndian, char16_t* out) {
    // Clearing the lowest bit makes the count even: of 7 bytes 6 are read, and the last stays in
    // the device.
    const qint64 read = device.read(reinterpret_cast<char*>(out), byteCount & ~qint64(1));
    if (read < 0)
        return -1;
    const qsizetype n = qsizetype(read / 2);
    // True when the byte order of the data differs from the machine's: big-endian data on a
    // little-endian machine, or the reverse.
    const bool swap = bigEndian == (QSysInfo::ByteOrder == QSysInfo::LittleEndian);
    if (swap)
        for (qsizetype i = 0; i < n; ++i)
            out[i] = char16_t((out[i] >> 8) | (out[i] << 8));
    // A short read gives -1, although the units that did arrive are already in out.
    return read == (byteCount & ~qint64(1)) ? n : -1;
}

QByteArray EncodeUtf16(QStringView text, bool bigEndian) {
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(bytes.data());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        out[2 * i] = bigEndian ? (c >> 8) : (c & 0xFF);
        out[2 * i + 1] = bigEndian ? (c & 0xFF) : (c >> 8);
    }
    return bytes;
}

} // namespace

TMzTextEncoding TMzTextEncoding::CodePage(const QString& name) {
    return TMzTextEncoding(TKind::CodePage, name);
}

TMzTextEncoding TMzTextEncoding::SystemCodePage() {
    return CodePage(SystemCodePageName());
}

QString TMzTextEncoding::SystemCodePageName() {
    const QString& chosen = Platform().CodePage;
    return chosen.isEmpty() ? QStringLiteral("windows-1252") : chosen;
}

bool TMzTextEncoding::IsKnownCodePage(const QString& name) {
    // The converter is opened just for this test and closed again at once, so each call costs a
    // full open.
    return OpenConverter(name) != nullptr;
}

bool TMzTextEncoding::IsValidUtf8(QByteArrayView bytes) {
    return HeldText::IsWellFormed(bytes);
}

bool TMzTextEncoding::DetectByteOrderMark(QByteArrayView head, TMzTextEncoding* encoding, int* markLength) {
    // 0x100 equals no byte value, so a head that is too short simply fails the comparisons and
    // needs no length check.
    const auto byte = [&](int i) { return i < head.size() ? static_cast<unsigned char>(head[i]) : 0x100; };
    if (byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF) {
        *encoding = Utf8();
        *markLength = 3;
    } else if (byte(0) == 0xFF && byte(1) == 0xFE) {
        *encoding = Utf16LE();
        *markLength = 2;
    } else if (byte(0) == 0xFE && byte(1) == 0xFF) {
        *encoding = Utf16BE();
        *markLength = 2;
    } else {
        // encoding and markLength are left untouched here; DecodeWithByteOrderMark relies on that
        // for its defaults.
        return false;
    }
    return true;
}

QString TMzTextEncoding::DecodeWithByteOrderMark(QByteArrayView bytes, TMzTextEncoding* used) {
    TMzTextEncoding encoding = SystemCodePage();
    int markLength = 0;
    // The result can be ignored because both variables already hold the values for a file without
    // a mark: the system code page and a length of 0. The minimum is needed because first() may
    // not ask for more than there is.
    DetectByteOrderMark(bytes.first(std::min<qsizetype>(bytes.size(), 10)), &encoding, &markLength);
    if (used)
        *used = encoding;
    return encoding.Decode(bytes.sliced(markLength));
}

QString TMzTextEncoding::Name() const {
    switch (FKind) {
    case TKind::Utf8:
        return QStringLiteral("UTF-8");
    case TKind::Utf16LE:
        return QStringLiteral("UTF-16LE");
    case TKind::Utf16BE:
        return QStringLiteral("UTF-16BE");
    case TKind::CodePage:
        break;
    }
    return FCodePage;
}

QByteArray TMzTextEncoding::Preamble() const {
    switch (FKind) {
    case TKind::Utf8:
        return QByteArray("\xEF\xBB\xBF", 3);
    case TKind::Utf16LE:
        return QByteArray("\xFF\xFE", 2);
    case TKind::Utf16BE:
        return QByteArray("\xFE\xFF", 2);
    case TKind::CodePage:
        break;
    }
    return {};
}

QString TMzTextEncoding::Decode(QByteArrayView bytes) const {
    switch (FKind) {
    case TKind::Utf8:
        return QString::fromUtf8(bytes);
    case TKind::Utf16LE:
        return DecodeUtf16(bytes, false);
    case TKind::Utf16BE:
        return DecodeUtf16(bytes, true);
    case TKind::CodePage:
        break;
    }
    ConverterPtr conv = OpenConverter(FCodePage);
    if (!conv)
        return QString::fromLatin1(bytes);
    // Allows two units per byte and one for the terminator. Should a code page need more, ICU
    // reports an overflow and the Latin-1 fallback below is taken.
    QString text(bytes.size() * 2 + 1, Qt::Uninitialized);
    UErrorCode err = U_ZERO_ERROR;
    const int32_t n = ucnv_toUChars(conv.get(), reinterpret_cast<UChar*>(text.data()), int32_t(text.size()),
                                    bytes.data(), int32_t(bytes.size()), &err);
    // Latin-1 gives each byte the character of the same number, so even this fallback loses no
    // byte.
    if (U_FAILURE(err))
        return QString::fromLatin1(bytes);
    text.truncate(n);
    return text;
}

bool TMzTextEncoding::DecodeFrom(QIODevice& device, qint64 byteCount, QString* text) const {
    if (FKind != TKind::Utf16LE && FKind != TKind::Utf16BE) {
        // Here a short read still leaves the decoded part in text along with the false result,
        // whereas a failed UTF-16 read clears text.
        const QByteArray bytes = device.read(byteCount);
        *text = Decode(bytes);
        return bytes.size() == byteCount;
    }
    // UTF-16 is read straight into the string, sized for it and in large pages.
    const qsizetype capacity = qsizetype(byteCount / 2);
    QString decoded(capacity, Qt::Uninitialized);
    // The advice is given before the read, while the buffer's contents are still unwritten.
    BulkMemory::AdviseLargePages(decoded.data(), size_t(capacity) * sizeof(QChar));
    const qsizetype n =
        ReadUtf16(device, byteCount, FKind == TKind::Utf16BE, reinterpret_cast<char16_t*>(decoded.data()));
    if (n < 0) {
        text->clear();
        return false;
    }
    // For an odd byteCount the read succeeds without the last byte, and the text has byteCount / 2
    // units.
    decoded.resize(n);
    *text = std::move(decoded);
    return true;
}

QByteArray TMzTextEncoding::Encode(QStringView text) const {
    switch (FKind) {
    case TKind::Utf8:
        return text.toUtf8();
    case TKind::Utf16LE:
        return EncodeUtf16(text, false);
    case TKind::Utf16BE:
        return EncodeUtf16(text, true);
    case TKind::CodePage:
        break;
    }
    ConverterPtr conv = OpenConverter(FCodePage);
    if (!conv)
        return text.toLatin1();
    // Allows four bytes per UTF-16 unit and four more. A longer result is reported as an error and
    // ends in the Latin-1 fallback, which cannot hold characters above U+00FF.
    QByteArray bytes(text.size() * 4 + 4, Qt::Uninitialized);
    UErrorCode err = U_ZERO_ERROR;
    const int32_t n =
        ucnv_fromUChars(conv.get(), bytes.data(), int32_t(bytes.size()),
                        reinterpret_cast<const UChar*>(text.data()), int32_t(text.size()), &err);
    if (U_FAILURE(err))
        return text.toLatin1();
    bytes.truncate(n);
    return bytes;
}

// The name counts only for code pages, and only as spelled: "Windows-1252" equals "windows-1252",
// but two different ICU names of one code page are unequal.
bool TMzTextEncoding::operator==(const TMzTextEncoding& other) const {
    return FKind == other.FKind &&
           (FKind != TKind::CodePage || FCodePage.compare(other.FCodePage, Qt::CaseInsensitive) == 0);
}
