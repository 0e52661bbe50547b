#pragma once

#include <QString>
#include <QStringList>

class TWdLexicon;

/// For the user's own copy file references are written as they stand; for a distributed copy as bare
/// file names, because the packager copies the referenced files beside the lexicon.
enum class TWdConfigFileWriteMode { cfLocal, cfDistribute };

/// Writes the configuration file of a loaded lexicon: UTF-8 with a byte-order mark, CR LF line ends,
/// every value escaped for XML.
class TWdConfigFileWriter {
public:
    explicit TWdConfigFileWriter(const TWdLexicon* dictionary) : FDictionary(dictionary) {}

    /// Builds the file and replaces `filename` with it in one step; false with `error` set when it could
    /// not be written.
    bool WriteFile(const QString& filename, TWdConfigFileWriteMode mode, QString* error = nullptr) const;
    /// The lines WriteFile writes.
    QStringList BuildLines(TWdConfigFileWriteMode mode) const;

    /// The program's file version as written: major.minor, and .release unless that is 0.
    static QString ProgramVersion();

private:
    const TWdLexicon* FDictionary;
};
