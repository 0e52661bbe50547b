#pragma once

#include "export/dictExportThreadsU.h"

#include <QString>

class TMzErrors;
class TWdDictionary;
class TWdDocumentWriterSettings;
class TWdProgress;

/// Writes the lexicon as a web site into the folder `siteFolder` (its name made safe: a name that would
/// leave its parent is not taken as it is). The settings choose framed or frameless (their display mode;
/// framed unless it is frameless), the fields (ExportDisplayItems), the languages, the pictures and the
/// sounds; their WebExportDir and WebExportName are set from `siteFolder`, and ExportCount counts the
/// entries written. Runs on the export thread and waits for it. False when the export failed or was
/// cancelled: `errors` then holds why (fatal), and the site has no index.htm to open. Problems that did
/// not stop it are added as warnings. `writtenFolder` (may be null) receives the folder written.
bool ExportWebSite(TWdDictionary& dictionary, TWdDocumentWriterSettings& settings, const QString& siteFolder,
                   TMzErrors& errors, TWdProgress* progress, QString* writtenFolder = nullptr);

/// Runs a TWdWebPageWriter's WriteWebPage (with the settings' ExportDisplayItems) on the export thread,
/// under the one-export rule. Writer must be a TWdWebPageWriter.
class TWdExportToWebThread final : public TWdExportThread {
public:
    TWdExportToWebThread();
};
