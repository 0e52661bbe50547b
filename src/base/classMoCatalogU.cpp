/*
 * Parses a compiled message catalogue into a hash of texts and their translations. LoadFromData
 * lets TMoReader settle the byte order, checks the revision and the place of both tables, then
 * reads the pairs one by one. Failures go through Fail, which empties the catalogue, keeps the
 * message and returns false. Lookup and Translate use only the hash, so the file's bytes are not
 * needed after loading.
 */
#include "base/classMoCatalogU.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace {
constexpr quint32 kMagic = 0x950412de;
constexpr qsizetype kHeaderSize = 28;

/// Reads the catalogue's 32-bit words in the byte order its magic number shows.
class TMoReader {
public:
    explicit TMoReader(const QByteArray& data) : FData(data) {}

    bool DetectByteOrder() {
        // Refusing shorter data here lets LoadFromData read the header words at offsets 4 to 16
        // without checks of their own.
        if (FData.size() < kHeaderSize)
            return false;
        FBigEndian = false;
        // Little-endian is tried first: a file that starts with the bytes DE 12 04 95 matches
        // here, one that starts with 95 04 12 DE matches below.
        if (Word(0) == kMagic)
            return true;
        FBigEndian = true;
        return Word(0) == kMagic;
    }

    // Does not check the offset; the caller must know that four bytes are there. Putting the word
    // together byte by byte works on any host and at any alignment.
    quint32 Word(qsizetype offset) const {
        const auto* p = reinterpret_cast<const uchar*>(FData.constData() + offset);
        if (FBigEndian)
            return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3];
        return quint32(p[3]) << 24 | quint32(p[2]) << 16 | quint32(p[1]) << 8 | p[0];
    }

    bool InRange(quint64 offset, quint64 length) const {
        // Subtracting instead of adding offset and length avoids an overflow. With 100 bytes,
        // offset 90 and length 20, the first test passes and the second fails, as 20 is more than
        // 10.
        return offset <= quint64(FData.size()) && length <= quint64(FData.size()) - offset;
    }

    /// String `index` of the table at `tableOffset` (length, offset pairs); nothing when it lies outside
    /// the file.
    std::optional<QByteArray> String(quint32 tableOffset, quint32 index) const {
        // Worked out in 64 bits, since a large index times 8 would wrap in 32. A table at 28 has
        // its entry 2 at 44, with the length at 44 and the offset at 48.
        const quint64 entry = quint64(tableOffset) + quint64(index) * 8;
        if (!InRange(entry, 8))
            return std::nullopt;
        const quint32 length = Word(qsizetype(entry));
        const quint32 offset = Word(qsizetype(entry + 4));
        if (!InRange(offset, quint64(length)))
            return std::nullopt;
        return FData.mid(qsizetype(offset), qsizetype(length));
    }

private:
    // Only a reference, so the array must outlive the reader.
    const QByteArray& FData;
    bool FBigEndian = false;
};

/// The first of the NUL-separated forms (msgid with its plural, or the plural translations).
QString FirstForm(const QByteArray& text) {
    const qsizetype end = text.indexOf('\0');
    return QString::fromUtf8(end < 0 ? text : text.left(end));
}
} // namespace

bool TMzMoCatalog::LoadFromFile(const QString& fileName) {
    Clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(u"Cannot read %1: %2"_s.arg(fileName, file.errorString()));
    return LoadFromData(file.readAll());
}

bool TMzMoCatalog::LoadFromData(const QByteArray& data) {
    Clear();
    TMoReader reader(data);
    if (!reader.DetectByteOrder())
        return Fail(u"Not a message catalogue"_s);
    // Major revisions 0 and 1 share the layout read here; a later one may not.
    if ((reader.Word(4) >> 16) > 1)
        return Fail(u"Unknown message catalogue revision %1"_s.arg(reader.Word(4) >> 16));
    const quint32 count = reader.Word(8);
    const quint32 originals = reader.Word(12);
    const quint32 translations = reader.Word(16);
    // A count too large for the data is refused here, before the loop starts on it.
    if (!reader.InRange(originals, quint64(count) * 8) || !reader.InRange(translations, quint64(count) * 8))
        return Fail(u"The catalogue's tables lie outside the file"_s);
    for (quint32 i = 0; i < count; ++i) {
        const std::optional<QByteArray> original = reader.String(originals, i);
        const std::optional<QByteArray> translation = reader.String(translations, i);
        if (!original || !translation)
            return Fail(u"Text %1 of the catalogue lies outside the file"_s.arg(i + 1));
        // Lookups therefore use the singular msgid; the plural after the NUL is no key of its own.
        const QString key = FirstForm(*original);
        if (key.isEmpty())
            FHeader = QString::fromUtf8(*translation);
        else
            FTexts.insert(key, FirstForm(*translation));
    }
    return true;
}

void TMzMoCatalog::Clear() {
    FTexts.clear();
    FHeader.clear();
    FError.clear();
}

bool TMzMoCatalog::Fail(const QString& error) {
    FTexts.clear();
    FHeader.clear();
    FError = error;
    return false;
}

std::optional<QString> TMzMoCatalog::Lookup(const QString& msgid) const {
    const auto found = FTexts.constFind(msgid);
    if (found == FTexts.constEnd() || found->isEmpty())
        return std::nullopt;
    return *found;
}

QString TMzMoCatalog::Translate(const QString& text) const {
    return Lookup(text).value_or(text);
}
