/*
 * Builds the Search tab, runs searches and shows their results. A request comes from the tab's own
 * fields or from text marked in a page; RunSearch fills the results model and selects a node, and
 * that selection leads through SearchNodeChosen to the page. FFillingLists holds back the
 * selection signals while the tree is being filled.
 */
#include "appDataModuleU.h"
#include "appListSearchModelU.h"
#include "core/dictRecordU.h"
#include "core/dictSearchPatternU.h"
#include "core/dictSearchU.h"
#include "document/dictDictionaryU.h"
#include "export/dictMainPagesU.h"
#include "frmMainU.h"
#include "render/dictPageNavigatorU.h"
#include "widgets/wgtLetterButtonsU.h"
#include "widgets/wgtListDelegateU.h"
#include "widgets/wgtPageViewU.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

void TfrmMain::CreateSearchPage() {
    FSearchPage = new QWidget(FLeftTabs);
    auto* layout = new QVBoxLayout(FSearchPage);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    auto* row = new QHBoxLayout;
    FSearchBox = new QLineEdit(FSearchPage);
    FSearchBox->setMaxLength(60);
    FSearchBox->setClearButtonEnabled(true);
    FSearchButton = new QPushButton(FSearchPage);
    FSearchButton->setEnabled(false);
    row->addWidget(FSearchBox);
    row->addWidget(FSearchButton);
    layout->addLayout(row);
    FWholeWords = new QCheckBox(FSearchPage);
    FWholeWords->setChecked(true);
    FAllLanguages = new QRadioButton(FSearchPage);
    FAllLanguages->setChecked(true);
    FVernacularOnly = new QRadioButton(FSearchPage);
    FSearchInputs = new TWgLetterButtons(TWgLetterButtons::TLayout::blRows, FSearchPage);
    FSearchTree = new QTreeView(FSearchPage);
    FSearchTree->header()->hide();
    FSearchTree->setMouseTracking(true);
    (new TWgListDelegate(FSearchTree))->Attach(FSearchTree);
    FSearchTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (QWidget* widget : {static_cast<QWidget*>(FWholeWords), static_cast<QWidget*>(FAllLanguages),
                            static_cast<QWidget*>(FVernacularOnly), static_cast<QWidget*>(FSearchInputs),
                            static_cast<QWidget*>(FSearchTree)})
        layout->addWidget(widget);
    // The model is set before the connections below, because setModel gives the tree its selection
    // model; connecting earlier would miss the one in use.
    FSearchModel = std::make_unique<TAppSearchResultsModel>();
    FSearchTree->setModel(FSearchModel.get());
    FLeftTabs->addTab(FSearchPage, QString());
    connect(FSearchBox, &QLineEdit::textChanged, this,
            [this](const QString& text) { FSearchButton->setEnabled(!text.trimmed().isEmpty()); });
    // Enter follows the button's state, so blank text, or a search already running, starts
    // nothing.
    connect(FSearchBox, &QLineEdit::returnPressed, this, [this] {
        if (FSearchButton->isEnabled())
            RunSearchCommand();
    });
    connect(FSearchButton, &QPushButton::clicked, this, &TfrmMain::RunSearchCommand);
    connect(FSearchInputs, &TWgLetterButtons::Clicked, FSearchBox, &QLineEdit::insert);
    connect(FSearchTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) { SearchNodeChosen(index); });
    // A double click on the row that is already current sends no currentChanged, so this is what
    // shows its page again.
    connect(FSearchTree, &QTreeView::doubleClicked, this,
            [this](const QModelIndex& index) { SearchNodeChosen(index); });
}

void TfrmMain::ApplySearchTexts() {
    const auto tr = [this](const QString& text) { return FDataModule->Translate(text); };
    FSearchButton->setText(tr(u"Search"_s));
    FWholeWords->setText(tr(u"&Whole words"_s));
    FAllLanguages->setText(tr(u"Search all languages"_s));
    // The text is translated with "%s" still in it, as that is the form looked up, and the name
    // goes in afterwards: "Latin" gives "Search Latin fields only".
    FVernacularOnly->setText(tr(u"Search %s fields only"_s).replace(u"%s"_s, VernacularName()));
}

void TfrmMain::RunSearchCommand() {
    TWdSearchRequest request;
    request.Text = FSearchBox->text().trimmed();
    request.WholeWords = FWholeWords->isChecked();
    // The two radio buttons exclude each other, so reading one of them is enough.
    request.VernacularOnly = FVernacularOnly->isChecked();
    RunSearch(request);
}

void TfrmMain::RunSearch(const TWdSearchRequest& request) {
    if (FDictionaryFileName.isEmpty() || request.Text.trimmed().isEmpty())
        return;
    FSearchButton->setEnabled(false);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // Keeps SearchNodeChosen from building pages for nodes that become current during the fill. It
    // must be false again before setCurrentIndex below, which relies on that very method to show
    // the result.
    FFillingLists = true;
    const bool valid = FSearchModel->Run(*FDictionary, request);
    FSearchTree->expandAll();
    FFillingLists = false;
    QApplication::restoreOverrideCursor();
    // Worked out from the text, not simply set to true, so that an empty box leaves the button
    // disabled even when the search came from a page.
    FSearchButton->setEnabled(!FSearchBox->text().trimmed().isEmpty());
    if (!valid) {
        Message(TAppMessageKind::amError, FSearchModel->Results().ErrorString());
        return;
    }
    const QModelIndex chosen = FSearchModel->SelectionIndex();
    // A valid search without hits clears the page and the lookup box, so that no earlier entry
    // looks like a result.
    if (!chosen.isValid()) {
        FNavigator->ShowBlankPage();
        FLookupBox->clear();
        ShowPage();
        return;
    }
    FSearchTree->setCurrentIndex(chosen);
}

void TfrmMain::SearchNodeChosen(const QModelIndex& index) {
    if (FFillingLists || !index.isValid())
        return;
    // The searched phrase is marked in the pages while the Search tab shows it.
    const QString phrase =
        FLeftTabs->currentWidget() == FSearchPage ? FSearchBox->text().trimmed() : QString();
    // Set before the page is built and cleared at the end, so pages opened later by other ways are
    // not marked. With another tab in front the phrase is empty and nothing is marked.
    FPageSource->SetHighlightedPhrase(phrase.isEmpty() ? QString() : BuildSearchPattern(phrase, false));
    // A node stands either for one record, shown as an entry, or for a group, shown as a list of
    // results. A node that is neither leaves the page as it is.
    if (TWdEntryRecord* record = FSearchModel->Record(index)) {
        ShowItem(record, nullptr, true);
    } else if (const std::vector<TWdEntryRecord*>* records = FSearchModel->GroupRecords(index)) {
        FNavigator->ShowSearchResults(*records, FSearchModel->data(index).toString());
        ShowPage();
    }
    FPageSource->SetHighlightedPhrase(QString());
}

void TfrmMain::ShowPageContextMenu(const QPoint& at) {
    QMenu* menu = FView->createStandardContextMenu(at);
    const QString selected = FView->textCursor().selectedText().trimmed();
    if (!FDictionaryFileName.isEmpty()) {
        menu->addSeparator();
        QAction* search = menu->addAction(FDataModule->Translate(u"Search..."_s));
        search->setEnabled(!selected.isEmpty());
        // The text is captured by value, so the search uses what was marked when the menu opened.
        connect(search, &QAction::triggered, this, [this, selected] { SearchFromPage(selected); });
    }
    menu->exec(FView->viewport()->mapToGlobal(at));
    // The caller owns the menu from createStandardContextMenu. By now exec has returned, and with
    // it the chosen action.
    delete menu;
}

void TfrmMain::SearchFromPage(const QString& selected) {
    const TWdPageSearchAction action = DecidePageSearch(*FDictionary, selected);
    if (action.Kind == TWdPageSearchAction::psShowEntry) {
        ShowItem(action.Record, action.Entry, true);
    } else if (action.Kind == TWdPageSearchAction::psRunSearch) {
        // The box and the tab are set before the search runs, because SearchNodeChosen takes the
        // phrase to mark from this box, and only while this tab is in front. The search itself
        // uses the request as decided, not the fields.
        FSearchBox->setText(action.Search.Text);
        FAllLanguages->setChecked(true);
        FWholeWords->setChecked(true);
        FLeftTabs->setCurrentWidget(FSearchPage);
        RunSearch(action.Search);
    }
}
