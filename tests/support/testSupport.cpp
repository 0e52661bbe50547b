/*
 * Builds absolute test paths from compile definitions and reads or writes whole files.
 */
#include "testSupport.h"

#include <QDir>
#include <QFile>

QString TestDataPath(const QString& relative) {
    return QDir::cleanPath(QStringLiteral(GLOSSMERE_TEST_DATA) + QLatin1Char('/') + relative);
}

QString SharedDataPath(const QString& relative) {
    // GLOSSMERE_SHARED_DATA_DIR moves it, to try the suite as a fresh clone without the real lexicons.
    const QString moved = qEnvironmentVariable("GLOSSMERE_SHARED_DATA_DIR");
    // A variable that is set but empty counts as not set.
    const QString root = moved.isEmpty() ? QStringLiteral(GLOSSMERE_SHARED_DATA) : moved;
    return QDir::cleanPath(root + QLatin1Char('/') + relative);
}

QString SamplesPath(const QString& relative) {
    return QDir::cleanPath(QStringLiteral(GLOSSMERE_SAMPLES) + QLatin1Char('/') + relative);
}

QByteArray ReadAllBytes(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives the same empty result as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool WriteAllBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A failed write returns -1 and a short one fewer bytes, so both report false.
    return file.write(bytes) == bytes.size();
}
