/*
 * Connects Qt's translation and dialog fonts with the data module, which holds the current
 * language and the switch that turns translation off for a while.
 */
#include "appTranslationU.h"

#include "appDataModuleU.h"

#include <QApplication>
#include <QWidget>

using namespace Qt::StringLiterals;

TAppCatalogueTranslator::TAppCatalogueTranslator(const TLingDataModule& module, QObject* parent)
    : QTranslator(parent), FModule(module) {
}

QString TAppCatalogueTranslator::translate(const char*, const char* sourceText, const char*, int) const {
    if (!sourceText)
        return {};
    const QString source = QString::fromUtf8(sourceText);
    const QString translated = FModule.TranslateSwitched(source);
    // A null answer lets Qt keep the source text (and ask the next translator).
    return translated == source ? QString() : translated;
}

QFont DialogFont(const TLingDataModule& module) {
    QFont font = QApplication::font();
    const QString name = module.DialogFontName();
    // Tahoma is the name that keeps the application's font and size. Any other name is taken over
    // with its size raised by one, so 9 points become 10.
    if (name != u"Tahoma"_s) {
        font.setFamily(name);
        font.setPointSize(module.DialogFontSize() + 1);
    }
    return font;
}

TAppWizardLanguageScope::TAppWizardLanguageScope(TLingDataModule* module) : FModule(module) {
    if (FModule && FModule->IsLanguageChinese() && FModule->TranslationEnabled()) {
        FModule->SetTranslationEnabled(false);
        FSwitchedOff = true;
    }
}

TAppWizardLanguageScope::~TAppWizardLanguageScope() {
    // Only the scope that switched translation off switches it on: a nested scope, or one begun
    // while it was already off, changes nothing.
    if (FSwitchedOff)
        FModule->SetTranslationEnabled(true);
}

void TAppWizardLanguageScope::Apply(QWidget* wizard) const {
    if (FModule)
        wizard->setFont(DialogFont(*FModule));
}
