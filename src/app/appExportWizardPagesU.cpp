/*
 * Holds the pages on which the user chooses how a lexicon is exported to a document, plus helpers
 * that the web wizard shares. The pages work on one settings object by reference: initializePage
 * loads the controls from it and validatePage writes them back, so later pages see what earlier
 * ones decided. The type page sets the display mode that the fields page consults, and the fields
 * page hands its check marks to ApplyExportFieldTree. The helpers at the end build common pages,
 * offer the picture types and keep the window responsive while a worker thread exports.
 */
#include "appExportWizardPagesU.h"

#include "appDataModuleU.h"
#include "appExportFieldTreeU.h"
#include "base/dictProgressU.h"
#include "core/dictCategoryU.h"
#include "core/dictFieldTypesU.h"
#include "core/dictIndexesU.h"
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "export/dictExportThreadsU.h"
#include "render/dictDocumentWriterSettingsU.h"
#include "text/dictWritingSystemU.h"
#include "text/dictWritingSystemsU.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QThread>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
QDoubleSpinBox* CentimetreBox(double max) {
    // The box rounds to two decimals and clamps to 0..max, so a stored 1.234 shows as 1.23 and is
    // saved as 1.23 when the page is left with Next.
    auto* box = new QDoubleSpinBox;
    box->setRange(0.0, max);
    box->setDecimals(2);
    box->setSingleStep(0.1);
    box->setSuffix(u" cm"_s);
    return box;
}

// The picture types offered, in the order the page lists them.
constexpr std::pair<const char16_t*, TWdImageType> kPictureTypes[] = {
    {u".jpg", TWdImageType::imgJpg}, {u".gif", TWdImageType::imgGif},  {u".png", TWdImageType::imgPng},
    {u".bmp", TWdImageType::imgBmp}, {u".pcx", TWdImageType::imgPcx},  {u".wmf", TWdImageType::imgWmf},
    {u".emf", TWdImageType::imgEmf}, {u".tiff", TWdImageType::imgTiff}};

QListWidgetItem* CheckItem(QListWidget* list, const QString& text, bool checked) {
    auto* item = new QListWidgetItem(text, list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return item;
}
} // namespace

// Keeps references, not copies, so the settings and the dictionary must outlive the page.
TAppExportSettingsPage::TAppExportSettingsPage(TWdDocumentWriterSettings& settings, TWdDictionary& dictionary,
                                               const QString& title, const QString& subTitle)
    : FSettings(settings), FDictionary(dictionary) {
    setTitle(title);
    setSubTitle(subTitle);
}

TAppExportTypePage::TAppExportTypePage(TWdDocumentWriterSettings& settings, TWdDictionary& dictionary)
    : TAppExportSettingsPage(settings, dictionary, tr("Export Type"),
                             tr("Specify the type of document to create")),
      FKinds(new QButtonGroup(this)), FIndexLanguages(new QComboBox) {
    auto* layout = new QVBoxLayout(this);
    const QString labels[] = {tr("Alphabetical Dictionary of lexical entries"),
                              tr("Classified Dictionary of lexical entries (based on categories)"),
                              tr("Index table based on a gloss language")};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QRadioButton(labels[i]);
        // The ids 0, 1 and 2 index the modes table in validatePage and are the numbers the other
        // methods test for.
        FKinds->addButton(button, i);
        layout->addWidget(button);
    }
    layout->addWidget(FIndexLanguages);
    layout->addStretch();
    // idToggled fires for the button going off as well as for the one coming on, so the handler
    // asks checkedId for the result.
    connect(FKinds, &QButtonGroup::idToggled, this,
            [this] { FIndexLanguages->setEnabled(FKinds->checkedId() == 2); });
    // An emptied file name makes validatePage build a new one, so a name made for one index
    // language isn't kept for another.
    connect(FIndexLanguages, &QComboBox::currentIndexChanged, this,
            [this] { FSettings.SetExportFileName(QString()); });
}

void TAppExportTypePage::initializePage() {
    // The mode on entry; validatePage compares against it after overwriting the one in the
    // settings.
    FRememberedMode = static_cast<int>(FSettings.DisplayMode());
    // Refilling the list changes its current row, and without the blocker that signal would erase
    // the export file name.
    const QSignalBlocker blocker(FIndexLanguages);
    FIndexLanguages->clear();
    const TWdIndexes& indexes = FDictionary.Indexes();
    // A row carries its position in Indexes(), as skipped indexes make the two numbers differ: if
    // index 0 is not a language index but 1 and 2 are, rows 0 and 1 carry 1 and 2.
    for (int i = 0; i < indexes.Count(); ++i)
        if (indexes.Items(i)->IndexType() == TWdIndexType::idxLanguage && indexes.Items(i)->Language())
            FIndexLanguages->addItem(indexes.Items(i)->Language()->GetOutputName(), i);
    const bool hasCategories = FDictionary.Categories().Count() > 0;
    FKinds->button(1)->setEnabled(hasCategories);
    FKinds->button(2)->setEnabled(FIndexLanguages->count() > 0);
    // A stored mode that this lexicon can't offer, such as an index without index languages, falls
    // back to the alphabetical dictionary.
    int kind = 0;
    if (FSettings.DisplayMode() == TWdDisplayMode::dmExportToDocClassified && hasCategories)
        kind = 1;
    else if (FSettings.DisplayMode() == TWdDisplayMode::dmExportToDocIndex && FIndexLanguages->count() > 0)
        kind = 2;
    FKinds->button(kind)->setChecked(true);
    // Set by hand because idToggled stays silent when the button was checked already.
    FIndexLanguages->setEnabled(kind == 2);
}

bool TAppExportTypePage::validatePage() {
    // Emptied whatever the kind; the fields page fills it again, except for an index export.
    FSettings.Languages().Clear();
    const int kind = FKinds->checkedId();
    static const TWdDisplayMode modes[] = {TWdDisplayMode::dmExportToDocLexicon,
                                           TWdDisplayMode::dmExportToDocClassified,
                                           TWdDisplayMode::dmExportToDocIndex};
    // checkedId gives -1 when nothing is checked; the clamp turns that into 0, the alphabetical
    // dictionary.
    FSettings.SetDisplayMode(modes[std::clamp(kind, 0, 2)]);
    // Replaces any column count stored before, so passing through this page again resets a count
    // chosen on the page settings page.
    FSettings.PageSettings().SetNumColumns(kind == 2 ? 3 : 2);
    if (kind == 2) {
        const int index = FIndexLanguages->currentData().toInt();
        FSettings.SetIndexLanguage(FDictionary.Indexes().Items(index)->Language());
    }
    // An existing file name survives only if the mode is the one found on entry and no change of
    // index language has cleared the name.
    if (static_cast<int>(FSettings.DisplayMode()) != FRememberedMode || FSettings.ExportFileName().isEmpty())
        FSettings.InitialiseExportFilename(FDictionary.Language(), FDictionary.InterfaceLanguage());
    return true;
}

TAppExportFieldsPage::TAppExportFieldsPage(TWdDocumentWriterSettings& settings, TWdDictionary& dictionary)
    : TAppExportSettingsPage(settings, dictionary, tr("Export Fields"),
                             tr("Choose which fields you want to export for each entry")),
      FFields(new QTreeWidget), FLanguages(new QListWidget) {
    FFields->setHeaderHidden(true);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(FFields);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(tr("Gloss languages:")));
    right->addWidget(FLanguages);
    layout->addLayout(right);
    // Enabling or disabling children also emits itemChanged, for items that have a parent;
    // skipping those keeps the handler from reacting to ParentChanged's own work.
    connect(FFields, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
        if (!item->parent())
            ParentChanged(item);
    });
}

namespace {
QTreeWidgetItem* CheckTreeItem(const QString& text, bool checked) {
    // The item has no parent yet; the caller must add it to the tree or to another item, which
    // then owns it.
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    // Navy like the lists of the window; the selection's own colours still show a chosen row.
    item->setForeground(0, QColor(0x00, 0x00, 0x80));
    return item;
}
} // namespace

// Children are disabled but not unchecked, so their marks come back into use when the parent is
// checked again. On saving, an unchecked parent outweighs them.
void TAppExportFieldsPage::ParentChanged(QTreeWidgetItem* item) {
    const bool checked = item->checkState(0) == Qt::Checked;
    for (int i = 0; i < item->childCount(); ++i)
        item->child(i)->setDisabled(!checked);
}

void TAppExportFieldsPage::initializePage() {
    // Keeps the handler quiet while the tree is filled, which is why ParentChanged is called
    // directly for each top item below.
    const QSignalBlocker blocker(FFields);
    FFields->clear();
    for (const TAppExportFieldItem& field : BuildExportFieldTree(
             FDictionary, FSettings,
             FCaptionLanguage.isEmpty() ? FDictionary.InterfaceLanguage() : FCaptionLanguage)) {
        QTreeWidgetItem* parent = CheckTreeItem(field.Caption, field.Checked);
        // The user role holds the field type on a top item and the raw label on a child.
        // validatePage reads these, since a shown caption need not equal the label it stands for.
        parent->setData(0, Qt::UserRole, int(field.Type));
        for (const TAppExportFieldChild& child : field.Children) {
            QTreeWidgetItem* item = CheckTreeItem(child.Caption, child.Checked);
            item->setData(0, Qt::UserRole, child.Label);
            parent->addChild(item);
        }
        FFields->addTopLevelItem(parent);
        ParentChanged(parent);
    }
    FFields->expandAll();
    if (FLanguages->count() > 0)
        return; // the user's choice of languages stays while the wizard runs
    const TWdWritingSystems& systems = FDictionary.WritingSystems();
    bool anyChecked = false;
    // Starts at 1, so writing system 0 isn't offered. Row and system index therefore differ by
    // one, and each row stores its index: row 0 holds system 1.
    for (int i = 1; i < systems.Count(); ++i) {
        const bool gloss = systems.Item(i)->GetIsGlossLanguage();
        anyChecked = anyChecked || gloss;
        CheckItem(FLanguages, u" "_s + systems.Item(i)->GetOutputName(), gloss)->setData(Qt::UserRole, i);
    }
    // With no gloss language marked in the lexicon, the first row is checked so that the list
    // doesn't start without a choice.
    if (!anyChecked && FLanguages->count() > 0)
        FLanguages->item(0)->setCheckState(Qt::Checked);
}

bool TAppExportFieldsPage::validatePage() {
    // An index export takes its language from the type page, so the check marks in the language
    // list are ignored for it.
    if (FSettings.DisplayMode() != TWdDisplayMode::dmExportToDocIndex) {
        FSettings.Languages().Clear();
        for (int i = 0; i < FLanguages->count(); ++i)
            if (FLanguages->item(i)->checkState() == Qt::Checked)
                FSettings.Languages().Add(
                    FDictionary.WritingSystems().Item(FLanguages->item(i)->data(Qt::UserRole).toInt()));
    }
    // Captions are left empty, as ApplyExportFieldTree reads only types, labels and check marks.
    // Unchecked fields must be in the tree too, because that is how they get taken out of the
    // stored set.
    TAppExportFieldTree tree;
    for (int i = 0; i < FFields->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* parent = FFields->topLevelItem(i);
        TAppExportFieldItem field;
        field.Type = static_cast<TWdFieldType>(parent->data(0, Qt::UserRole).toInt());
        field.Checked = parent->checkState(0) == Qt::Checked;
        for (int j = 0; j < parent->childCount(); ++j)
            field.Children.push_back({parent->child(j)->data(0, Qt::UserRole).toString(), QString(),
                                      parent->child(j)->checkState(0) == Qt::Checked});
        tree.push_back(std::move(field));
    }
    ApplyExportFieldTree(tree, FSettings);
    return true;
}

TAppExportPicturesPage::TAppExportPicturesPage(TWdDocumentWriterSettings& settings, TWdDictionary& dictionary)
    : TAppExportSettingsPage(settings, dictionary, tr("Pictures"),
                             tr("Choose whether or not to include pictures in the document")),
      FChoice(new QComboBox), FText(new QLineEdit), FWidth(CentimetreBox(50.0)), FWidthMode(new QComboBox),
      FPosition(new QComboBox) {
    // The row number is the TWdImageChoice value in both directions, so the rows must keep the
    // enum's order; the width mode and position lists below work the same way.
    FChoice->addItems({tr("None: do not include any pictures"), tr("All pictures"),
                       tr("Include only those whose database field contains the following text:"),
                       tr("Omit those whose database field contains the following text:")});
    auto* layout = new QFormLayout(this);
    layout->addRow(FChoice);
    layout->addRow(FText);
    auto* types = new QHBoxLayout;
    for (const auto& [extension, type] : kPictureTypes) {
        // Box i stands for kPictureTypes[i]; loading and saving match them by index.
        FTypes.push_back(new QCheckBox(QString::fromUtf16(extension)));
        types->addWidget(FTypes.back());
    }
    layout->addRow(types);
    layout->addRow(tr("Width:"), FWidth);
    FWidthMode->addItems({tr("Use this width for all pictures"),
                          tr("Use this width if a width was not specified in the database")});
    layout->addRow(FWidthMode);
    FPosition->addItems({tr("Before entry"), tr("After entry"), tr("Before sense"), tr("After sense")});
    layout->addRow(tr("Position:"), FPosition);
    connect(FChoice, &QComboBox::currentIndexChanged, this, [this] { UpdateEnabled(); });
}

void TAppExportPicturesPage::initializePage() {
    FChoice->setCurrentIndex(static_cast<int>(FSettings.ImageChoice()));
    FText->setText(FSettings.ImageChoiceText());
    FWidth->setValue(FSettings.ImageWidthDefault());
    for (size_t i = 0; i < FTypes.size(); ++i)
        FTypes[i]->setChecked(FSettings.ImagesToInclude().Contains(kPictureTypes[i].second));
    FWidthMode->setCurrentIndex(static_cast<int>(FSettings.ImageWidthMode()));
    FPosition->setCurrentIndex(static_cast<int>(FSettings.ImagePosition()));
    // Needed besides the signal handler: setCurrentIndex emits nothing when the stored choice is
    // the row already selected, as with a stored 0 on first entry.
    UpdateEnabled();
}

void TAppExportPicturesPage::UpdateEnabled() {
    const bool any = FChoice->currentIndex() != 0;
    FText->setEnabled(FChoice->currentIndex() >= 2);
    FWidth->setEnabled(any);
    FWidthMode->setEnabled(any);
    for (QCheckBox* type : FTypes)
        type->setEnabled(any);
}

bool TAppExportPicturesPage::validatePage() {
    const auto choice = static_cast<TWdImageChoice>(FChoice->currentIndex());
    FSettings.SetImageChoice(choice);
    // Under None or All an empty text is stored, so an old filter doesn't come back on the next
    // visit to the page.
    const bool withText =
        choice == TWdImageChoice::imcIncludeMatchingText || choice == TWdImageChoice::imcOmitMatchingText;
    FSettings.SetImageChoiceText(withText ? FText->text() : QString());
    FSettings.SetImageWidthDefault(FWidth->value());
    // Starts from the stored set and changes only the types that have a box, so any other stored
    // type is kept. The web wizard's pictures page rebuilds the set instead.
    TWdImageTypes types = FSettings.ImagesToInclude();
    for (size_t i = 0; i < FTypes.size(); ++i) {
        if (FTypes[i]->isChecked())
            types.Include(kPictureTypes[i].second);
        else
            types.Exclude(kPictureTypes[i].second);
    }
    FSettings.SetImagesToInclude(types);
    FSettings.SetImageWidthMode(static_cast<TWdImageWidthMode>(FWidthMode->currentIndex()));
    FSettings.SetImagePosition(static_cast<TWdImagePosition>(FPosition->currentIndex()));
    return true;
}

TAppExportPageSettingsPage::TAppExportPageSettingsPage(TWdDocumentWriterSettings& settings,
                                                       TWdDictionary& dictionary)
    : TAppExportSettingsPage(settings, dictionary, tr("Page Settings"),
                             tr("Choose page size, margins and colour settings")),
      FPaper(new QComboBox), FMirror(new QCheckBox(tr("&Mirror Margins"))), FColumns(new QSpinBox),
      FLineBetween(new QCheckBox(tr("Lines between columns"))), FColour(new QComboBox) {
    // The paper constant travels as item data, so loading and saving don't depend on the row
    // order, except that row 0 is the fallback for an unlisted size.
    FPaper->addItem(tr("A4 (210 x 297 mm)"), TMzPageSettings::kPaperA4);
    FPaper->addItem(tr("Letter (8.5 x 11 in.)"), TMzPageSettings::kPaperLetter);
    FPaper->addItem(tr("A5 (148 x 210 mm)"), TMzPageSettings::kPaperA5);
    FPaper->addItem(tr("B5 (182 x 257 mm)"), TMzPageSettings::kPaperB5);
    FColumns->setRange(1, 10);
    FColour->addItems({tr("Colour"), tr("Monochrome")});
    auto* layout = new QFormLayout(this);
    layout->addRow(tr("Paper size:"), FPaper);
    const QString names[] = {tr("Top:"), tr("Left:"), tr("Bottom:"), tr("Right:"), tr("Gutter:")};
    // The order top, left, bottom, right, gutter is repeated in initializePage and validatePage;
    // all three must change together.
    for (int i = 0; i < 5; ++i) {
        FMargins[i] = CentimetreBox(20.0);
        layout->addRow(names[i], FMargins[i]);
    }
    layout->addRow(FMirror);
    layout->addRow(tr("Columns:"), FColumns);
    layout->addRow(FLineBetween);
    layout->addRow(tr("Print in:"), FColour);
}

void TAppExportPageSettingsPage::initializePage() {
    const TMzPageSettings& page = FSettings.PageSettings();
    const int paper = FPaper->findData(page.PaperSize());
    // A paper size not in the list shows as A4, and leaving the page with Next then stores A4.
    FPaper->setCurrentIndex(paper < 0 ? 0 : paper);
    const double margins[] = {page.MarginTop(), page.MarginLeft(), page.MarginBottom(), page.MarginRight(),
                              page.GutterMargin()};
    for (int i = 0; i < 5; ++i)
        FMargins[i]->setValue(margins[i]);
    FMirror->setChecked(page.MirrorMargins());
    // Clamped as unsigned before the cast, so a huge count can't turn negative: 0 becomes 1 and 12
    // becomes 10.
    FColumns->setValue(static_cast<int>(std::clamp<quint32>(page.NumColumns(), 1, 10)));
    FLineBetween->setChecked(page.IsLineBetweenColumns());
    FColour->setCurrentIndex(FSettings.IsExportInColour() ? 0 : 1);
}

bool TAppExportPageSettingsPage::validatePage() {
    TMzPageSettings& page = FSettings.PageSettings();
    page.SetPaperSize(FPaper->currentData().toInt());
    page.SetMarginTop(FMargins[0]->value());
    page.SetMarginLeft(FMargins[1]->value());
    page.SetMarginBottom(FMargins[2]->value());
    page.SetMarginRight(FMargins[3]->value());
    page.SetGutterMargin(FMargins[4]->value());
    page.SetMirrorMargins(FMirror->isChecked());
    page.SetNumColumns(static_cast<quint32>(FColumns->value()));
    page.SetIsLineBetweenColumns(FLineBetween->isChecked());
    FSettings.SetIsExportInColour(FColour->currentIndex() == 0);
    return true;
}

TAppExportParagraphPage::TAppExportParagraphPage(TWdDocumentWriterSettings& settings,
                                                 TWdDictionary& dictionary)
    : TAppExportSettingsPage(settings, dictionary, tr("Paragraph Settings"),
                             tr("Choose how to align and space the paragraphs")),
      FBefore(new QSpinBox), FAfter(new QSpinBox), FHanging(CentimetreBox(10.0)),
      FSubEntry(CentimetreBox(10.0)), FKeepTogether(new QCheckBox(tr("Keep paragraph lines together"))),
      FSpacing(new QComboBox), FExactly(new QSpinBox), FAlignment(new QComboBox) {
    for (QSpinBox* points : {FBefore, FAfter, FExactly}) {
        points->setRange(0, 200);
        points->setSuffix(u" pt"_s);
    }
    // Overrides the shared range for this box alone, since an exact line height of 0 pt would
    // leave the text no room; a stored 0 shows as 1.
    FExactly->setMinimum(1);
    // Row numbers are cast to TMzLineSpacingType, so the order must match the enum. The two
    // alignment rows are instead mapped by hand when loading and saving.
    FSpacing->addItems({tr("Single"), tr("Double"), tr("Exactly")});
    FAlignment->addItems({tr("Left"), tr("Justified")});
    auto* layout = new QFormLayout(this);
    layout->addRow(tr("Before paragraph:"), FBefore);
    layout->addRow(tr("After paragraph:"), FAfter);
    layout->addRow(tr("Hanging indent:"), FHanging);
    layout->addRow(tr("Sub-entry indent:"), FSubEntry);
    layout->addRow(FKeepTogether);
    layout->addRow(tr("Line spacing:"), FSpacing);
    layout->addRow(QString(), FExactly);
    layout->addRow(tr("Alignment:"), FAlignment);
    connect(FSpacing, &QComboBox::currentIndexChanged, this,
            [this](int index) { FExactly->setEnabled(index == int(TMzLineSpacingType::lsExactly)); });
}

void TAppExportParagraphPage::initializePage() {
    FBefore->setValue(FSettings.BeforeParagraphPts());
    FAfter->setValue(FSettings.AfterParagraphPts());
    FHanging->setValue(FSettings.HangingIndent());
    FSubEntry->setValue(FSettings.SubEntryIndent());
    FKeepTogether->setChecked(FSettings.KeepLinesTogether());
    FSpacing->setCurrentIndex(static_cast<int>(FSettings.LineSpacingType()));
    FExactly->setValue(FSettings.LineSpacingPts());
    // Set directly because the combo box sends no signal when its row stays the same.
    FExactly->setEnabled(FSettings.LineSpacingType() == TMzLineSpacingType::lsExactly);
    // Anything but justified shows as Left, and Next then stores left.
    FAlignment->setCurrentIndex(FSettings.TextAlignment() == TMzTextAlignment::txJustified ? 1 : 0);
}

bool TAppExportParagraphPage::validatePage() {
    FSettings.SetBeforeParagraphPts(FBefore->value());
    FSettings.SetAfterParagraphPts(FAfter->value());
    FSettings.SetHangingIndent(FHanging->value());
    FSettings.SetSubEntryIndent(FSubEntry->value());
    FSettings.SetKeepLinesTogether(FKeepTogether->isChecked());
    const auto spacing = static_cast<TMzLineSpacingType>(FSpacing->currentIndex());
    FSettings.SetLineSpacingType(spacing);
    // The points only mean something with exact spacing, so other choices leave the stored value alone.
    if (spacing == TMzLineSpacingType::lsExactly)
        FSettings.SetLineSpacingPts(FExactly->value());
    FSettings.SetTextAlignment(FAlignment->currentIndex() == 1 ? TMzTextAlignment::txJustified
                                                               : TMzTextAlignment::txLeft);
    return true;
}

TAppExportDocumentNamePage::TAppExportDocumentNamePage(TWdDocumentWriterSettings& settings,
                                                       TWdDictionary& dictionary)
    : TAppExportSettingsPage(settings, dictionary, tr("Document Name"),
                             tr("Select where to create the document")),
      FName(new QLineEdit), FFolder(new QLabel), FType(new QComboBox) {
    FType->addItem(tr("Rich Text Document") + u" (.rtf)"_s);
    auto* browse = new QPushButton(tr("&Browse..."));
    auto* layout = new QFormLayout(this);
    layout->addRow(tr("Name:"), FName);
    layout->addRow(tr("Folder:"), FFolder);
    layout->addRow(tr("Type:"), FType);
    layout->addRow(new QLabel(tr("Word and OpenOffice.org documents will follow in a later version.")));
    layout->addRow(browse);
    connect(FName, &QLineEdit::textChanged, this, &QWizardPage::completeChanged);
    connect(browse, &QPushButton::clicked, this, [this] { Browse(); });
}

void TAppExportDocumentNamePage::initializePage() {
    // Only RTF can be written yet, whatever was chosen before.
    FSettings.SetDocumentType(TWdDocType::dtRTF);
    FType->setCurrentIndex(0);
    const QFileInfo file(FSettings.ExportFileName());
    QString name = file.fileName();
    // Any other extension is replaced: my.lexicon.doc becomes my.lexicon.rtf, since
    // completeBaseName drops only the last part. A name ending in .RTF stays as it is.
    if (!name.isEmpty() && file.suffix().compare(u"rtf"_s, Qt::CaseInsensitive) != 0)
        name = file.completeBaseName() + u".rtf"_s;
    FName->setText(name);
    // The folder comes from the stored export directory, not from the path in the export file
    // name, of which only the last part was used above.
    SetFolder(FSettings.DocExportDir());
}

void TAppExportDocumentNamePage::SetFolder(const QString& folder) {
    // Changes the label only. Browse stores the folder itself, and validatePage reads it back from
    // this label.
    FFolder->setText(QDir::toNativeSeparators(folder));
}

bool TAppExportDocumentNamePage::isComplete() const {
    return !FName->text().trimmed().isEmpty();
}

void TAppExportDocumentNamePage::Browse() {
    const QString chosen = QFileDialog::getSaveFileName(this, tr("Document Name"), FSettings.DocExportDir(),
                                                        tr("Rich Text Document") + u" (*.rtf *.RTF)"_s);
    // An empty result means the dialog was cancelled; name, folder and settings stay as they were.
    if (chosen.isEmpty())
        return;
    const QFileInfo file(chosen);
    const QString name = file.completeBaseName() + u".rtf"_s;
    // Folder and file name are stored at once, so they remain even if the wizard is cancelled
    // later.
    FSettings.SetDocExportDir(file.absolutePath());
    FSettings.SetExportFileName(TWdDocumentWriterSettings::JoinPath(file.absolutePath(), name));
    FName->setText(name);
    SetFolder(file.absolutePath());
}

bool TAppExportDocumentNamePage::validatePage() {
    const QString folder = QDir::fromNativeSeparators(FFolder->text());
    // Joins the shown folder and the edited name, replacing the full name Browse stored, because
    // the user may have typed over it since.
    FSettings.SetExportFileName(QDir(folder).filePath(FName->text().trimmed()));
    FSettings.SetDocumentType(TWdDocType::dtRTF);
    return true;
}

QWizardPage* MakeExportWelcomePage(const QString& title, const QString& introduction) {
    // Created without a parent; the wizard that adds it with setPage takes it over.
    auto* welcome = new QWizardPage;
    welcome->setTitle(title);
    // A free function has no tr() of its own, so the text is looked up in the QWizardPage context.
    auto* intro = new QLabel(introduction + u"\n\n"_s + QWizardPage::tr("Click Next to continue."));
    intro->setWordWrap(true);
    (new QVBoxLayout(welcome))->addWidget(intro);
    return welcome;
}

TAppExportFieldsPage* MakeExportFieldsPage(TWdDocumentWriterSettings& settings, TWdDictionary& dictionary,
                                           const TLingDataModule* module) {
    auto* fields = new TAppExportFieldsPage(settings, dictionary);
    // Without a module the caption language is left alone, and the page falls back to the
    // dictionary's interface language when none is set.
    if (module && !module->TranslationEnabled())
        fields->SetCaptionLanguage(u"en"_s);
    return fields;
}

void WaitForExportThread(TWdExportThread& thread, const TWdProgress& progress, QLabel* caption,
                         QProgressBar* bar) {
    // Runs on the window's thread. processEvents keeps the window painting and lets a Cancel click
    // reach the wizard, so callers must expect their own methods to be called during this loop.
    while (!thread.Finished()) {
        const TWdProgress::TSnapshot now = progress.Snapshot();
        caption->setText(now.Caption);
        bar->setValue(now.Position);
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        // processEvents returns early when no events are waiting, so the short sleep keeps the
        // loop from spinning; the second check skips it once the thread is done.
        if (!thread.Finished())
            QThread::msleep(20);
    }
    // The join lets callers destroy the writer and progress they lent to the thread as soon as
    // this returns.
    thread.WaitFor();
}

std::span<const std::pair<const char16_t*, TWdImageType>> ExportPictureTypes() {
    // A view of a constant table that lives as long as the program, so the span stays valid
    // wherever it is kept. The web pictures page ties its check boxes to this order.
    return kPictureTypes;
}

void LayOutExportRunPage(QWizardPage* page, QLabel* ready, QProgressBar* bar, QLabel* caption) {
    // Progress positions are shown on a scale of 0 to 100. The bar stays hidden until the run page
    // shows it at the start of an export.
    bar->setRange(0, 100);
    bar->hide();
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(ready);
    layout->addWidget(bar);
    layout->addWidget(caption);
    layout->addStretch();
}
