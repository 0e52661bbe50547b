/*
 * Writes files through QSaveFile, so the target is replaced only when commit succeeds. Lines are
 * first joined into one text, then encoded and handed over in a single write.
 */
#include "text/classAtomicFileU.h"

#include "text/classTextEncodingU.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {
bool Fail(QString* error, const QString& path, const QString& reason) {
    // This form of arg fills both markers in one pass, so a path that itself contains %2 is kept
    // as it is.
    if (error)
        *error = QStringLiteral("Could not write \"%1\": %2").arg(QDir::toNativeSeparators(path), reason);
    return false;
}
} // namespace

bool SaveFileAtomically(const QString& path, const QByteArray& data, QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Fail(error, path, file.errorString());
    if (file.write(data) != data.size()) {
        // The reason is read before cancelWriting so that the message describes the failed write.
        const QString reason = file.errorString();
        file.cancelWriting();
        return Fail(error, path, reason);
    }
    if (!file.commit())
        return Fail(error, path, file.errorString());
    return true;
}

bool SaveLinesAtomically(const QString& path, const QStringList& lines, const TMzTextEncoding& encoding,
                         QString* error) {
    QString text;
    qsizetype size = 0;
    for (const QString& line : lines)
        size += line.size() + 2;
    text.reserve(size);
    for (const QString& line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return SaveFileAtomically(path, encoding.Preamble() + encoding.Encode(text), error);
}
