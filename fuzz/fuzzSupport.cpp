/*
 * Carries a fuzz input from memory through scratch files into a dictionary, and ends the process
 * when the scratch folder or a write fails.
 */
#include "fuzzSupport.h"

#include "base/dictProgressU.h"
#include "document/dictDictionaryU.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace Fuzz {

QByteArray Bytes(const uint8_t* data, size_t size) {
    // Points into the caller's buffer, so the array must not outlive it.
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
}

QString ScratchPath(const QString& name) {
    static QTemporaryDir dir;
    if (!dir.isValid())
        Fail("no scratch folder");
    return QDir(dir.path()).filePath(name);
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A short write counts as a failure too.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        Fail("cannot write the scratch file");
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Load(TWdDictionary& dictionary, const QString& path) {
    dictionary.SetDatabaseFileName(path);
    TWdProgress progress;
    dictionary.ReadFromFile(progress);
}

void Fail(const char* what, const QByteArray& detail) {
    // Hex keeps arbitrary bytes printable.
    std::fprintf(stderr, "finding: %s\n%s\n", what, detail.toHex(' ').constData());
    std::abort();
}

} // namespace Fuzz
