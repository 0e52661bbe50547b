#pragma once

#include <QString>

/// The files that live beside a lexicon database, all named after it: configuration, lock, caches,
/// change-table output, export definitions. Names only; nothing here touches the disk but the look-ups
/// that say which configuration file exists.
class TWdCompanionFiles {
public:
    explicit TWdCompanionFiles(const QString& databaseFileName = QString()) : FDatabase(databaseFileName) {}

    const QString& DatabaseFileName() const { return FDatabase; }
    /// The database file name without its extension.
    QString BaseName() const;

    static bool IsKovaFilename(const QString& fileName);
    static bool IsEncrypted(const QString& fileName);
    /// The configuration's current name: ".wdConfig", or ".wdConfigEnc" beside an enciphered database.
    static QString BuildConfigFileName(const QString& databaseFileName);
    /// The older " - Config.xml" / " - Config.enc" name.
    static QString LegacyConfigFileName(const QString& databaseFileName);
    /// The configuration in use: the current name, or the legacy one when only that exists.
    static QString FindConfigFileName(const QString& databaseFileName);
    static bool ConfigFileExists(const QString& databaseFileName);

    QString LockFileName() const;
    QString ExportDefsFileName() const;
    /// Record-order cache (main language) or gloss-index cache (other languages) of a writing system.
    QString IndexFileName(const QString& writingSystemOutputName) const;
    QString FromEndIndexFileName() const;
    QString WordInitialFilename() const;
    QString UnusedLettersFilename() const;
    QString MTFileName() const;
    /// Deletes the index caches and the change-table copy; failures are ignored.
    void DeleteIndexAndMTFiles() const;

private:
    QString FDatabase;
};
