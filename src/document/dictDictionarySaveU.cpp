#include "base/dictProgressU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "core/dictSettingsU.h"
#include "document/dictDatabaseWriterU.h"
#include "document/dictDictionaryU.h"
#include "platform/platFileSystemU.h"
#include "platform/platServicesU.h"
#include "text/classAtomicFileU.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
QString Tr(const char* text) {
    return QCoreApplication::translate("TWdDictionary", text);
}
} // namespace

QStringList TWdDictionary::BuildSaveLines() const {
    QStringList lines = FHeaderLines;
    lines.reserve(FFileStrings.Count() + FRecords->Count());
    for (int k = 0; k < FRecords->Count(); ++k) {
        const TWdEntryRecord* record = FRecords->Items(k);
        if (record->HasEditedLines()) {
            lines << *record->EditedLines();
            lines << QString();
            continue;
        }
        const int last = std::min(record->DataEndLine(), FFileStrings.Count() - 1);
        for (int i = record->DataStartLine(); i >= 0 && i <= last; ++i)
            lines << FFileStrings.Line(i);
    }
    return lines;
}

bool TWdDictionary::SaveToFile(TWdProgress* progress) {
    const TPlServicesInUse services(Services());
    FSaveError.clear();
    if (!MayWriteLexiconFiles(&FSaveError))
        return false;
    if (IsKova()) {
        FSaveError = Tr("Kova XML lexicons are read only; they are not saved: %1")
                         .arg(QDir::toNativeSeparators(DatabaseFileName()));
        return false;
    }
    TPlFileSystem& fs = *Platform().FileSystem;
    const QString fileName = DatabaseFileName();
    const TWdEditLock::TSaving saving(FEditLock);
    bool saved = false;
    if (fs.IsReadOnly(fileName)) {
        FSaveError = Tr("The database file is read only, so it was not saved: %1")
                         .arg(QDir::toNativeSeparators(fileName));
    } else if (!FLoadedFilename.isEmpty() && FLoadedFilename == MTFileName()) {
        // Saving them would put the table's output in place of the database it is made from.
        FSaveError =
            Tr("The lines in memory are the change table's output, so the database was not saved: %1")
                .arg(QDir::toNativeSeparators(fileName));
    } else {
        if (progress)
            progress->SetPosition(0);
        saved = WriteDatabaseFile(*this, fileName, &FSaveError);
        if (progress)
            progress->SetPosition(100);
    }
    // Only a write that reached the disk makes the document clean.
    if (saved)
        FNeedsSave = false;
    return saved;
}

bool TWdDictionary::WriteNewLexicon(QString* error) {
    const TWdLexiconConfig& s = *FSettings;
    // A lexicon created before it is configured gets the standard markers.
    TWdMarkers defaults;
    if (s.FieldMarkers().Count() == 0)
        defaults.AddDefaultMarkers(s.GetLanguage(), s.WritingSystems());
    const TWdMarkers& markers = s.FieldMarkers().Count() == 0 ? defaults : s.FieldMarkers();
    const auto code = [&](TWdMarkerType type) { return markers.GetSfmCodeFromMarkerType(type); };
    const auto field = [](const QString& marker, const QString& text) {
        return QLatin1Char('\\') + marker + QLatin1Char(' ') + text;
    };
    QStringList lines;
    lines << QStringLiteral("\\_sh v3.0  400  QRV") << QStringLiteral("\\_DateStampHasFourDigitYear")
          << QString();
    lines << field(code(TWdMarkerType::sfmLexeme), Tr("Record name goes here"));
    lines << field(code(TWdMarkerType::sfmPartOfSpeech), Tr("Part of speech goes here")) << QString();
    lines << QString();
    lines << field(code(TWdMarkerType::sfmExample), Tr("Example sentence goes here"));
    lines << QString();
    lines << field(code(TWdMarkerType::sfmDate), Tr("Date last edited"));
    QDir().mkpath(QFileInfo(DatabaseFileName()).absolutePath());
    if (s.IsUtf8())
        return SaveLinesAtomically(DatabaseFileName(), lines, TMzTextEncoding::Utf8(), error);
    return SaveLinesAtomically(DatabaseFileName(), lines,
                               TMzTextEncoding::CodePage(QStringLiteral("US-ASCII")), error);
}
