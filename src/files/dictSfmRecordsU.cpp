/*
 * Turns lines of backslash-marker text into records that own their fields. Both loading methods
 * end in LoadLines, which makes one forward pass: each record start, field or end marker first
 * gathers its continuation lines, so the index it goes on with stands at a backslash line or at
 * the end. Lookups by name or marker then scan the lists in file order and return the first match.
 */
#include "files/dictSfmRecordsU.h"

#include "core/dictDatabaseLinesU.h"
#include "text/classTextEncodingU.h"

#include <QFile>

namespace {

// Trims spaces and control characters only; a no-break space at the edge of a field is deliberate.
QStringView TrimField(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= u' ')
        ++begin;
    while (end > begin && text[end - 1].unicode() <= u' ')
        --end;
    return text.mid(begin, end - begin);
}

// The marker must be followed by a space or the line's end: with the record marker "lx", "\lx dog"
// starts a record but "\lxa dog" does not. Case counts.
bool IsRecordStart(QStringView line, QStringView recordStart) {
    return line.startsWith(recordStart) &&
           (line.size() == recordStart.size() || line[recordStart.size()] == u' ');
}

} // namespace

TSFMField* TSFMFields::Add(const QString& marker, const QString& contents) {
    FList.push_back(std::make_unique<TSFMField>(marker, contents));
    return FList.back().get();
}

TSFMField* TSFMFields::Find(const QString& marker) const {
    for (const auto& field : FList) {
        if (field->Marker() == marker)
            return field.get();
    }
    return nullptr;
}

QString TSFMFields::GetFieldValue(const QString& marker) const {
    const TSFMField* field = Find(marker);
    return field ? field->Contents() : QString();
}

void TSFMFields::ChangeFieldValue(const QString& marker, const QString& contents) {
    if (TSFMField* field = Find(marker))
        field->SetContents(contents);
}

TSFMRecords::TSFMRecords(QString recordMarker, QString recordEndMarker)
    : FRecordMarker(std::move(recordMarker)), FRecordEndMarker(std::move(recordEndMarker)) {
}

bool TSFMRecords::LoadFromFile(const QString& fileName) {
    Clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    TWdDatabaseLines lines;
    lines.SetText(TMzTextEncoding::DecodeWithByteOrderMark(file.readAll()));
    LoadFromStrings(lines.ToStringList());
    return true;
}

void TSFMRecords::LoadFromStrings(const QStringList& lines) {
    LoadLines(static_cast<int>(lines.size()), [&lines](int i) { return QStringView(lines[i]); });
}

TSFMRecord* TSFMRecords::FindRecord(const QString& name) const {
    for (const auto& record : FList) {
        if (record->RecName() == name)
            return record.get();
    }
    return nullptr;
}

void TSFMRecords::LoadLines(int count, const std::function<QStringView(int)>& lineAt) {
    Clear();
    const QString recordStart = QLatin1Char('\\') + FRecordMarker;
    // Appends the continuation lines from line i on to text; returns the first line that is not one.
    const auto joinContinuations = [&](int i, QString& text) {
        for (; i < count && !lineAt(i).startsWith(u'\\'); ++i) {
            text += FSplitLineJoinStr;
            text += TrimField(lineAt(i));
            // Trimming after every join drops the separator when either side is empty, so a blank
            // line adds nothing: "a" becomes "a " and then "a" again.
            text = TrimField(text).toString();
        }
        return i;
    };

    TSFMRecord* record = nullptr;
    bool skippingToNextRecord = false;
    int i = 0;
    while (i < count) {
        const QStringView line = lineAt(i);
        // Tested before the skip flag, because a new record start is what ends the skipping.
        if (IsRecordStart(line, recordStart)) {
            QString name = TrimField(line.mid(recordStart.size())).toString();
            i = joinContinuations(i + 1, name);
            FList.push_back(std::make_unique<TSFMRecord>(name));
            record = FList.back().get();
            skippingToNextRecord = false;
            continue;
        }
        // A stored field has already taken its continuation lines, so a line without a backslash
        // gets here only before the first record or while skipping.
        if (!record || skippingToNextRecord || !line.startsWith(u'\\')) {
            ++i;
            continue;
        }
        const QStringView body = line.mid(1);
        const qsizetype space = body.indexOf(u' ');
        // For "\ps n" the body is "ps n" and the space is at 2, so the marker is "ps" and the
        // contents are "n".
        const QString marker = (space < 0 ? body : body.left(space)).toString();
        QString contents = space < 0 ? QString() : TrimField(body.mid(space + 1)).toString();
        i = joinContinuations(i + 1, contents);
        if (!FRecordEndMarker.isEmpty() && marker.compare(FRecordEndMarker, Qt::CaseInsensitive) == 0)
            skippingToNextRecord = true;
        else
            record->Fields().Add(marker, contents);
    }
}
