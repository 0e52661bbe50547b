#include "files/dictSfmFileParserU.h"

#include "core/dictDictionaryU.h"
#include "core/dictEntryU.h"
#include "core/dictProgressU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "files/dictSettingsU.h"
#include "files/dictSfmLineU.h"
#include "text/dictWritingSystemU.h"

bool TWdSfmFileParser::Execute(TWdProgress* progress) {
    TWdDictionary& dict = *Dictionary();
    MarkStartAndEndOfRecords(SfmLine::RecordPrefix(
        dict.Settings().FieldMarkers().GetSfmCodeFromMarkerType(TWdMarkerType::sfmLexeme)));
    TWdEntryRecords& records = dict.Records();
    const int count = records.Count();
    for (int i = 0; i < count; ++i) {
        ParseRecord(records.Items(i));
        if (progress)
            progress->SetPosition(int((qint64(i) + 1) * 100 / count));
    }
    return true;
}

void TWdSfmFileParser::MarkStartAndEndOfRecords(const QString& prefix) {
    TWdDictionary& dict = *Dictionary();
    TWdEntryRecords& records = dict.Records();
    const TWdFileLines& lines = dict.FileStrings();
    QStringList& header = dict.HeaderLines();
    header.clear();
    const int existing = records.CreatedCount();
    int seen = 0;
    TWdEntryRecord* current = nullptr;
    for (int i = 0; i < lines.Count(); ++i) {
        const QStringView line = lines.At(i);
        if (!line.startsWith(prefix)) {
            if (seen == 0)
                header << line.toString();
            continue;
        }
        if (current)
            current->SetDataEndLine(i - 1);
        current = seen < existing ? records.CreatedItems(seen) : records.Add();
        current->SetDataStartLine(i);
        ++seen;
    }
    if (current)
        current->SetDataEndLine(lines.Count() - 1);
}

void TWdSfmFileParser::ParseRecord(TWdEntryRecord* record) {
    TWdDictionary& dict = *Dictionary();
    const TWdMarkers& markers = dict.Settings().FieldMarkers();
    const QString lexemeMarker = markers.GetSfmCodeFromMarkerType(TWdMarkerType::sfmLexeme);
    const QString homonymMarker = markers.GetSfmCodeFromMarkerType(TWdMarkerType::sfmHomonymNumber);
    record->ClearBeforeParsing();
    const QStringList editedLines = record->HasEditedLines() ? *record->EditedLines() : QStringList();
    const int first = record->HasEditedLines() ? 0 : record->DataStartLine();
    const int last = record->HasEditedLines() ? int(editedLines.size()) - 1 : record->DataEndLine();
    const auto lineAt = [&](int i) {
        return record->HasEditedLines() ? QStringView(editedLines[i]) : dict.FileStrings().At(i);
    };
    for (int i = first; i <= last; ++i) {
        QStringView marker;
        QStringView contents;
        if (!SfmLine::SplitField(lineAt(i), &marker, &contents))
            continue;
        QString text = contents.toString();
        while (i + 1 <= last && !lineAt(i + 1).startsWith(u'\\') && marker != lexemeMarker)
            SfmLine::AppendContinuation(text, lineAt(++i));
        if (marker == lexemeMarker && record->Entry()->LexicalName().isEmpty())
            record->Entry()->SetLexicalName(text);
        else if (marker == homonymMarker)
            record->SetHomonymIndex(text.toInt());
    }
}

QString TWdSfmFileParser::ConvertIfRequired(const QString& text, const TWdWritingSystem* writingSystem) {
    if (!writingSystem || !writingSystem->NeedsUnicodeConvert())
        return text;
    return writingSystem->ConvertToUnicode(text);
}
