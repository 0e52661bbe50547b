#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <cstdint>

/// The form a database's text is held in between reading and writing: UTF-8, stretched so that nothing a
/// file held is lost. A lone surrogate of a damaged UTF-16 file is kept as the three bytes UTF-8 would
/// give it if it were a character, and a UTF-8 file's bytes are held as they are, well-formed or not.
/// Both are invalid UTF-8, so ordinary decoding shows them as replacement characters, while writing
/// back in the file's own encoding restores them.
namespace HeldText {

/// UTF-16 to held bytes; well-formed text gives exactly what QString::toUtf8 gives.
QByteArray FromUtf16(QStringView text);

/// Held bytes to UTF-16, with kept lone surrogates restored; any other ill-formed byte becomes U+FFFD.
QString ToUtf16(QByteArrayView bytes);

/// The code point of the UTF-8 sequence at p, a kept surrogate included, and its length in bytes; -1
/// when the bytes there are not one (overlong, cut short, past U+10FFFF, a stray byte).
int32_t NextCodePoint(const unsigned char* p, const unsigned char* end, int* length);

/// True when the bytes are well-formed UTF-8 (no kept surrogate, no stray byte): a fast check for long
/// texts that are mostly ASCII.
bool IsWellFormed(QByteArrayView bytes);

} // namespace HeldText
