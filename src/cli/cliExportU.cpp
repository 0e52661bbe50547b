#include "cliExportU.h"

#include "base/dictProgressU.h"
#include "cliLoadU.h"
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "export/dictExportThreadsU.h"
#include "export/dictKovaDocumentWriterU.h"
#include "render/dictDocumentWriterSettingsU.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString kFormat = QStringLiteral("format");
const QString kOut = QStringLiteral("out");

int ExportKova(TWdDictionary& dict, const QString& outFile) {
    TWdDocumentWriterSettings settings;
    settings.SetKovaFileName(outFile);
    settings.SetDocumentType(TWdDocType::dtKovaXml);
    TWdKovaDocumentWriter writer;
    writer.SetDictionary(&dict);
    writer.SetSettings(&settings);
    TWdProgress progress;
    TWdExportToDocumentThread thread;
    thread.Writer = &writer;
    thread.Progress = &progress;
    if (!thread.Start()) {
        PrintError(QStringLiteral("another export is running"));
        return 1;
    }
    thread.WaitFor();
    const QString shown = QDir::toNativeSeparators(outFile);
    if (!thread.Success()) {
        const QString why =
            writer.Errors().isEmpty() ? QStringLiteral("export failed") : writer.Errors().join(u' ');
        PrintError(QStringLiteral("Could not write document \"") + shown + QStringLiteral("\": ") + why);
        return 1;
    }
    PrintLine(QStringLiteral("%1 entries written to %2").arg(settings.ExportCount()).arg(shown));
    return 0;
}
} // namespace

int RunExportCommand(const QStringList& arguments) {
    QCommandLineParser parser;
    AddLoadOptions(parser);
    parser.addOption(
        {kFormat, QStringLiteral("The export format: kova (Kova XML)."), QStringLiteral("FORMAT")});
    parser.addOption(
        {kOut, QStringLiteral("The file to write (replaced if it exists)."), QStringLiteral("FILE")});
    parser.addPositionalArgument(QStringLiteral("DB"), QStringLiteral("The lexicon database."));
    if (const int code =
            ParseCommand(parser, arguments, QStringLiteral("Export a whole lexicon to a file."), 1);
        code >= 0)
        return code;
    const QString format = parser.value(kFormat).toLower();
    if (format != QStringLiteral("kova")) {
        PrintError(format.isEmpty() ? QStringLiteral("--format is required (kova)")
                                    : QStringLiteral("unknown export format: ") + parser.value(kFormat));
        return 2;
    }
    if (parser.value(kOut).isEmpty()) {
        PrintError(QStringLiteral("--out FILE is required"));
        return 2;
    }
    const auto dict = LoadLexicon(parser, parser.positionalArguments().at(0));
    if (!dict)
        return 1;
    if (!dict->Settings().HasPermission(TWdPermission::wdExportToWord)) {
        PrintError(QStringLiteral("this lexicon may not be exported"));
        return 1;
    }
    return ExportKova(*dict, QFileInfo(parser.value(kOut)).absoluteFilePath());
}
