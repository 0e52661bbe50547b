/*
 * Builds and drives the browsing half of the main window: the tabs of lists on the left, the page
 * on the right and the status bar. Choosing a row leads through a selection handler to ShowItem,
 * ShowCategoryItem or the navigator, and then to ShowPage. FillLists binds the models to an opened
 * lexicon and ClearDictionaryDisplay unbinds them. Both work under FFillingLists, the flag that
 * keeps selection and tab handlers from reacting to changes made by the program itself. Index tabs
 * are created anew for each lexicon, whereas the other pages are made once and only added to or
 * taken from the tab widget.
 */
#include "appDataModuleU.h"
#include "appInterfaceFontsU.h"
#include "appListCategoryModelU.h"
#include "appListIndexModelU.h"
#include "appListLexiconModelU.h"
#include "appListRolesU.h"
#include "appListSearchModelU.h"
#include "appListTextsU.h"
#include "appLogoU.h"
#include "core/dictCategoryU.h"
#include "core/dictEntryU.h"
#include "core/dictIndexesU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "export/dictMainPagesU.h"
#include "frmMainU.h"
#include "render/dictPageNavigatorU.h"
#include "text/dictWritingSystemU.h"
#include "text/dictWritingSystemsU.h"
#include "widgets/wgtBrowserTabsU.h"
#include "widgets/wgtLetterButtonsU.h"
#include "widgets/wgtListDelegateU.h"
#include "widgets/wgtPageViewU.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
constexpr int LookupMaxLength = 60;

QLineEdit* NewLookupBox(QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setMaxLength(LookupMaxLength);
    box->setClearButtonEnabled(true);
    return box;
}

// The parts that only one view class has are chosen at compile time, so a new view type gets the
// common settings alone.
template <class TView> TView* NewListView(QWidget* parent) {
    auto* view = new TView(parent);
    // A list of a hundred thousand rows of one font is laid out from one row's size.
    if constexpr (std::is_same_v<TView, QListView>)
        view->setUniformItemSizes(true);
    (new TWgListDelegate(view))->Attach(view);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    if constexpr (std::is_same_v<TView, QTreeView>)
        view->setHeaderHidden(true);
    return view;
}

/// A name as the lexicon keeps it, for plain text: the entity forms of angle brackets that names carry for
/// the pages turned back into the brackets.
QString PlainName(QString name) {
    return name.replace(u"&lt;"_s, u"<"_s).replace(u"&gt;"_s, u">"_s);
}

// Stacks the widgets from top to bottom. The layout makes them children of the page, so deleting
// the page deletes them too.
QWidget* NewPage(QWidget* parent, std::initializer_list<QWidget*> widgets) {
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    // Until it is a tab, it must not show over the tabs.
    page->hide();
    return page;
}
} // namespace

// Runs before any lexicon is bound: widgets, models and connections are made here, while contents,
// fonts and captions come later from FillLists and ApplyTabCaptions.
QWidget* TfrmMain::CreateBrowsePanel() {
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    FLeftPanel = new QWidget(splitter);
    auto* leftLayout = new QHBoxLayout(FLeftPanel);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    FLeftTabs = new QTabWidget(FLeftPanel);
    FAlphabet = new TWgLetterButtons(TWgLetterButtons::TLayout::blColumn, FLeftPanel);
    leftLayout->addWidget(FLeftTabs);
    leftLayout->addWidget(FAlphabet);
    connect(FAlphabet, &TWgLetterButtons::Clicked, this, [this](const QString& letter) {
        FNavigator->ShowLetterPage(letter);
        ShowPage();
    });

    FLookupBox = NewLookupBox(this);
    FLexiconInputs = new TWgLetterButtons(TWgLetterButtons::TLayout::blRows, this);
    FLexiconList = NewListView<QListView>(this);
    FLexiconPage = NewPage(FLeftTabs, {FLookupBox, FLexiconInputs, FLexiconList});
    // Captions stay empty here and wherever else a tab is added; ApplyTabCaptions sets them.
    FLeftTabs->addTab(FLexiconPage, QString());
    FCategoryTree = NewListView<QTreeView>(this);
    // Made but not added as a tab, because SetTabVisible inserts it only for a lexicon that calls
    // for it. The Sort from End page is handled in the same way.
    FCategoryPage = NewPage(FLeftTabs, {FCategoryTree});
    CreateSearchPage();
    FFromEndLabel = new QLabel(this);
    FFromEndList = NewListView<QListView>(this);
    FFromEndPage = NewPage(FLeftTabs, {FFromEndLabel, FFromEndList});
    connect(FLeftTabs, &QTabWidget::currentChanged, this, &TfrmMain::LeftTabChanged);

    FLexiconModel = std::make_unique<TAppLexiconListModel>();
    FFromEndModel = std::make_unique<TAppSortFromEndModel>();
    FCategoryModel = std::make_unique<TAppCategoryTreeModel>();
    // The models must be set before the connections below, since setModel gives a view a new
    // selection model and a connection to the earlier one would hear nothing.
    FLexiconList->setModel(FLexiconModel.get());
    FFromEndList->setModel(FFromEndModel.get());
    FCategoryTree->setModel(FCategoryModel.get());
    ConnectRecordList(FLexiconList);
    ConnectRecordList(FFromEndList);
    connect(FCategoryTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) { CategoryNodeChosen(index); });
    // textEdited reports the user's typing but not setText, which is why TypeInTab has to start
    // the lookup itself.
    connect(FLookupBox, &QLineEdit::textEdited, this, [this] { LookUpInLexicon(); });
    connect(FLookupBox, &QLineEdit::returnPressed, this, [this] { LookUpInLexicon(); });
    connect(FLexiconInputs, &TWgLetterButtons::Clicked, FLookupBox, [this](const QString& text) {
        FLookupBox->insert(text);
        LookUpInLexicon();
    });

    auto* right = new QWidget(splitter);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    FTitlePanel = new QLabel(right);
    FTitlePanel->setTextFormat(Qt::RichText);
    FTitlePanel->setContentsMargins(6, 2, 6, 2);
    // Ignoring the label's width hint keeps a long title from forcing the window wider.
    FTitlePanel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    FTabs = new TWgBrowserTabs(right);
    FView = new TWgPageView(right);
    FView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FView, &QWidget::customContextMenuRequested, this, &TfrmMain::ShowPageContextMenu);
    rightLayout->addWidget(FTitlePanel);
    rightLayout->addWidget(FTabs);
    rightLayout->addWidget(FView);
    splitter->addWidget(FLeftPanel);
    splitter->addWidget(right);
    // Index 1 is the page side, which takes the extra width when the window grows. The sizes below
    // act as proportions, 3 to 7, when they do not add up to the actual width.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({300, 700});
    // Hidden until FillLists has something to put in it.
    FLeftPanel->hide();

    // The loop variable is a reference to the pointer, so each new label is stored in the member
    // array.
    for (QLabel*& panel : FStatusPanels) {
        panel = new QLabel(this);
        statusBar()->addWidget(panel);
    }
    FStatusPanels[0]->setMinimumWidth(200);
    // The first panel takes its text literally, while the second accepts markup.
    FStatusPanels[0]->setTextFormat(Qt::PlainText);
    FStatusPanels[1]->setMinimumWidth(200);
    FStatusPanels[1]->setTextFormat(Qt::RichText);
    FStatusPanels[2]->setMinimumWidth(50);
    return splitter;
}

// The view must already have its model, and that model must be a TAppLexiconListModel or derived
// from it, because the cast below is not checked. Rows made current while FFillingLists is set are
// ignored.
void TfrmMain::ConnectRecordList(QListView* view) {
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this, view](const QModelIndex& index) {
                if (!FFillingLists && index.isValid())
                    RecordRowChosen(*static_cast<TAppLexiconListModel*>(view->model()), index.row());
            });
}

void TfrmMain::RecordRowChosen(const TAppLexiconListModel& model, int row) {
    // A row without a record shows nothing.
    if (TWdEntryRecord* record = model.Record(row))
        ShowItem(record, nullptr, true);
}

void TfrmMain::CategoryNodeChosen(const QModelIndex& index) {
    if (FFillingLists || !index.isValid())
        return;
    // A row that stands for a record is treated as such first; only otherwise is it tried as a
    // category.
    if (TWdEntryRecord* record = ListRecord(index))
        ShowItem(record, ListEntry(index), true);
    else if (TWdCategory* category = ListCategory(index))
        ShowCategoryItem(category, true);
}

// A null entry stands for the record's main entry. The Ctrl key counts only together with
// addToHistory, so a call that is not to be recorded never opens a tab because a key happens to be
// down.
void TfrmMain::ShowItem(TWdEntryRecord* record, TWdEntry* entry, bool addToHistory) {
    // Before the entry is looked at: committing frees the sub-entries of the record edited.
    CommitEditor();
    const TWdShownPage& page = FNavigator->Page();
    // The item already on show is only shown again, unless the call asks for a history step.
    if (page.Record == record && page.Entry == (entry ? entry : record->Entry()) && !addToHistory) {
        FNavigator->ShowCurrentItem();
    } else if (addToHistory && QApplication::keyboardModifiers().testFlag(Qt::ControlModifier)) {
        // Ctrl opens the item in a new tab; with Shift as well the new tab is shown.
        FNavigator->OpenInNewTab(record, entry ? entry : record->Entry(),
                                 QApplication::keyboardModifiers().testFlag(Qt::ShiftModifier));
    } else {
        FNavigator->ShowEntry(record, entry ? entry : record->Entry(), addToHistory);
    }
    ShowPage();
}

void TfrmMain::ShowCategoryItem(TWdCategory* category, bool addToHistory) {
    if (addToHistory && QApplication::keyboardModifiers().testFlag(Qt::ControlModifier))
        FNavigator->OpenCategoryInNewTab(category,
                                         QApplication::keyboardModifiers().testFlag(Qt::ShiftModifier));
    else
        FNavigator->ShowCategory(category, addToHistory);
    ShowPage();
}

void TfrmMain::LookUpInLexicon() {
    // Without a current row the second argument is -1. A negative result leaves the selection
    // where it is.
    const int row = FLexiconModel->Find(FLookupBox->text(), FLexiconList->currentIndex().row());
    if (row < 0)
        return;
    const QModelIndex index = FLexiconModel->index(row);
    // Making the row current is what shows the record, through the handler of ConnectRecordList.
    // If the row was current already no signal comes, and the page stays.
    FLexiconList->setCurrentIndex(index);
    FLexiconList->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

// The order counts: the index tabs must exist before the input buttons are filled and the captions
// set, since both walk FIndexTabs.
void TfrmMain::FillLists() {
    QElapsedTimer clock;
    clock.start();
    FFillingLists = true;
    const TWdLexiconConfig& settings = FDictionary->Settings();
    const TWdWritingSystem* vernacular = settings.GetLanguage();
    FLeftPanel->show();
    FLexiconModel->SetLexicon(FDictionary.get());
    // The model stays empty when its tab is not shown.
    FFromEndModel->SetLexicon(ShowsSortFromEndTab(*FDictionary) ? FDictionary.get() : nullptr);
    FCategoryModel->SetLexicon(FDictionary.get());
    ApplyListFonts();
    FLexiconList->setLayoutDirection(vernacular ? vernacular->TextDirection() : Qt::LeftToRight);
    SetTabVisible(FCategoryPage, ShowsCategoryTab(*FDictionary));
    SetTabVisible(FFromEndPage, ShowsSortFromEndTab(*FDictionary));
    CreateIndexTabs();
    FillAlphabetAndInputButtons();
    FSearchModel->Clear();
    FLeftTabs->setCurrentWidget(FLexiconPage);
    ApplyTabCaptions();
    FFillingLists = false;
    // LeftTabChanged was muted during the filling, so the status bar is brought up to date here.
    UpdateStatusBar();
    // Taken before the idle work starts, so the figure covers the filling alone.
    FFillListsNs = clock.nsecsElapsed();
    MakeLookupKeysWhenIdle();
}

void TfrmMain::ClearDictionaryDisplay() {
    // Comes first because it retires the timer of MakeLookupKeysWhenIdle, which works on the
    // models emptied below.
    Q_EMIT ListsCleared();
    FFillingLists = true;
    FLexiconModel->SetLexicon(nullptr);
    FFromEndModel->SetLexicon(nullptr);
    FCategoryModel->SetLexicon(nullptr);
    FSearchModel->Clear();
    // The index tabs must be gone before ApplyTabCaptions runs, because its loop over them uses
    // the lexicon.
    RemoveIndexTabs();
    FAlphabet->Clear();
    FLexiconInputs->Clear();
    FSearchInputs->Clear();
    FLookupBox->clear();
    FSearchBox->clear();
    FLeftTabs->setCurrentWidget(FLexiconPage);
    SetTabVisible(FCategoryPage, false);
    SetTabVisible(FFromEndPage, false);
    FLeftPanel->hide();
    FTitlePanel->clear();
    FFillingLists = false;
    ApplyTabCaptions();
    UpdateStatusBar();
}

// Does nothing when the tab is already as wanted. A tab inserted here has no caption until
// ApplyTabCaptions runs, and a removed page is kept for the next time.
void TfrmMain::SetTabVisible(QWidget* page, bool visible) {
    const int at = FLeftTabs->indexOf(page);
    if (visible && at < 0) {
        // The fixed order: Lexicon, Category, Search, Sort from End, then the index tabs.
        int position = 1;
        // Counts the tabs that are present ahead of this one. With Category absent and Search
        // present, Sort from End goes to 2; with both present, to 3.
        for (QWidget* before : {FCategoryPage, FSearchPage, FFromEndPage}) {
            if (before == page)
                break;
            if (FLeftTabs->indexOf(before) >= 0)
                ++position;
        }
        FLeftTabs->insertTab(position, page, QString());
    } else if (!visible && at >= 0) {
        FLeftTabs->removeTab(at);
    }
}

void TfrmMain::RemoveIndexTabs() {
    // Destroying a tab page changes the current tab; the handlers must not look at the tabs meanwhile.
    const bool wasFilling = std::exchange(FFillingLists, true);
    // Moved out first, so that FIndexTabs is already empty while the pages are being destroyed.
    std::vector<std::unique_ptr<TAppIndexTab>> tabs = std::move(FIndexTabs);
    FIndexTabs.clear();
    tabs.clear();
    // Restores the earlier value, not false, because this also runs in the middle of FillLists.
    FFillingLists = wasFilling;
}

void TfrmMain::CreateIndexTabs() {
    // Clearing first makes a repeated call replace the tabs, not add to them.
    RemoveIndexTabs();
    for (TWdIndexRecords* index : IndexesWithTabs(*FDictionary))
        AddIndexTab(index, index->Language(), IndexTabObjectName(*FDictionary, index->Language()));
}

// A null language gives a tab of the tree alone, its rows in the vernacular's font. With a
// language the tab also gets a lookup box and input buttons, and both tree and box follow that
// language's direction.
void TfrmMain::AddIndexTab(TWdIndexRecords* index, TWdWritingSystem* language, const QString& objectName) {
    auto tab = std::make_unique<TAppIndexTab>();
    tab->Language = language;
    tab->Tree = NewListView<QTreeView>(this);
    tab->Model = std::make_unique<TAppIndexTreeModel>();
    tab->Model->SetIndex(FDictionary.get(), index);
    const TWdLexiconConfig& settings = FDictionary->Settings();
    const TWdWritingSystem* rowLanguage = language ? language : settings.GetLanguage();
    tab->Model->SetRowFont(InterfaceFont(settings, TWdFormatType::ftTreeView, rowLanguage));
    tab->Model->SetEntryFont(InterfaceFont(settings, TWdFormatType::ftTreeView, settings.GetLanguage()));
    tab->Tree->setLayoutDirection(tab->Model->Direction());
    tab->Tree->setModel(tab->Model.get());
    if (language) {
        tab->Box = NewLookupBox(this);
        tab->Inputs = new TWgLetterButtons(TWgLetterButtons::TLayout::blRows, this);
        tab->Page = NewPage(FLeftTabs, {tab->Box, tab->Inputs, tab->Tree});
        tab->Tree->setLayoutDirection(language->TextDirection());
        tab->Box->setLayoutDirection(language->TextDirection());
        // The plain pointer stays valid when the unique_ptr moves into FIndexTabs, because the tab
        // itself does not move. The connections end with their widgets, which the tab's destructor
        // deletes.
        TAppIndexTab* raw = tab.get();
        connect(tab->Box, &QLineEdit::textEdited, this, [this, raw] { LookUpInIndex(*raw); });
        connect(tab->Box, &QLineEdit::returnPressed, this, [this, raw] { LookUpInIndex(*raw); });
        connect(tab->Inputs, &TWgLetterButtons::Clicked, this, [this, raw](const QString& text) {
            raw->Box->insert(text);
            LookUpInIndex(*raw);
        });
    } else {
        tab->Page = NewPage(FLeftTabs, {tab->Tree});
    }
    tab->Page->setObjectName(objectName);
    TAppIndexTab* raw = tab.get();
    connect(tab->Tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this, raw](const QModelIndex& node) { IndexNodeChosen(*raw, node); });
    FLeftTabs->addTab(tab->Page, QString());
    FIndexTabs.push_back(std::move(tab));
}

TAppIndexTab::~TAppIndexTab() {
    // The body runs before the members are destroyed, so the tree goes while its model still
    // exists. The box and the buttons are children of the page and go with it.
    delete Page;
}

void TfrmMain::LookUpInIndex(TAppIndexTab& tab) {
    // Find works with top-level rows, so a current child is replaced by its parent's row: with an
    // entry under row 12 selected, 12 is passed. With nothing selected it is -1.
    const int row = tab.Model->Find(tab.Box->text(), tab.Tree->currentIndex().parent().isValid()
                                                         ? tab.Tree->currentIndex().parent().row()
                                                         : tab.Tree->currentIndex().row());
    if (row < 0)
        return;
    const QModelIndex index = tab.Model->index(row, 0);
    // This shows the row's target through IndexNodeChosen, provided that the row was not current
    // already.
    tab.Tree->setCurrentIndex(index);
    tab.Tree->expand(index);
    tab.Tree->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void TfrmMain::IndexNodeChosen(TAppIndexTab& tab, const QModelIndex& node) {
    if (FFillingLists || !node.isValid())
        return;
    // The model decides where a node leads: to an entry, which is shown like one from the other
    // lists, or to a page of its own, which is given the node's displayed text. Any other kind
    // shows nothing.
    const TAppIndexTarget target = tab.Model->Target(node);
    if (target.Kind == TAppIndexTarget::itEntry) {
        ShowItem(target.Record, target.Entry, true);
    } else if (target.Kind == TAppIndexTarget::itItemPage) {
        FNavigator->ShowIndexRecord(target.Item, tab.Model->data(node).toString());
        ShowPage();
    }
}

void TfrmMain::FillAlphabetAndInputButtons() {
    const TWdWritingSystem* vernacular = FDictionary->Settings().GetLanguage();
    if (!vernacular)
        return;
    const TWdAlphaButtons& alpha = vernacular->AlphaButtons();
    // The writing system's own alphabet takes precedence; the lexicon's serves when that is empty.
    const QStringList letters = alpha.Alphabet.isEmpty() ? FDictionary->Alphabet() : alpha.Alphabet;
    if (alpha.Visible && !letters.isEmpty()) {
        // Matched to the letters by position, so both lists must keep the same order and length.
        std::vector<bool> used;
        for (const QString& letter : letters)
            used.push_back(FDictionary->IsLetterUsed(letter));
        FAlphabet->SetButtons(
            letters, used, QSize(alpha.Width, alpha.Height),
            InterfaceFont(FDictionary->Settings(), TWdFormatType::ftAlphaButtons, vernacular));
    }
    const auto fill = [this](TWgLetterButtons* panel, const TWdWritingSystem* language) {
        const TLingSpCharButtons& buttons = language->SpCharButtons();
        if (buttons.Visible && !buttons.Alphabet.isEmpty())
            panel->SetButtons(
                buttons.Alphabet, {}, QSize(buttons.Width, buttons.Height),
                InterfaceFont(FDictionary->Settings(), TWdFormatType::ftInputButtons, language));
    };
    // The Lexicon and Search tabs take the vernacular's characters, and each index tab with a
    // language takes that language's.
    fill(FLexiconInputs, vernacular);
    fill(FSearchInputs, vernacular);
    for (const auto& tab : FIndexTabs)
        if (tab->Language && tab->Inputs)
            fill(tab->Inputs, tab->Language);
}

// Needs an open lexicon, since the fonts come from its settings. The search titles are the
// exception and use the window's own font.
void TfrmMain::ApplyListFonts() {
    const TWdLexiconConfig& settings = FDictionary->Settings();
    const TWdWritingSystem* vernacular = settings.GetLanguage();
    const QFont box = InterfaceFont(settings, TWdFormatType::ftInputBox, vernacular);
    FLookupBox->setFont(box);
    FSearchBox->setFont(box);
    const QFont rows = InterfaceFont(settings, TWdFormatType::ftTreeView, vernacular);
    FLexiconModel->SetRowFont(rows);
    FFromEndModel->SetRowFont(rows);
    FCategoryModel->SetRowFont(rows);
    FCategoryModel->SetTitleFont(InterfaceFont(settings, TWdFormatType::ftCategoryIndex, vernacular));
    FSearchModel->SetRowFont(rows);
    FSearchModel->SetTitleFont(font());
    TAppListIcons icons;
    icons.Picture = ListIcon(TAppListIcon::liPicture);
    icons.Sound = ListIcon(TAppListIcon::liSound);
    icons.Film = ListIcon(TAppListIcon::liFilm);
    FLexiconModel->SetIcons(icons);
    FFromEndModel->SetIcons(icons);
    FCategoryModel->SetIcons(icons);
}

// Works in slices of 4000 from a timer without delay, which fires whenever the event loop has
// nothing else waiting, so typing and painting get their turn between slices.
void TfrmMain::MakeLookupKeysWhenIdle() {
    // The keys of the first lookup are made a slice at a time while nobody types, so that the first
    // keystroke after a load of a large lexicon does not make them all; the same for the word targets of
    // the first letter, category or search page.
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this, timer] {
        bool more = FLexiconModel->MakeLookupKeys(4000);
        // The call stands before "|| more" on purpose: the other way round, a true value would
        // skip it and the index tabs would wait until the lexicon list was done.
        for (const auto& tab : FIndexTabs)
            more = tab->Model->MakeLookupKeys(4000) || more;
        // Then where the words of multiple-entry pages lead, which their first page would wait for.
        if (!more)
            more = FPageSource->BuildWordTargets(4000);
        // Ends when no work is left or no lexicon is open. deleteLater lets the running handler
        // finish before its timer goes.
        if (!more || FDictionaryFileName.isEmpty())
            timer->deleteLater();
    });
    connect(this, &TfrmMain::ListsCleared, timer, &QObject::deleteLater);
    timer->start(0);
}

void TfrmMain::ApplyTabCaptions() {
    const TWdLexicon* lexicon = FDictionaryFileName.isEmpty() ? nullptr : FDictionary.get();
    // indexOf gives -1 for a page that is not a tab at the moment, and setTabText ignores that, so
    // absent tabs need no test.
    FLeftTabs->setTabText(FLeftTabs->indexOf(FLexiconPage), LexiconTabCaption(lexicon));
    FLeftTabs->setTabText(FLeftTabs->indexOf(FCategoryPage), CategoryTabCaption());
    FLeftTabs->setTabText(FLeftTabs->indexOf(FSearchPage), SearchTabCaption());
    FLeftTabs->setTabText(FLeftTabs->indexOf(FFromEndPage), SortFromEndTabCaption());
    FFromEndLabel->setText(SortFromEndLabel());
    for (const auto& tab : FIndexTabs)
        FLeftTabs->setTabText(FLeftTabs->indexOf(tab->Page), IndexTabCaption(*FDictionary, tab->Language));
    ApplySearchTexts();
}

// Accepts "lexicon", "category" and "search" exactly as written, and "index:" followed by a
// language's code or output name in any case, so "index:EN" finds the code "en". Returns false for
// an unknown name and for a page that is not among the tabs now.
bool TfrmMain::ShowTab(const QString& name) {
    QWidget* page = nullptr;
    if (name == u"lexicon"_s)
        page = FLexiconPage;
    else if (name == u"category"_s)
        page = FCategoryPage;
    else if (name == u"search"_s)
        page = FSearchPage;
    for (const auto& tab : FIndexTabs) {
        const QString wanted = name.mid(6);
        if (name.startsWith(u"index:"_s) && tab->Language &&
            (tab->Language->GetCode().compare(wanted, Qt::CaseInsensitive) == 0 ||
             tab->Language->GetOutputName().compare(wanted, Qt::CaseInsensitive) == 0))
            page = tab->Page;
    }
    if (!page || FLeftTabs->indexOf(page) < 0)
        return false;
    FLeftTabs->setCurrentWidget(page);
    return true;
}

// Acts as if the text had been typed into the current tab. A tab without a box of its own, such as
// Category, falls through to the Lexicon box.
void TfrmMain::TypeInTab(const QString& text) {
    QWidget* page = FLeftTabs->currentWidget();
    if (page == FSearchPage) {
        FSearchBox->setText(text);
        RunSearchCommand();
        return;
    }
    for (const auto& tab : FIndexTabs) {
        if (tab->Page == page && tab->Box) {
            tab->Box->setText(text);
            LookUpInIndex(*tab);
            return;
        }
    }
    FLookupBox->setText(text);
    LookUpInLexicon();
}

void TfrmMain::ActivateTab(QWidget* page) {
    if (FLeftTabs->indexOf(page) >= 0)
        FLeftTabs->setCurrentWidget(page);
}

// Code that changes tabs under FFillingLists must update the status bar itself.
void TfrmMain::LeftTabChanged() {
    if (FFillingLists)
        return;
    UpdateStatusBar();
    UpdateCommands();
}

void TfrmMain::UpdateStatusBar() {
    const bool open = !FDictionaryFileName.isEmpty();
    FStatusPanels[0]->setText(open && FLexiconModel->rowCount() > 0
                                  ? LexiconCountText(*FDictionary, FLexiconModel->rowCount())
                                  : QString());
    QString second;
    const TWdShownPage& page = FNavigator->Page();
    // A category page on show takes precedence over the index tab that is open at the left; with
    // neither, the panel is empty.
    if (open && page.Type == TLingPageType::ptCategory && page.Category)
        second = CategoryCountText(*page.Category);
    else if (const TAppIndexTab* tab = CurrentIndexTab(); tab && tab->Model->Index())
        second = IndexCountText(*FDictionary, *tab->Model->Index());
    FStatusPanels[1]->setText(second);
    FStatusPanels[2]->clear();
}

const TAppIndexTab* TfrmMain::CurrentIndexTab() const {
    for (const auto& tab : FIndexTabs)
        if (tab->Page == FLeftTabs->currentWidget())
            return tab.get();
    return nullptr;
}

void TfrmMain::SetPageTitle() {
    const TWdShownPage& page = FNavigator->Page();
    // The entity forms become brackets first and are then escaped once. Escaping the stored name
    // directly would turn "&lt;" into "&amp;lt;" and show the entity as text.
    QString title = PlainName(page.Title).toHtmlEscaped();
    // Only a record's main entry carries the homonym number: "bank" with index 2 becomes "bank"
    // with a subscript 2. The tag is added after the escaping, or it would be displayed literally.
    if (page.Type == TLingPageType::ptSingleEntry && page.Entry && page.Record &&
        page.Entry == page.Record->Entry() && page.Record->HomonymIndex() > 0) {
        title = PlainName(page.Entry->Name()).toHtmlEscaped() + u"<sub>"_s +
                QString::number(page.Record->HomonymIndex()) + u"</sub>"_s;
    }
    FTitlePanel->setText(u"<b>"_s + title + u"</b>"_s);
    if (const TWdWritingSystem* vernacular = FDictionary->Settings().GetLanguage())
        FTitlePanel->setFont(InterfaceFont(FDictionary->Settings(), TWdFormatType::ftEntryName, vernacular,
                                           TWdFormatViewType::fvtSingle));
    SelectShownRecord();
}

void TfrmMain::SelectShownRecord() {
    // The list follows the page, without showing it a second time.
    const TWdShownPage& page = FNavigator->Page();
    if (!page.Record || FLeftTabs->currentWidget() != FLexiconPage)
        return;
    const int row = FLexiconModel->RowOfRecord(page.Record);
    // Also stops when the row is already current, so that clicking a row does not scroll the list
    // under the mouse.
    if (row < 0 || row == FLexiconList->currentIndex().row())
        return;
    // The flag keeps the selection handler from calling ShowItem, which would show the page again
    // and add a second history step.
    FFillingLists = true;
    FLexiconList->setCurrentIndex(FLexiconModel->index(row));
    FLexiconList->scrollTo(FLexiconModel->index(row));
    FFillingLists = false;
}
