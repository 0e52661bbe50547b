// The backslash-marker database reader with the record parser, and the save after it: whatever bytes a
// database holds, the load must not crash, and an unchanged save must give back every line as it was
// read (line ends aside, which a save writes as CR LF) and be a fixed point; and the fields a load defers,
// parsed afterwards, must be those a load that keeps them all has.
#include "core/dictEntryU.h"
#include "core/dictFieldObjectsU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "core/dictSenseU.h"
#include "document/dictDictionaryU.h"
#include "fuzzSupport.h"
#include "text/classTextEncodingU.h"

#include <QFile>
#include <algorithm>
#include <vector>

namespace {

/// The lines of a file in units of its encoding (two bytes for UTF-16, else one), split at CR LF, LF or
/// CR; the last line's end starts no further line, and an odd byte at the end of UTF-16 is a line of
/// its own. The byte-order mark is dropped.
std::vector<QByteArray> Lines(QByteArray bytes, const TMzTextEncoding& encoding) {
    const QByteArray mark = encoding.Preamble();
    if (!mark.isEmpty() && bytes.startsWith(mark))
        bytes.remove(0, mark.size());
    const int unit = encoding.Kind() == TMzTextEncoding::TKind::Utf16LE ||
                             encoding.Kind() == TMzTextEncoding::TKind::Utf16BE
                         ? 2
                         : 1;
    const bool bigEndian = encoding.Kind() == TMzTextEncoding::TKind::Utf16BE;
    const auto unitAt = [&](qsizetype i) {
        const auto b = [&](qsizetype k) { return static_cast<unsigned char>(bytes[k]); };
        return unit == 1 ? b(i) : bigEndian ? (b(i) << 8) | b(i + 1) : b(i) | (b(i + 1) << 8);
    };
    std::vector<QByteArray> lines;
    const qsizetype whole = bytes.size() - bytes.size() % unit;
    qsizetype start = 0;
    for (qsizetype i = 0; i < whole; i += unit) {
        const int c = unitAt(i);
        if (c != '\r' && c != '\n')
            continue;
        lines.push_back(bytes.mid(start, i - start));
        if (c == '\r' && i + unit < whole && unitAt(i + unit) == '\n')
            i += unit;
        start = i + unit;
    }
    if (start < whole)
        lines.push_back(bytes.mid(start, whole - start));
    if (whole < bytes.size())
        lines.push_back(bytes.mid(whole));
    return lines;
}

std::vector<QByteArray> Sorted(std::vector<QByteArray> lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
}

/// The kinds of every field object of every record, walked through the accessors that parse the fields
/// a load deferred.
QString FieldKinds(TWdDictionary& dictionary) {
    dictionary.ParseAllDeferredFields();
    QString kinds;
    const auto add = [&kinds](const TWdFieldObjects* fields) {
        for (int i = 0; fields && i < fields->Count(); ++i)
            kinds += QString::number(int(fields->Items(i)->FieldType())) + u' ';
        kinds += u'|';
    };
    for (int i = 0; i < dictionary.Records().Count(); ++i) {
        const TWdEntry* entry = dictionary.Records().Items(i)->Entry();
        add(&entry->Fields());
        for (const TWdSense* sense : entry->Senses().List())
            for (const TWdFieldObjects* fields : sense->FieldLists())
                add(fields);
        kinds += u'\n';
    }
    return kinds;
}

/// Fields parsed when first asked for must be those of a load that keeps them all.
void CheckDeferredFields(const QString& path) {
    TWdDictionary deferred;
    Fuzz::Load(deferred, path);
    TWdDictionary whole;
    whole.SetDefersFields(false);
    Fuzz::Load(whole, path);
    if (FieldKinds(deferred) != FieldKinds(whole))
        Fuzz::Fail("fields parsed when asked for differ from a whole parse");
}

QByteArray SaveOnce(const QString& from, const QString& to, TMzTextEncoding* encoding) {
    TWdDictionary dictionary;
    Fuzz::Load(dictionary, from);
    if (dictionary.Errors().HasFatalError() || dictionary.IsKova())
        return {};
    *encoding = dictionary.Source().Encoding;
    dictionary.SetDatabaseFileName(to);
    QFile::remove(to);
    if (!dictionary.SaveToFile())
        Fuzz::Fail("an unchanged save failed", dictionary.SaveError().toUtf8());
    return Fuzz::ReadFile(to);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input = Fuzz::Bytes(data, size);
    const QString original = Fuzz::ScratchPath("lexicon.db");
    const QString first = Fuzz::ScratchPath("first.db");
    const QString second = Fuzz::ScratchPath("second.db");
    Fuzz::WriteFile(original, input);
    TMzTextEncoding encoding = TMzTextEncoding::Utf8();
    const QByteArray saved = SaveOnce(original, first, &encoding);
    if (saved.isEmpty())
        return 0;
    CheckDeferredFields(original);
    // Records are written in display order, which need not be the file's: the lines are compared as
    // a collection.
    if (Sorted(Lines(saved, encoding)) != Sorted(Lines(input, encoding)))
        Fuzz::Fail("the save lost or changed a line", saved);
    TMzTextEncoding again = encoding;
    if (SaveOnce(first, second, &again) != saved || !(again == encoding))
        Fuzz::Fail("a second save differs from the first", saved);
    return 0;
}
