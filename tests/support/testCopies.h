#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

/// Whether the real lexicons of ../shared/data are beside the checkout.
bool HasSharedData();

/// Whether a missing ../shared/data is a failure rather than a reason to skip (set in CI, which has it).
bool SharedDataRequired();

/// Ends the running test as skipped when ../shared/data is missing, saying so; fails instead where the
/// real lexicons are required, so that nothing is skipped there unnoticed.
#define SKIP_WITHOUT_SHARED_DATA()                                                                           \
    if (HasSharedData()) {                                                                                   \
    } else if (SharedDataRequired())                                                                         \
        GTEST_FAIL() << "the real lexicons of ../shared/data are required here and missing";                 \
    else                                                                                                     \
        GTEST_SKIP() << "the real lexicons of ../shared/data are not here"

/// Lexicon files copied into a temporary folder. Tests open the copies, never the originals: loading a
/// configured lexicon writes its caches beside the database, and the next run would read them.
class TLexiconCopy {
public:
    /// Copies the named files and folders of `sourceFolder` into `subfolder` of a new temporary folder.
    TLexiconCopy(const QString& sourceFolder, const QStringList& names, const QString& subfolder = QString());

    /// The copy of a file named when copying.
    QString Path(const QString& name) const;
    QString Folder() const { return FFolder; }
    /// Whether everything named was there and was copied.
    bool IsComplete() const { return FComplete; }

private:
    QTemporaryDir FDir;
    QString FFolder;
    bool FComplete = true;
};

/// The bundled sample lexicon: sample.db, sample.wdConfig, its pictures and sounds.
std::unique_ptr<TLexiconCopy> CopySampleLexicon();
/// The databases of one lexicon of ../shared/data ("teop"), in a folder of that name, so that a first-time
/// configuration names the language after it as it would the original.
std::unique_ptr<TLexiconCopy> CopySharedLexicon(const QString& name);
