#include "document/dictDatabaseWriterU.h"

#include "core/dictLexiconU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "text/classHeldTextU.h"

#include <QDir>
#include <QSaveFile>

namespace {

// Large enough that converting and writing a piece costs little per line, small beside any lexicon.
constexpr qsizetype kPieceBytes = 256 << 10;

/// Gathers held lines and writes them in the file's encoding a piece at a time.
class TPieceWriter {
public:
    TPieceWriter(QSaveFile& file, const TMzTextEncoding& encoding) : FFile(file), FEncoding(encoding) {
        FPiece.reserve(kPieceBytes + kPieceBytes / 4);
    }

    bool WriteRaw(QByteArrayView bytes) { return FFile.write(bytes.data(), bytes.size()) == bytes.size(); }

    bool AddLine(QByteArrayView held) {
        FPiece.append(held);
        return AddRaw("\r\n");
    }

    /// Held lines with their line ends, each CR LF.
    bool AddRaw(QByteArrayView held) {
        FPiece.append(held);
        return FPiece.size() < kPieceBytes || Flush();
    }

    bool Flush() {
        // A piece ends at a line end, so it never splits a character.
        const bool ok = FEncoding.Kind() == TMzTextEncoding::TKind::Utf8
                            ? WriteRaw(FPiece)
                            : WriteRaw(FEncoding.Encode(HeldText::ToUtf16(FPiece)));
        FPiece.resize(0);
        return ok;
    }

private:
    QSaveFile& FFile;
    const TMzTextEncoding& FEncoding;
    QByteArray FPiece;
};

bool WriteHeader(const TWdLexicon& lexicon, TPieceWriter& out) {
    const TWdDatabaseLines& lines = lexicon.FileStrings();
    const QStringList& header = lexicon.HeaderLines();
    for (int i = 0; i < header.size(); ++i) {
        // The header is the lines before the first record; held bytes keep what decoding would not.
        const bool held = i < lines.Count() && lines.Line(i) == header[i];
        if (!(held ? out.AddLine(lines.Utf8(i)) : out.AddLine(HeldText::FromUtf16(header[i]))))
            return false;
    }
    return true;
}

bool WriteRecord(const TWdEntryRecord& record, const TWdDatabaseLines& lines, TPieceWriter& out) {
    if (record.HasEditedLines()) {
        for (const QString& line : *record.EditedLines())
            if (!out.AddLine(HeldText::FromUtf16(line)))
                return false;
        return out.AddLine({});
    }
    const int last = std::min(record.DataEndLine(), lines.Count() - 1);
    if (record.DataStartLine() < 0 || record.DataStartLine() > last)
        return true;
    // Most files end their lines in CR LF already: the record's bytes go as they are, in one piece.
    if (const QByteArrayView span = lines.CrLfSpan(record.DataStartLine(), last); !span.isEmpty())
        return out.AddRaw(span);
    for (int i = record.DataStartLine(); i <= last; ++i)
        if (!out.AddLine(lines.Utf8(i)))
            return false;
    return true;
}

bool WriteAll(const TWdLexicon& lexicon, QSaveFile& file) {
    const TWdDictionarySource& source = lexicon.Source();
    TPieceWriter out(file, source.Encoding);
    if (!out.WriteRaw(source.Encoding.Preamble()) || !WriteHeader(lexicon, out))
        return false;
    const TWdEntryRecords& records = lexicon.Records();
    for (int k = 0; k < records.Count(); ++k)
        if (!WriteRecord(*records.Items(k), lexicon.FileStrings(), out))
            return false;
    return out.Flush() && out.WriteRaw(source.TrailingBytes);
}

} // namespace

bool WriteDatabaseFile(const TWdLexicon& lexicon, const QString& path, QString* error) {
    QSaveFile file(path);
    const auto fail = [&] {
        if (error)
            *error = QStringLiteral("Could not write \"%1\": %2")
                         .arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail();
    if (!WriteAll(lexicon, file)) {
        const bool failed = fail();
        file.cancelWriting();
        return failed;
    }
    return file.commit() || fail();
}
