#pragma once

#include "appExportWizardPagesU.h"
#include "appTranslationU.h"

#include <QWizard>
#include <functional>

class QButtonGroup;
class QLabel;
class QProgressBar;
class TLingDataModule;
class TPlSettingsStore;
class TWdProgress;

/// The pages of the Export to Web Page wizard, in order.
enum class TAppWebPage { Welcome, WebPageType, ExportFields, Pictures, Audio, OutputFolder, Export };

/// Framed site or one frameless page per letter.
class TAppWebPageTypePage : public TAppExportSettingsPage {
    Q_OBJECT
public:
    TAppWebPageTypePage(TWdDocumentWriterSettings& settings, TWdDictionary& dictionary);
    void initializePage() override;
    bool validatePage() override;
    QButtonGroup* Kinds() const { return FKinds; }

private:
    QButtonGroup* FKinds;
};

/// Which pictures the site shows, and how large in pixels.
class TAppWebPicturesPage : public TAppExportSettingsPage {
    Q_OBJECT
public:
    TAppWebPicturesPage(TWdDocumentWriterSettings& settings, TWdDictionary& dictionary);
    void initializePage() override;
    bool validatePage() override;

private:
    QComboBox* FChoice;
    QLineEdit* FText;
    std::vector<QCheckBox*> FTypes;
    QSpinBox* FWidth;
    QSpinBox* FMaxHeight;
};

/// Which sounds the site links to, and how.
class TAppWebAudioPage : public TAppExportSettingsPage {
    Q_OBJECT
public:
    TAppWebAudioPage(TWdDocumentWriterSettings& settings, TWdDictionary& dictionary);
    void initializePage() override;
    bool validatePage() override;
    QComboBox* Choice() const { return FChoice; }
    QComboBox* LinkStyle() const { return FLinkStyle; }

private:
    QComboBox* FChoice;
    QLineEdit* FText;
    QCheckBox* FMp3;
    QCheckBox* FWav;
    QComboBox* FLinkStyle;
};

/// The site's folder: a name, made in a parent folder.
class TAppWebOutputFolderPage : public TAppExportSettingsPage {
    Q_OBJECT
public:
    TAppWebOutputFolderPage(TWdDocumentWriterSettings& settings, TWdDictionary& dictionary);
    void initializePage() override;
    bool isComplete() const override;
    bool validatePage() override;
    QLineEdit* Name() const { return FName; }
    /// The parent folder; the tests point it somewhere of their own.
    void SetParentFolder(const QString& folder);

private:
    QLineEdit* FName;
    QLabel* FParent;
};

/// Runs the export on the worker thread; the wizard's Cancel stops it.
class TAppWebExportRunPage : public TAppExportSettingsPage {
    Q_OBJECT
public:
    using TOpener = std::function<void(const QString& fileName)>;
    TAppWebExportRunPage(TWdDocumentWriterSettings& settings, TWdDictionary& dictionary,
                         TPlSettingsStore* store);
    /// The Export button: writes the site, then opens its index.htm; false, with the reasons, when it failed.
    bool validatePage() override;
    bool IsRunning() const { return FRunning; }
    /// Asks a running export to stop; the page then reports it as cancelled.
    void Cancel();
    /// What opens the written site (the desktop's browser unless replaced).
    void SetOpener(TOpener opener) { FOpener = std::move(opener); }
    QLabel* Info() const { return FInfo; }

private:
    bool RunExport(QStringList& why, bool& cancelled);

    TPlSettingsStore* FStore;
    QLabel* FReady;
    QLabel* FInfo;
    QProgressBar* FProgress;
    TWdProgress* FRunningProgress = nullptr;
    bool FRunning = false;
    TOpener FOpener;
};

/// "Export to Web Page": the settings object is changed in place and the lexicon written as a web site.
class TAppExportWebWizard : public QWizard {
    Q_OBJECT
public:
    TAppExportWebWizard(QWidget* parent, TWdDictionary& dictionary, TWdDocumentWriterSettings& settings,
                        TPlSettingsStore* store = nullptr, TLingDataModule* module = nullptr);
    template <class T> T* Page(TAppWebPage page) const { return static_cast<T*>(this->page(int(page))); }
    /// While the export runs, Cancel (and Escape, and closing) stops it instead of closing the wizard.
    void reject() override;

private:
    TAppWizardLanguageScope FLanguageScope;
};

/// Shows the Export to Web Page wizard over `parent`; true when a site was written.
bool RunExportToWebWizard(QWidget* parent, TWdDictionary& dictionary, TWdDocumentWriterSettings& settings,
                          TPlSettingsStore* store = nullptr, TLingDataModule* module = nullptr);
