#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

class QIODevice;

/// The encoding a database was read with and will be written back in.
/// Legacy code pages go through ICU and keep every byte: a byte the code page leaves unassigned
/// decodes to a private character that encodes back to the same byte.
class TMzTextEncoding {
public:
    enum class TKind { Utf8, Utf16LE, Utf16BE, CodePage };

    static TMzTextEncoding Utf8() { return TMzTextEncoding(TKind::Utf8); }
    static TMzTextEncoding Utf16LE() { return TMzTextEncoding(TKind::Utf16LE); }
    static TMzTextEncoding Utf16BE() { return TMzTextEncoding(TKind::Utf16BE); }
    static TMzTextEncoding CodePage(const QString& name);
    /// The system's 8-bit code page: the services' choice (TPlServices::CodePage), else windows-1252.
    static TMzTextEncoding SystemCodePage();
    static QString SystemCodePageName();
    /// True when ICU knows a converter of that name.
    static bool IsKnownCodePage(const QString& name);

    /// True when the bytes are well-formed UTF-8 (plain ASCII included).
    static bool IsValidUtf8(QByteArrayView bytes);

    /// The encoding a byte-order mark at the start of head announces; false when there is none.
    static bool DetectByteOrderMark(QByteArrayView head, TMzTextEncoding* encoding, int* markLength);

    /// Decodes a whole file: in the encoding its byte-order mark names (the mark dropped), else in the
    /// system code page. `used` (when given) receives the encoding, for writing the file back.
    static QString DecodeWithByteOrderMark(QByteArrayView bytes, TMzTextEncoding* used = nullptr);

    TKind Kind() const { return FKind; }
    bool IsUnicode() const { return FKind != TKind::CodePage; }
    /// "UTF-8", "UTF-16LE", "UTF-16BE" or the code page's name.
    QString Name() const;
    /// The byte-order mark written before the text; empty for a code page.
    QByteArray Preamble() const;

    QString Decode(QByteArrayView bytes) const;
    /// Reads `byteCount` bytes from the device and decodes them, as Decode would; UTF-16 goes straight into
    /// the string, without holding the bytes and the text at once. False when the device gives fewer bytes.
    bool DecodeFrom(QIODevice& device, qint64 byteCount, QString* text) const;
    QByteArray Encode(QStringView text) const;

    bool operator==(const TMzTextEncoding& other) const;

private:
    explicit TMzTextEncoding(TKind kind, QString codePage = {})
        : FKind(kind), FCodePage(std::move(codePage)) {}
    TKind FKind;
    QString FCodePage;
};
