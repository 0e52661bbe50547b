/*
 * Walks the wizard's page order by stepping through the TAppExportPage values and passing over
 * those that the chosen display mode rules out.
 */
#include "appExportWizardRulesU.h"

bool TAppExportWizardRules::IsSkipped(TAppExportPage page, TWdDisplayMode mode) {
    switch (page) {
    case TAppExportPage::ExportFields:
    case TAppExportPage::Pictures:
    case TAppExportPage::Paragraph:
        return mode == TWdDisplayMode::dmExportToDocIndex;
    case TAppExportPage::HeaderMacros:
        return true;
    default:
        return false;
    }
}

TAppExportPage TAppExportWizardRules::Next(TAppExportPage page, TWdDisplayMode mode) {
    if (page == TAppExportPage::Completed)
        return page;
    auto next = static_cast<TAppExportPage>(static_cast<int>(page) + 1);
    // With dmExportToDocIndex, ExportType (1) steps over 2 and 3 to PageSettings (4). Completed
    // stops the loop before IsSkipped is asked.
    while (next != TAppExportPage::Completed && IsSkipped(next, mode))
        next = static_cast<TAppExportPage>(static_cast<int>(next) + 1);
    return next;
}
