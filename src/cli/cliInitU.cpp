/*
 * Writes a configuration file for a lexicon database. RunInitCommand refuses early whatever must
 * not be touched: a missing file, a Kova lexicon, a lexicon whose files may not be written, or an
 * existing configuration without --force. It does not load the lexicon through the load thread; it
 * gives a fresh dictionary the services and the file name, and Configure applies the first-time
 * setup and saves it.
 */
#include "cliInitU.h"

#include "cliLoadU.h"
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "platform/platServicesU.h"

#include <QDir>
#include <QFileInfo>

namespace {
// This option is declared by AddLoadOptions, so the text must stay the same as the one there.
const QString kRecordMarker = QStringLiteral("record-marker");
const QString kLanguage = QStringLiteral("language");

/// Everything the first-time configuration sets up before its pages are shown, then the configuration.
bool Configure(TWdDictionary& dict, const QCommandLineParser& parser, QString* error) {
    // An option that was not given arrives as an empty string. If this step fails, nothing is
    // written and `error` is left for the caller to print.
    if (!dict.ApplyFirstTimeConfiguration(parser.value(kLanguage), parser.value(kRecordMarker), error))
        return false;
    return dict.WriteConfigFile(QString(), false, error);
}
} // namespace

int RunInitCommand(const QStringList& arguments) {
    QCommandLineParser parser;
    AddLoadOptions(parser);
    parser.addOption({QStringLiteral("utf8"), QStringLiteral("The database is UTF-8 (default: detected).")});
    parser.addOption({QStringLiteral("force"), QStringLiteral("Replace an existing configuration file.")});
    parser.addOption(
        {kLanguage,
         QStringLiteral("Name of the lexicon language (default: from the database type, else the "
                        "file name)."),
         QStringLiteral("NAME")});
    parser.addPositionalArgument(QStringLiteral("DB"), QStringLiteral("The lexicon database."));
    if (const int code = ParseCommand(
            parser, arguments, QStringLiteral("Write the configuration of a lexicon that has none."), 1);
        code >= 0)
        return code;
    const QFileInfo info(parser.positionalArguments().at(0));
    const QString shown = QDir::toNativeSeparators(info.filePath());
    if (!info.isFile()) {
        PrintError(shown + QStringLiteral(": no such file"));
        return 1;
    }
    TPlServices services;
    // A wrong code page is a usage error, hence 2; the refusals below concern the lexicon and give
    // 1.
    if (!ServicesFromOptions(parser, &services))
        return 2;
    TWdDictionary dict;
    dict.SetServices(services);
    dict.SetDatabaseFileName(info.absoluteFilePath());
    if (dict.IsKovaFilename()) {
        PrintError(shown + QStringLiteral(": Kova lexicons are configured when they are opened"));
        return 1;
    }
    if (QString refusal; !dict.MayWriteLexiconFiles(&refusal)) {
        PrintError(refusal);
        return 1;
    }
    // Comes before any change to the settings, so a refusal leaves the existing configuration file
    // as it was.
    if (dict.ConfigFileExists() && !parser.isSet(QStringLiteral("force"))) {
        PrintError(shown + QStringLiteral(": has a configuration file already (use --force to replace it)"));
        return 1;
    }
    dict.Settings().SetIsUtf8(parser.isSet(QStringLiteral("utf8")));
    QString error;
    if (!Configure(dict, parser, &error)) {
        PrintError(shown + QStringLiteral(": ") +
                   (error.isEmpty() ? QStringLiteral("could not be configured") : error));
        // The message may be empty even on failure, so the caller falls back to a general text.
        return 1;
    }
    // On success, prints the path of the configuration file, built from the database file name.
    PrintLine(QDir::toNativeSeparators(dict.BuildConfigFileName(dict.DatabaseFileName())));
    return 0;
}
