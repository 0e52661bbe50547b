#pragma once

#include "render/dictDocumentWriterSettingsTypesU.h"

#include <QWizardPage>
#include <span>
#include <utility>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;
class QProgressBar;
class TLingDataModule;
class TWdDictionary;
class TWdDocumentWriterSettings;
class TWdExportThread;
class TWdProgress;

/// What every page of the export wizard works on: the window's settings, changed in place.
class TAppExportSettingsPage : public QWizardPage {
    Q_OBJECT

public:
    TAppExportSettingsPage(TWdDocumentWriterSettings& settings, TWdDictionary& dictionary,
                           const QString& title, const QString& subTitle);

protected:
    TWdDocumentWriterSettings& FSettings;
    TWdDictionary& FDictionary;
};

/// Alphabetical, classified (only with categories) or the index of one gloss language.
class TAppExportTypePage : public TAppExportSettingsPage {
    Q_OBJECT

public:
    TAppExportTypePage(TWdDocumentWriterSettings& settings, TWdDictionary& dictionary);
    void initializePage() override;
    bool validatePage() override;

    QButtonGroup* Kinds() const { return FKinds; }
    QComboBox* IndexLanguages() const { return FIndexLanguages; }

private:
    QButtonGroup* FKinds;
    QComboBox* FIndexLanguages;
    int FRememberedMode = 0;
};

/// The field types and gloss languages written for each entry.
class TAppExportFieldsPage : public TAppExportSettingsPage {
    Q_OBJECT

public:
    TAppExportFieldsPage(TWdDocumentWriterSettings& settings, TWdDictionary& dictionary);
    void initializePage() override;
    bool validatePage() override;

    /// One top-level item per field type (its type in Qt::UserRole), with the used labels as children.
    QTreeWidget* Fields() const { return FFields; }
    QListWidget* Languages() const { return FLanguages; }
    /// The language of the field captions; the lexicon's interface language unless set.
    void SetCaptionLanguage(const QString& code) { FCaptionLanguage = code; }

private:
    /// A parent's check mark enables or disables its labels; the labels keep their own marks.
    void ParentChanged(QTreeWidgetItem* item);

    QTreeWidget* FFields;
    QListWidget* FLanguages;
    QString FCaptionLanguage;
};

/// Which pictures go into the document, and how wide.
class TAppExportPicturesPage : public TAppExportSettingsPage {
    Q_OBJECT

public:
    TAppExportPicturesPage(TWdDocumentWriterSettings& settings, TWdDictionary& dictionary);
    void initializePage() override;
    bool validatePage() override;

    QComboBox* Choice() const { return FChoice; }
    QLineEdit* Text() const { return FText; }

private:
    void UpdateEnabled();

    QComboBox* FChoice;
    QLineEdit* FText;
    std::vector<QCheckBox*> FTypes;
    QDoubleSpinBox* FWidth;
    QComboBox* FWidthMode;
    QComboBox* FPosition;
};

/// Paper, margins, columns and colour.
class TAppExportPageSettingsPage : public TAppExportSettingsPage {
    Q_OBJECT

public:
    TAppExportPageSettingsPage(TWdDocumentWriterSettings& settings, TWdDictionary& dictionary);
    void initializePage() override;
    bool validatePage() override;

    QSpinBox* Columns() const { return FColumns; }

private:
    QComboBox* FPaper;
    QDoubleSpinBox* FMargins[5];
    QCheckBox* FMirror;
    QSpinBox* FColumns;
    QCheckBox* FLineBetween;
    QComboBox* FColour;
};

/// Spacing, indents and alignment of the entry paragraphs.
class TAppExportParagraphPage : public TAppExportSettingsPage {
    Q_OBJECT

public:
    TAppExportParagraphPage(TWdDocumentWriterSettings& settings, TWdDictionary& dictionary);
    void initializePage() override;
    bool validatePage() override;

private:
    QSpinBox* FBefore;
    QSpinBox* FAfter;
    QDoubleSpinBox* FHanging;
    QDoubleSpinBox* FSubEntry;
    QCheckBox* FKeepTogether;
    QComboBox* FSpacing;
    QSpinBox* FExactly;
    QComboBox* FAlignment;
};

/// The document's name and folder. Only RTF can be written for now.
class TAppExportDocumentNamePage : public TAppExportSettingsPage {
    Q_OBJECT

public:
    TAppExportDocumentNamePage(TWdDocumentWriterSettings& settings, TWdDictionary& dictionary);
    void initializePage() override;
    bool isComplete() const override;
    bool validatePage() override;

    QLineEdit* Name() const { return FName; }
    /// The folder the document goes to; the tests point it somewhere of their own.
    void SetFolder(const QString& folder);

private:
    void Browse();

    QLineEdit* FName;
    QLabel* FFolder;
    QComboBox* FType;
};

/// The first page of an export wizard: its title and the introduction, then "Click Next to continue.".
QWizardPage* MakeExportWelcomePage(const QString& title, const QString& introduction);
/// The Export Fields page, its captions in English while `module` has translation switched off.
TAppExportFieldsPage* MakeExportFieldsPage(TWdDocumentWriterSettings& settings, TWdDictionary& dictionary,
                                           const TLingDataModule* module);
/// Keeps the window answering while a started export runs, showing its caption and position; returns once
/// the thread has ended (a writer ends it also when it fails, so this always returns).
void WaitForExportThread(TWdExportThread& thread, const TWdProgress& progress, QLabel* caption,
                         QProgressBar* bar);

/// The picture types the Pictures pages offer, in their order: extension and type.
std::span<const std::pair<const char16_t*, TWdImageType>> ExportPictureTypes();
/// Lays out an export page's ready text, progress bar (hidden until the export runs) and caption.
void LayOutExportRunPage(QWizardPage* page, QLabel* ready, QProgressBar* bar, QLabel* caption);
