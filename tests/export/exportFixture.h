#pragma once

// The multi-entry writer's tests: a lexicon in a temporary folder with the sample configuration, its
// pictures and sounds and any extra files a test needs, and a writer set up on it.

#include "base/dictProgressU.h"
#include "document/dictDictionaryThreadsU.h"
#include "document/dictDictionaryU.h"
#include "export/dictMultipleEntryDocumentWriterU.h"
#include "render/dictDocumentWriterSettingsU.h"
#include "testLexicon.h"
#include "testSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <map>
#include <memory>

/// A lexicon laid out in a temporary folder and loaded: `database` beside the sample configuration (or the
/// database and configuration of `copyFrom`), the sample's media, and `extraFiles` (relative name →
/// bytes) written before the load.
class TExportLexicon {
public:
    explicit TExportLexicon(const QByteArray& database,
                            const std::map<QString, QByteArray>& extraFiles = {}) {
        const QString base = FDir.path();
        FPath = QDir(base).filePath(QStringLiteral("entries.db"));
        WriteAllBytes(FPath, database);
        WriteAllBytes(QDir(base).filePath(QStringLiteral("entries.wdConfig")),
                      ReadAllBytes(SamplesPath(QStringLiteral("sample.wdConfig"))));
        CopyMedia(base);
        for (const auto& [name, bytes] : extraFiles) {
            const QString path = QDir(base).filePath(name);
            QDir().mkpath(QFileInfo(path).path());
            WriteAllBytes(path, bytes);
        }
        Load();
    }

    /// A copy of the sample lexicon.
    static std::unique_ptr<TExportLexicon> Sample() {
        auto lexicon = std::unique_ptr<TExportLexicon>(new TExportLexicon);
        const QString base = lexicon->FDir.path();
        lexicon->FPath = QDir(base).filePath(QStringLiteral("sample.db"));
        QFile::copy(SamplesPath(QStringLiteral("sample.db")), lexicon->FPath);
        QFile::copy(SamplesPath(QStringLiteral("sample.wdConfig")),
                    QDir(base).filePath(QStringLiteral("sample.wdConfig")));
        lexicon->CopyMedia(base);
        lexicon->Load();
        return lexicon;
    }

    TWdDictionary& Dictionary() { return FDictionary; }
    QString Folder() const { return FDir.path(); }

    /// The main entry of that name.
    TWdEntry* Find(const QString& name) {
        for (TWdEntry* entry : FDictionary.Entries())
            if (entry->Name() == name && entry->IsMainEntry())
                return entry;
        return nullptr;
    }

private:
    TExportLexicon() = default;

    static void CopyMedia(const QString& base) {
        for (const QString& folder : {QStringLiteral("pictures"), QStringLiteral("sounds")}) {
            QDir().mkpath(QDir(base).filePath(folder));
            const QDir source(SamplesPath(folder));
            for (const QString& name : source.entryList(QDir::Files))
                QFile::copy(source.filePath(name), QDir(base).filePath(folder + QLatin1Char('/') + name));
        }
    }

    void Load() { LoadThroughThread(FDictionary, FPath); }

    QTemporaryDir FDir;
    QString FPath;
    TWdDictionary FDictionary;
};

/// Every optional field type.
inline TWdFieldTypes AllItems() {
    TWdFieldTypes items;
    for (int i = 0; i < kFieldTypeCount; ++i)
        items.Include(static_cast<TWdFieldType>(i));
    return items;
}

/// A writer with its own settings on a lexicon.
struct TExportWriter {
    explicit TExportWriter(TWdDictionary& dictionary, TWdDisplayMode mode = TWdDisplayMode::dmInternalAlpha) {
        Writer.SetDictionary(&dictionary);
        Writer.SetSettings(&Settings);
        Settings.SetDisplayMode(mode);
    }
    /// One entry's lines, without a link list unless `links` is given.
    QString Entry(TWdEntry* entry, TWdFieldTypes items, TWdLinkList* links = nullptr) {
        QStringList lines;
        Writer.BuildEntryLine(entry, lines, {}, items, false, links);
        return lines.join(QLatin1Char('\n'));
    }
    TWdDocumentWriterSettings Settings;
    TWdMultipleEntryDocumentWriter Writer;
};
