/*
 * Enciphers and deciphers lexicon data with an RC4 key stream whose key is the SHA-1 digest of the
 * pass phrase. The file functions read the whole input into memory, pass it through the in-memory
 * Encrypt and then either save the result atomically or hand it back. A new cipher object is made
 * for each call, so each run starts at the beginning of the key stream.
 */
#include "files/dictEncrypterU.h"

#include "platform/platServicesU.h"
#include "text/classAtomicFileU.h"
#include "text/classTextEncodingU.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <array>

namespace {

class TRc4 {
public:
    explicit TRc4(QByteArrayView key) {
        for (int i = 0; i < 256; ++i)
            FState[size_t(i)] = quint8(i);
        quint8 j = 0;
        for (int i = 0; i < 256; ++i) {
            // The key bytes repeat over the 256 rounds: with the 20-byte SHA-1 digest, round 20
            // takes byte 0 again. The key must not be empty, since its size is the divisor.
            j = quint8(j + FState[size_t(i)] + quint8(key[i % key.size()]));
            std::swap(FState[size_t(i)], FState[j]);
        }
    }
    ~TRc4() { FState.fill(0); }

    void Apply(QByteArray& data) {
        for (char& byte : data) {
            FI = quint8(FI + 1);
            FJ = quint8(FJ + FState[FI]);
            std::swap(FState[FI], FState[FJ]);
            byte = char(quint8(byte) ^ FState[quint8(FState[FI] + FState[FJ])]);
        }
    }

private:
    std::array<quint8, 256> FState{};
    quint8 FI = 0;
    quint8 FJ = 0;
};

QString Tr(const char* text) {
    return QCoreApplication::translate("TWdEncrypter", text);
}

bool ReadWholeFile(const QString& filename, QByteArray* bytes, QString* error) {
    QFile file(filename);
    if (file.open(QIODevice::ReadOnly)) {
        *bytes = file.readAll();
        // readAll returns what it got even when reading fails part-way, so the error state
        // decides. On failure the buffer is emptied, and no partial content reaches the caller.
        if (file.error() == QFileDevice::NoError)
            return true;
    }
    bytes->clear();
    if (error)
        *error = Tr("Cannot read \"%1\": %2").arg(QDir::toNativeSeparators(filename), file.errorString());
    return false;
}

} // namespace

QString TWdEncrypter::DefaultPassPhrase() {
    return QStringLiteral("PebbleStormy");
}

QString TWdEncrypter::PassPhrase() {
    const QString& chosen = Platform().PassPhrase;
    return chosen.isEmpty() ? DefaultPassPhrase() : chosen;
}

QByteArray TWdEncrypter::Encrypt(QByteArrayView data) {
    const QByteArray phrase = TMzTextEncoding::SystemCodePage().Encode(PassPhrase());
    QByteArray key = QCryptographicHash::hash(phrase, QCryptographicHash::Sha1);
    QByteArray result = data.toByteArray();
    TRc4 cipher(key);
    cipher.Apply(result);
    key.fill(0);
    return result;
}

bool TWdEncrypter::Encrypt(const QString& inFilename, const QString& outFilename, QString* error) {
    if (inFilename == outFilename) {
        if (error)
            *error = Tr("Cannot encipher \"%1\" into itself.").arg(QDir::toNativeSeparators(inFilename));
        return false;
    }
    QByteArray plain;
    return ReadWholeFile(inFilename, &plain, error) && SaveFileAtomically(outFilename, Encrypt(plain), error);
}

bool TWdEncrypter::Decrypt(const QString& filename, QByteArray* data, QString* error) {
    if (!ReadWholeFile(filename, data, error))
        return false;
    *data = Encrypt(*data);
    return true;
}
