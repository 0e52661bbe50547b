#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class TWdDictionary;

/// A database file in a temporary folder, and a document loaded from it.
class TTestLexicon {
public:
    explicit TTestLexicon(const QByteArray& bytes, const QString& fileName = QStringLiteral("test.db"));

    QString Path() const { return FPath; }
    QString Folder() const { return FDir.path(); }
    QByteArray Bytes() const;
    /// Loads the file through the load thread; the document stays alive with the fixture.
    TWdDictionary& Load(bool utf8Detection = true);
    TWdDictionary& Dictionary() { return *FDictionary; }

private:
    QTemporaryDir FDir;
    QString FPath;
    std::unique_ptr<TWdDictionary> FDictionary;
};

/// Opens the database at `path` into `dictionary` through the load thread, as the programs do.
void LoadThroughThread(TWdDictionary& dictionary, const QString& path);

/// The lexicon as it arrives distributed: its database and, when `withConfig`, its configuration enciphered
/// beside it as `baseName`.wdEnc and `baseName`.wdConfigEnc. Returns the enciphered database's path.
QString EncipherLexicon(TTestLexicon& lexicon, const QString& baseName, bool withConfig = true);
