/*
 * Exports a web site by running a page writer on the export thread and waiting for it. The target
 * folder is first split into the parent and name that the settings hold, and afterwards the
 * writer's messages are copied to the caller's error list.
 */
#include "export/dictWebExportU.h"

#include "base/classErrorsU.h"
#include "export/dictWebPageWriterU.h"
#include "render/dictDocumentWriterSettingsU.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {
bool RunWebWriter(TWdDocumentWriter& writer, TWdProgress* progress) {
    // The thread accepts any document writer, so the type is checked at run time and a wrong one
    // is reported as an error.
    auto* web = dynamic_cast<TWdWebPageWriter*>(&writer);
    if (!web) {
        writer.Errors() << u"The web export needs a web page writer"_s;
        return false;
    }
    return web->WriteDocument(progress);
}
} // namespace

TWdExportToWebThread::TWdExportToWebThread() : TWdExportThread(&RunWebWriter) {
}

bool ExportWebSite(TWdDictionary& dictionary, TWdDocumentWriterSettings& settings, const QString& siteFolder,
                   TMzErrors& errors, TWdProgress* progress, QString* writtenFolder) {
    // Cleaning drops a trailing slash, which would leave the name empty: "/out/site/" gives the
    // parent "/out" and the name "site".
    const QFileInfo site(QDir::cleanPath(QFileInfo(siteFolder).absoluteFilePath()));
    settings.SetWebExportDir(site.absolutePath());
    settings.SetWebExportName(site.fileName());
    if (!IsWebMode(settings.DisplayMode()))
        settings.SetDisplayMode(TWdDisplayMode::dmExportToWebPageFramed);
    TWdWebPageWriter writer;
    writer.SetDictionary(&dictionary);
    writer.SetSettings(&settings);
    TWdExportToWebThread thread;
    thread.Writer = &writer;
    thread.Progress = progress;
    if (!thread.Start()) {
        errors.Add(TMzErrorType::erFatal, u"Another export is running"_s);
        return false;
    }
    // The writer and the thread are locals and the writer's lists are read next, so nothing may go
    // on before the thread has ended.
    thread.WaitFor();
    for (const QString& error : writer.Errors())
        errors.Add(TMzErrorType::erFatal, error);
    for (const QString& warning : writer.Warnings())
        errors.Add(TMzErrorType::erWarning, warning);
    if (writtenFolder)
        *writtenFolder = writer.OutputFolder();
    return thread.Success();
}
