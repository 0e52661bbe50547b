/*
 * Writes a database into a temporary folder, loads it through the load thread and can encipher the
 * result. Loading is synchronous for the caller, although the work runs in a thread.
 */
#include "testLexicon.h"

#include "base/dictProgressU.h"
#include "document/dictDictionaryThreadsU.h"
#include "document/dictDictionaryU.h"
#include "files/dictEncrypterU.h"
#include "testSupport.h"

TTestLexicon::TTestLexicon(const QByteArray& bytes, const QString& fileName)
    : FPath(FDir.filePath(fileName)), FDictionary(std::make_unique<TWdDictionary>()) {
    WriteAllBytes(FPath, bytes);
}

QByteArray TTestLexicon::Bytes() const {
    return ReadAllBytes(FPath);
}

void LoadThroughThread(TWdDictionary& dictionary, const QString& path) {
    dictionary.SetDatabaseFileName(path);
    TWdProgress progress;
    TWdLoadDictionaryThread thread;
    thread.Dictionary = &dictionary;
    thread.Progress = &progress;
    // The thread holds pointers to the local progress object and the caller's dictionary, so it
    // must finish before this function returns.
    thread.Start();
    thread.WaitFor();
}

TWdDictionary& TTestLexicon::Load(bool utf8Detection) {
    // Has to be set before the load, which is when the encoding is decided.
    FDictionary->FirstTimeDefaults().DetectUtf8 = utf8Detection;
    LoadThroughThread(*FDictionary, FPath);
    return *FDictionary;
}

QString EncipherLexicon(TTestLexicon& lexicon, const QString& baseName, bool withConfig) {
    const QString base = lexicon.Folder() + QLatin1Char('/') + baseName;
    TWdDictionary& plain = lexicon.Load();
    // The configuration has to be written to disk before it can be enciphered. If that fails, only
    // the database is enciphered, and its path is returned all the same.
    if (withConfig && plain.WriteConfigFile())
        TWdEncrypter::Encrypt(plain.BuildConfigFileName(plain.DatabaseFileName()),
                              base + QStringLiteral(".wdConfigEnc"));
    TWdEncrypter::Encrypt(lexicon.Path(), base + QStringLiteral(".wdEnc"));
    return base + QStringLiteral(".wdEnc");
}
