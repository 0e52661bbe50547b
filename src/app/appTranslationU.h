#pragma once

#include <QFont>
#include <QTranslator>

class QWidget;
class TLingDataModule;

/// Makes every `tr()` of the program's windows and dialogs look its text up in the interface language's
/// catalogue, through the data module's translation switch.
class TAppCatalogueTranslator : public QTranslator {
public:
    explicit TAppCatalogueTranslator(const TLingDataModule& module, QObject* parent = nullptr);
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }

private:
    const TLingDataModule& FModule;
};

/// The font of dialogs and wizard pages made now: the interface language's, or the English one while
/// translation is switched off. The system font stands for the Latin-script languages' fixed one.
QFont DialogFont(const TLingDataModule& module);

/// Held while a wizard or configuration dialog runs: under a Chinese interface language its pages are made
/// and stay in English with the English font, since the catalogues do not cover their technical terms;
/// translation is switched on again when the scope ends, whatever happened meanwhile.
class TAppWizardLanguageScope {
public:
    /// A null module changes nothing (the wizard runs in English).
    explicit TAppWizardLanguageScope(TLingDataModule* module);
    ~TAppWizardLanguageScope();
    TAppWizardLanguageScope(const TAppWizardLanguageScope&) = delete;
    TAppWizardLanguageScope& operator=(const TAppWizardLanguageScope&) = delete;

    /// Gives the wizard the font its pages should take.
    void Apply(QWidget* wizard) const;

private:
    TLingDataModule* FModule;
    bool FSwitchedOff = false;
};
