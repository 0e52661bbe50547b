#include "base/dictProgressU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "platform/platFileSystemU.h"
#include "platform/platHostU.h"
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
    TPlFileSystem& fs = *Platform().FileSystem;
    const QString fileName = DatabaseFileName();
    const QFileDevice::Permissions locked = fs.Permissions(fileName);
    if (IsLocked())
        fs.SetPermissions(fileName, locked | FWriteBitsRemoved);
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
        const QStringList lines = BuildSaveLines();
        if (progress)
            progress->SetPosition(100);
        saved = SaveLinesAtomically(fileName, lines, FSource.Encoding, &FSaveError);
    }
    // Only a write that reached the disk makes the document clean.
    if (saved)
        FNeedsSave = false;
    if (IsLocked())
        fs.SetPermissions(fileName, fs.Permissions(fileName) & ~FWriteBitsRemoved);
    return saved;
}

namespace {
struct TLockFileContents {
    QString ComputerName;
    qint64 Pid = 0;
    bool Valid = false;
};

TLockFileContents ReadLockFile(const QString& fileName) {
    TLockFileContents contents;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return contents;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (lines.isEmpty() || lines[0].trimmed() != QLatin1String("LOCKED"))
        return contents;
    contents.Valid = true;
    contents.ComputerName = lines.value(1).trimmed();
    contents.Pid = lines.value(2).trimmed().toLongLong();
    return contents;
}

bool IsGlossmereProcess(const TPlProcessInfo& process) {
    return process.Name.startsWith(QLatin1String("glossmere"), Qt::CaseInsensitive);
}

/// Created only where none exists, never replaced: a lock file already there belongs to another program,
/// which is why this is the one file not written through the atomic save.
bool WriteLockFile(const QString& fileName, const QByteArray& text, QString* failure) {
    QFile lock(fileName);
    const bool created = lock.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    if (created && lock.write(text) == text.size() && lock.flush())
        return true;
    *failure = Tr("The lock file could not be written, so the database cannot be edited: \"%1\": %2")
                   .arg(QDir::toNativeSeparators(fileName), lock.errorString());
    if (created) {
        lock.close();
        QFile::remove(fileName);
    }
    return false;
}
} // namespace

bool TWdDictionary::LockFileExists() const {
    return QFileInfo::exists(LockFileName());
}

bool TWdDictionary::IsLockStale() const {
    const TLockFileContents lock = ReadLockFile(LockFileName());
    const TPlHost& host = *Platform().Host;
    if (!lock.Valid || lock.ComputerName.compare(host.ComputerName(), Qt::CaseInsensitive) != 0)
        return false;
    for (const TPlProcessInfo& process : host.RunningProcesses()) {
        if (!IsGlossmereProcess(process) || process.Pid == host.ProcessId())
            continue;
        // A lock without a process id may belong to any Glossmere running here.
        if (lock.Pid == 0 || process.Pid == lock.Pid)
            return false;
    }
    return true;
}

bool TWdDictionary::Lock(QString* failure) {
    TPlFileSystem& fs = *Platform().FileSystem;
    const QString fileName = DatabaseFileName();
    const QFileDevice::Permissions before = fs.Permissions(fileName);
    const QFileDevice::Permissions removed = before & kWriteBits;
    if (!fs.SetPermissions(fileName, before & ~kWriteBits))
        return false;
    const TPlHost& host = *Platform().Host;
    const QString text =
        QStringLiteral("LOCKED\r\n%1\r\n%2\r\n").arg(host.ComputerName()).arg(host.ProcessId());
    QString why;
    if (!WriteLockFile(LockFileName(), text.toUtf8(), &why)) {
        // Without its lock file another Glossmere would take the database for free: no editing.
        fs.SetPermissions(fileName, before);
        FErrors.Add(TMzErrorType::erWarning, why);
        if (failure)
            *failure = why;
        return false;
    }
    FWriteBitsRemoved = removed;
    FHasChangedReadOnlyAttr = true;
    return true;
}

void TWdDictionary::Unlock() {
    if (FHasChangedReadOnlyAttr) {
        TPlFileSystem& fs = *Platform().FileSystem;
        const QString fileName = DatabaseFileName();
        fs.SetPermissions(fileName, fs.Permissions(fileName) | FWriteBitsRemoved);
        FWriteBitsRemoved = {};
    }
    QFile::remove(LockFileName());
    FHasChangedReadOnlyAttr = false;
}

TWdEditLockResult TWdDictionary::BeginEditLock(QString* refusal) {
    if (IsLocked())
        return TWdEditLockResult::elLocked;
    TPlFileSystem& fs = *Platform().FileSystem;
    const QString fileName = DatabaseFileName();
    bool mayLock = !fs.IsReadOnly(fileName);
    if (LockFileExists()) {
        if (IsLockStale()) {
            // The Glossmere that left it died with the file read-only; give the write bits back.
            QFile::remove(LockFileName());
            fs.SetPermissions(fileName,
                              fs.Permissions(fileName) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
            mayLock = true;
        } else {
            mayLock = false;
        }
    }
    QString lockFailure;
    if (mayLock && Lock(&lockFailure))
        return TWdEditLockResult::elLocked;
    if (refusal && !lockFailure.isEmpty()) {
        *refusal = lockFailure;
    } else if (refusal) {
        *refusal = Tr("Your database file is read only. You cannot edit it.");
        const TPlHost& host = *Platform().Host;
        if (host.IsProgramRunning(QStringLiteral("Fieldkeep.exe")))
            *refusal += QStringLiteral("\r\n") +
                        Tr("This might be because it is already open for editing in Fieldkeep.");
        else if (host.IsProgramRunning(QStringLiteral("Tkt32.exe")) ||
                 host.IsProgramRunning(QStringLiteral("Tkt32Fr.exe")))
            *refusal += QStringLiteral("\r\n") +
                        Tr("This might be because it is already open for editing in Trunkett.");
    }
    return TWdEditLockResult::elReadOnly;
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
