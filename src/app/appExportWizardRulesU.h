#pragma once

#include "render/dictDocumentWriterSettingsTypesU.h"

/// The pages of the Export to Document wizard, in the order they are offered.
enum class TAppExportPage {
    Welcome,
    ExportType,
    ExportFields,
    Pictures,
    PageSettings,
    Paragraph,
    DocumentName,
    HeaderMacros,
    Export,
    Completed,
};

/// Which page follows which: a plain function of the chosen document kind, so the rules are tested
/// without widgets. An index table has no fields, pictures or paragraphs to choose; header macros are
/// never written, so their page is never shown.
class TAppExportWizardRules {
public:
    static bool IsSkipped(TAppExportPage page, TWdDisplayMode mode);
    /// The page after `page`, skipping what does not apply; Completed ends the wizard (it is its own next).
    static TAppExportPage Next(TAppExportPage page, TWdDisplayMode mode);
};
