#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

/// The stream cipher of distributed lexicons: RC4 over the whole file, keyed with the SHA-1 digest of a
/// pass phrase. There is no header and nothing is appended, so the enciphered data has the length of the
/// plain data, and enciphering and deciphering are the same operation. Files already distributed depend
/// on every detail of this, so it must never change.
class TWdEncrypter {
public:
    /// The pass phrase every distributed lexicon has been enciphered with so far.
    static QString DefaultPassPhrase();
    /// The pass phrase in use: the services' (TPlServices::PassPhrase), else the default. It is taken as
    /// 8-bit text in the system code page, as it always was.
    static QString PassPhrase();

    /// Enciphers (or deciphers: it is the same) data in memory.
    static QByteArray Encrypt(QByteArrayView data);
    static QByteArray Decrypt(QByteArrayView data) { return Encrypt(data); }

    /// Enciphers a whole file into another, replacing it in one step. False with a message when the
    /// input cannot be read, the output cannot be written, or both names are the same (a file is never
    /// enciphered into itself).
    static bool Encrypt(const QString& inFilename, const QString& outFilename, QString* error = nullptr);
    /// Deciphers a whole file into data. A missing or unreadable file is an error, never empty data.
    static bool Decrypt(const QString& filename, QByteArray* data, QString* error = nullptr);
};
