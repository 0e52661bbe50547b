#pragma once

#include "appExportWizardRulesU.h"
#include "appTranslationU.h"

#include <QWizard>
#include <QWizardPage>

class QLabel;
class QProgressBar;
class TLingDataModule;
class TPlSettingsStore;
class TWdDictionary;
class TWdDocumentWriterSettings;

/// Runs the export on the worker thread while the page keeps the window alive and shows its progress.
class TAppExportRunPage : public QWizardPage {
    Q_OBJECT

public:
    TAppExportRunPage(TWdDocumentWriterSettings& settings, TWdDictionary& dictionary,
                      TPlSettingsStore* store);
    /// The Export button: false, with a warning, when the document could not be written.
    bool validatePage() override;

    QLabel* Info() const { return FInfo; }

private:
    /// False with the reason in `why` (empty when the writer gave none).
    bool RunExport(QString& why);

    TWdDocumentWriterSettings& FSettings;
    TWdDictionary& FDictionary;
    TPlSettingsStore* FStore;
    QLabel* FReady;
    QLabel* FInfo;
    QProgressBar* FProgress;
};

/// The written document: its name, size and entries, and where to find it.
class TAppExportCompletedPage : public QWizardPage {
    Q_OBJECT

public:
    explicit TAppExportCompletedPage(TWdDocumentWriterSettings& settings);
    void initializePage() override;

    QLabel* FileName() const { return FFileName; }
    QLabel* Size() const { return FSize; }
    QLabel* Entries() const { return FEntries; }

private:
    TWdDocumentWriterSettings& FSettings;
    QLabel* FFileName;
    QLabel* FSize;
    QLabel* FEntries;
};

/// "Export to Document": the settings object is changed in place and the lexicon written as a document.
class TAppExportWizard : public QWizard {
    Q_OBJECT

public:
    /// `store` null keeps the chosen settings to the user's own settings store; `module` gives the
    /// interface language and its switch (null: English).
    TAppExportWizard(QWidget* parent, TWdDictionary& dictionary, TWdDocumentWriterSettings& settings,
                     TPlSettingsStore* store = nullptr, TLingDataModule* module = nullptr);
    int nextId() const override;

    template <class T> T* Page(TAppExportPage page) const { return static_cast<T*>(this->page(int(page))); }

private:
    // First of the members: the pages are made under it.
    TAppWizardLanguageScope FLanguageScope;
    TWdDocumentWriterSettings& FSettings;
};

/// Shows the Export to Document wizard over `parent`; true when a document was written.
bool RunExportToDocumentWizard(QWidget* parent, TWdDictionary& dictionary,
                               TWdDocumentWriterSettings& settings, TPlSettingsStore* store = nullptr,
                               TLingDataModule* module = nullptr);
