/*
 * Moves the viewer between pages without touching a window. A call that shows something new lets
 * the commit callback run, builds the page into FPage through the page source and, for pages worth
 * returning to, adds an item to the current tab's history. Back, Forward and tab changes work the
 * other way round: they read the history's current item and show its page again without adding to
 * the history. Letter pages live in FCache and history items point into it, so the two have to be
 * cleared together.
 */
#include "render/dictPageNavigatorU.h"

#include "core/dictEntryU.h"
#include "core/dictRecordU.h"

#include <QFileInfo>
#include <algorithm>

namespace {
// Starts from every type below kFieldTypeCount and takes one out, so a field type added within
// that range is shown without a change here.
TWdFieldTypes AllButVernacularGloss() {
    TWdFieldTypes items;
    for (int i = 0; i < kFieldTypeCount; ++i)
        items.Include(static_cast<TWdFieldType>(i));
    items.Exclude(TWdFieldType::wdVernacularGloss);
    return items;
}
} // namespace

// Reset calls the source at once, so `source` must be non-null and ready, and must outlive the
// navigator, which keeps only the pointer.
TWdPageNavigator::TWdPageNavigator(TWdPageSource* source) : FSource(source) {
    Reset();
}

// The histories go before the cache because their letter items hold pointers to pages the cache
// owns. The commit callback stays set and is not called here.
void TWdPageNavigator::Reset() {
    FTabs.Clear();
    FTabs.Add();
    FTabs.SetTabIndex(0);
    FCache.Clear();
    FSource->LexiconChanged();
    FDisplayItems = AllButVernacularGloss();
    FPage = {};
}

void TWdPageNavigator::BeforeRedisplay() {
    if (FBeforeRedisplay)
        FBeforeRedisplay();
}

// Replacing the whole struct drops the record, entry, category and file of the page before, and
// gives the builders empty lists to append to.
void TWdPageNavigator::ClearPage(TLingPageType type) {
    FPage = {};
    FPage.Type = type;
}

void TWdPageNavigator::ShowHome() {
    BeforeRedisplay();
    ShowHomePage();
    if (TWdHistory* history = History())
        history->AddHomePage();
}

void TWdPageNavigator::ShowHomePage() {
    ClearPage(FSource->HasLexicon() ? TLingPageType::ptHome : TLingPageType::ptWelcome);
    FPage.Title = QStringLiteral("Glossmere");
    FSource->BuildHomePage(FPage.Html, FPage.Links);
}

// Either argument may be null: a missing entry becomes the record's main entry, a missing record
// the entry's parent. With both null nothing happens, not even the commit.
void TWdPageNavigator::ShowEntry(TWdEntryRecord* record, TWdEntry* entry, bool addToHistory) {
    if (!entry && record)
        entry = record->Entry();
    if (!entry)
        return;
    if (!record)
        record = entry->ParentRecord();
    BeforeRedisplay();
    ShowEntryPage(record, entry);
    if (addToHistory && History())
        History()->Add(record, entry);
}

// Shared by ShowEntry and ShowCurrentItem, so it neither commits nor touches the history; the
// callers do that.
void TWdPageNavigator::ShowEntryPage(TWdEntryRecord* record, TWdEntry* entry) {
    ClearPage(TLingPageType::ptSingleEntry);
    FPage.Record = record;
    FPage.Entry = entry;
    FPage.Title = FSource->EntryTitle(entry);
    FSource->BuildEntryPage(entry, FDisplayItems, FPage.Html, FPage.Links);
}

void TWdPageNavigator::ShowCategory(TWdCategory* category, bool addToHistory) {
    if (!category)
        return;
    BeforeRedisplay();
    ShowCategoryPage(category);
    if (addToHistory && History())
        History()->Add(category);
}

void TWdPageNavigator::ShowCategoryPage(TWdCategory* category) {
    ClearPage(TLingPageType::ptCategory);
    FPage.Category = category;
    FPage.Title = FSource->CategoryTitle(category);
    FSource->BuildCategoryPage(category, FPage.Html, FPage.Links);
}

// The title is the cache key, so two starts that give the same title share one page. The pointer
// returned is owned by FCache and is good until the cache is cleared.
TWdCachedPage* TWdPageNavigator::LetterPage(const QString& start) {
    const QString title = FSource->LetterTitle(start);
    if (TWdCachedPage* cached = FCache.GetPageFromTitle(title))
        return cached;
    QStringList html;
    TWdLinkList links;
    FSource->BuildLetterPage(start, html, links);
    return FCache.Add(title, html, links);
}

void TWdPageNavigator::ShowLetterPage(const QString& start, bool addToHistory) {
    BeforeRedisplay();
    TWdCachedPage* page = LetterPage(start);
    ShowCachedPage(*page);
    if (addToHistory && History())
        History()->Add(start, page);
}

// Copies the lines and links, so the page on screen survives a clearing of the cache.
void TWdPageNavigator::ShowCachedPage(const TWdCachedPage& page) {
    ClearPage(TLingPageType::ptAlphaList);
    FPage.Title = page.Title;
    FPage.Html = page.Html;
    FPage.Links = page.Links;
}

void TWdPageNavigator::ShowSearchResults(const std::vector<TWdEntryRecord*>& records, const QString& title) {
    BeforeRedisplay();
    ClearPage(TLingPageType::ptSearchResults);
    FPage.Title = title;
    FSource->BuildSearchResultsPage(records, FPage.Html, FPage.Links);
}

void TWdPageNavigator::ShowIndexRecord(TWdIndexRecord* item, const QString& title) {
    BeforeRedisplay();
    ClearPage(TLingPageType::ptSearchResults);
    FPage.Title = title;
    FSource->BuildIndexRecordPage(item, FPage.Html, FPage.Links);
}

void TWdPageNavigator::ShowBlankPage() {
    BeforeRedisplay();
    ClearPage(TLingPageType::ptSearchResults);
    FPage.Title = QStringLiteral("Glossmere");
}

void TWdPageNavigator::ShowFile(const QString& fileName, TLingPageType type, const QString& title) {
    BeforeRedisplay();
    ClearPage(type);
    FPage.File = fileName;
    FPage.Title = title;
    if (History())
        History()->Add(fileName);
}

bool TWdPageNavigator::CanGoBack() const {
    return History() && History()->CanGoBack();
}

bool TWdPageNavigator::CanGoForward() const {
    return History() && History()->CanGoForward();
}

// The commit comes before the question whether there is a way back: committing a record can lead
// to RecordCommitted, which takes items out of the histories, so an answer got earlier could be
// out of date.
void TWdPageNavigator::Back() {
    BeforeRedisplay();
    if (!CanGoBack())
        return;
    History()->DecIndex();
    ShowCurrentItem();
}

void TWdPageNavigator::Forward() {
    BeforeRedisplay();
    if (!CanGoForward())
        return;
    History()->IncIndex();
    ShowCurrentItem();
}

// With no current item the page is left as it was. The item decides which page is built, and none
// of the branches adds to the history.
void TWdPageNavigator::ShowCurrentItem() {
    TWdHistoryItem* item = History() ? History()->GetCurrentItem() : nullptr;
    if (!item)
        return;
    switch (item->ItemType) {
    case TWdHistoryItemType::hiEntry:
        ShowEntryPage(item->Record, item->Entry);
        break;
    case TWdHistoryItemType::hiCategory:
        ShowCategoryPage(item->Category);
        break;
    case TWdHistoryItemType::hiAlphaList:
        // The pointer is null after ClearPages; the page is then built again from the stored start
        // and the item points into the new cache.
        if (!item->Page)
            item->Page = LetterPage(item->Start);
        ShowCachedPage(*item->Page);
        break;
    case TWdHistoryItemType::hiFile:
        // The viewer loads the file again and takes its title from the document.
        ClearPage(TLingPageType::ptMoreInfo);
        FPage.File = item->FileName;
        break;
    case TWdHistoryItemType::hiHome:
        ShowHomePage();
        break;
    }
}

void TWdPageNavigator::SetDisplaySwitch(TWdFieldType type, bool on) {
    BeforeRedisplay();
    if (on)
        FDisplayItems.Include(type);
    else
        FDisplayItems.Exclude(type);
    // History items lose their page pointers before the cache frees the pages. In the other order
    // they would dangle for a moment, and without ClearPages they would dangle for good.
    if (type != TWdFieldType::wdImage) {
        FTabs.ClearPages();
        FCache.Clear();
    }
    ShowCurrentItem();
}

void TWdPageNavigator::ClearCachedPages() {
    FTabs.ClearPages();
    FCache.Clear();
}

void TWdPageNavigator::RecordCommitted(const TWdEntryRecord* record) {
    FTabs.RemoveSubEntries(record);
    // The record's sub-entries were made anew and its names may have changed: where words lead is
    // found again.
    FSource->LexiconChanged();
}

// The histories drop the record first, so no tab can lead back to it.
void TWdPageNavigator::RecordDeleted(const TWdEntryRecord* record) {
    FTabs.RemoveRecord(record);
    FSource->LexiconChanged();
    // The type stays, but the lines, links and pointers that lead to the deleted record go.
    if (FPage.Record == record)
        ClearPage(FPage.Type);
}

// `record` must be non-null, since a null `entry` is replaced by the record's main entry. Without
// `show` nothing is built: the tab holds just its history item until it is selected.
void TWdPageNavigator::OpenInNewTab(TWdEntryRecord* record, TWdEntry* entry, bool show) {
    TWdHistory* history = FTabs.Add();
    history->Add(record, entry ? entry : record->Entry());
    if (show) {
        FTabs.SetTabIndex(FTabs.Count() - 1);
        ShowCurrentItem();
    }
}

void TWdPageNavigator::OpenCategoryInNewTab(TWdCategory* category, bool show) {
    FTabs.Add()->Add(category);
    if (show) {
        FTabs.SetTabIndex(FTabs.Count() - 1);
        ShowCurrentItem();
    }
}

void TWdPageNavigator::OpenHomeInNewTab() {
    FTabs.Add()->AddHomePage();
    FTabs.SetTabIndex(FTabs.Count() - 1);
    ShowCurrentItem();
}

// Choosing the tab already shown does nothing, so it neither commits nor builds the page again.
void TWdPageNavigator::SetTab(int index) {
    if (index < 0 || index >= FTabs.Count() || index == FTabs.TabIndex())
        return;
    BeforeRedisplay();
    FTabs.SetTabIndex(index);
    ShowCurrentItem();
}

// The last tab cannot be closed, so there is always a history to show.
void TWdPageNavigator::CloseTab(int index) {
    if (index < 0 || index >= FTabs.Count() || FTabs.Count() == 1)
        return;
    const int shown = FTabs.TabIndex();
    FTabs.Delete(index);
    // A tab closed to the left moves the shown one down by one: with tab 2 shown, closing tab 0
    // makes it tab 1, and the page need not be built again.
    if (index < shown)
        FTabs.SetTabIndex(shown - 1);
    if (index == shown) {
        // The right-hand neighbour slides into the gap. Closing tab 3 of four leaves three, and
        // min(3, 2) picks tab 2, the new last one.
        FTabs.SetTabIndex(std::min(shown, FTabs.Count() - 1));
        ShowCurrentItem();
    }
}

QString TWdPageNavigator::TabTitle(int index) const {
    const TWdHistory* history = index >= 0 && index < FTabs.Count() ? FTabs.Items(index) : nullptr;
    const TWdHistoryItem* item = history ? history->GetCurrentItem() : nullptr;
    if (!item)
        return QStringLiteral("Glossmere");
    switch (item->ItemType) {
    case TWdHistoryItemType::hiEntry:
        return FSource->EntryTitle(item->Entry);
    case TWdHistoryItemType::hiCategory:
        return FSource->CategoryTitle(item->Category);
    case TWdHistoryItemType::hiAlphaList:
        return FSource->LetterTitle(item->Start);
    case TWdHistoryItemType::hiFile:
        // Only the last suffix is cut: "words.list.html" gives "words.list".
        return QFileInfo(item->FileName).completeBaseName();
    case TWdHistoryItemType::hiHome:
        break;
    }
    return QStringLiteral("Glossmere");
}

QStringList TWdPageNavigator::TabTitles() const {
    QStringList titles;
    for (int i = 0; i < FTabs.Count(); ++i)
        titles << TabTitle(i);
    return titles;
}

TWdLinkAction TWdPageNavigator::ClickInNewTab(const QString& target, const QString& currentFolder,
                                              const TWdLexicon* lexicon, bool show) {
    TWdLinkAction action = ResolveLink(LinkContextFor(lexicon, &FPage.Links, currentFolder), target);
    if (action.Kind == TWdLinkActionKind::laEntry && (action.Record || action.Entry)) {
        // A link may name only the entry, but the new history item needs a record too, so it is
        // taken from the entry's parent.
        TWdEntryRecord* record = action.Record ? action.Record : action.Entry->ParentRecord();
        OpenInNewTab(record, action.Entry, show);
        return action;
    }
    if (action.Kind == TWdLinkActionKind::laCategory && action.Category) {
        OpenCategoryInNewTab(action.Category, show);
        return action;
    }
    // Click resolves the target afresh, which is harmless because resolving only decides and
    // changes nothing.
    return Click(target, currentFolder, lexicon);
}

TWdLinkAction TWdPageNavigator::Click(const QString& target, const QString& currentFolder,
                                      const TWdLexicon* lexicon) {
    // The link is resolved before any page is shown, since showing one replaces the FPage.Links it
    // is looked up in.
    TWdLinkAction action = ResolveLink(LinkContextFor(lexicon, &FPage.Links, currentFolder), target);
    using K = TWdLinkActionKind;
    switch (action.Kind) {
    case K::laLetterPage:
        ShowLetterPage(action.Text);
        break;
    case K::laEntry:
        ShowEntry(action.Record, action.Entry);
        break;
    case K::laCategory:
        ShowCategory(action.Category);
        break;
    default:
        break;
    }
    return action;
}
