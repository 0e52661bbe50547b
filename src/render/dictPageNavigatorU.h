#pragma once

#include "core/dictFieldTypesU.h"
#include "render/dictDocumentWriterU.h"
#include "render/dictHistoryU.h"
#include "render/dictLinkActionsU.h"
#include "render/dictPageCacheU.h"

#include <QString>
#include <QStringList>
#include <functional>

class TWdCategory;
class TWdEntry;
class TWdEntryRecord;
class TWdIndexRecord;

/// The kind of page the viewer shows.
enum class TLingPageType {
    ptSingleEntry,
    ptAlphaList,
    ptCategory,
    ptSearchResults,
    ptHome,
    ptAboutLanguage,
    ptMoreInfo,
    ptWelcome,
};

/// Where the navigator's pages come from: the page writers of the open lexicon (or a fake in tests).
class TWdPageSource {
public:
    virtual ~TWdPageSource() = default;
    virtual void BuildEntryPage(TWdEntry* entry, TWdFieldTypes displayItems, QStringList& html,
                                TWdLinkList& links) = 0;
    virtual void BuildLetterPage(const QString& start, QStringList& html, TWdLinkList& links) = 0;
    virtual void BuildCategoryPage(TWdCategory* category, QStringList& html, TWdLinkList& links) = 0;
    virtual void BuildSearchResultsPage(const std::vector<TWdEntryRecord*>& records, QStringList& html,
                                        TWdLinkList& links) = 0;
    virtual void BuildIndexRecordPage(TWdIndexRecord* item, QStringList& html, TWdLinkList& links) = 0;
    /// The home page, or the welcome page when no lexicon is open.
    virtual void BuildHomePage(QStringList& html, TWdLinkList& links) = 0;
    /// Whether a lexicon is open: the home page is then `ptHome`, else `ptWelcome`.
    virtual bool HasLexicon() const = 0;
    /// The title of a letter page: upper case, "  -  ", lower case, by the vernacular's case rules.
    virtual QString LetterTitle(const QString& start) const = 0;
    virtual QString EntryTitle(const TWdEntry* entry) const = 0;
    virtual QString CategoryTitle(const TWdCategory* category) const = 0;
    /// Records were loaded, edited or deleted: whatever the source keeps about them is stale.
    virtual void LexiconChanged() {}
};

/// What the viewer shows now: the page's lines and links, what it is about, and its title.
struct TWdShownPage {
    TLingPageType Type = TLingPageType::ptWelcome;
    QString Title;
    QStringList Html;
    TWdLinkList Links;
    TWdEntryRecord* Record = nullptr;
    TWdEntry* Entry = nullptr;
    TWdCategory* Category = nullptr;
    /// The file a `ptMoreInfo`/`ptAboutLanguage` page or a loaded file shows; the viewer loads it.
    QString File;
};

/// The window's moving between pages, without the window: one history per browser tab, the letter-page
/// cache, the display switches, and what a click on a link does to them. The window shows `Page()` after
/// every call and carries out the actions `Click` hands back (sounds, pictures, files, the desktop).
class TWdPageNavigator {
public:
    explicit TWdPageNavigator(TWdPageSource* source);

    const TWdShownPage& Page() const { return FPage; }
    TWdMultiHistoryTabList& Tabs() { return FTabs; }
    const TWdCachedPages& Cache() const { return FCache; }
    TWdHistory* History() const { return FTabs.GetCurrent(); }

    /// A lexicon was loaded or closed: every page and history goes, one empty tab stays.
    void Reset();
    /// Called before every page change, so the window can commit an edited record first.
    void SetBeforeRedisplay(std::function<void()> commit) { FBeforeRedisplay = std::move(commit); }

    void ShowHome();
    void ShowEntry(TWdEntryRecord* record, TWdEntry* entry, bool addToHistory = true);
    void ShowCategory(TWdCategory* category, bool addToHistory = true);
    void ShowLetterPage(const QString& start, bool addToHistory = true);
    void ShowSearchResults(const std::vector<TWdEntryRecord*>& records, const QString& title);
    void ShowIndexRecord(TWdIndexRecord* item, const QString& title);
    /// An empty page titled "Glossmere": a search that found nothing.
    void ShowBlankPage();
    /// A file of the lexicon shown in the viewer (an information page, a linked page or picture).
    void ShowFile(const QString& fileName, TLingPageType type, const QString& title);

    bool CanGoBack() const;
    bool CanGoForward() const;
    void Back();
    void Forward();
    /// Shows the current history item again, without adding to the history.
    void ShowCurrentItem();

    /// Field types the entry page shows; every type but the vernacular gloss after a reset.
    TWdFieldTypes DisplayItems() const { return FDisplayItems; }
    /// One of View > Display's switches (examples, morphology, pictures, subentries). All but pictures
    /// change the letter pages, so cached pages go; the page shown is built again either way.
    void SetDisplaySwitch(TWdFieldType type, bool on);

    /// Every page kept, in every tab's history and in the letter-page cache, is built again when next
    /// shown: the interface language changed.
    void ClearCachedPages();
    /// An edited record was committed: its sub-entries may be gone or renamed.
    void RecordCommitted(const TWdEntryRecord* record);
    void RecordDeleted(const TWdEntryRecord* record);

    /// A new tab whose history holds the item; with `show` it becomes the current tab and is shown.
    void OpenInNewTab(TWdEntryRecord* record, TWdEntry* entry, bool show);
    void OpenCategoryInNewTab(TWdCategory* category, bool show);
    void OpenHomeInNewTab();
    void SetTab(int index);
    void CloseTab(int index);
    /// The title of tab `index`: that of its history's current item; "Glossmere" for the home page and
    /// for a history with nothing in it.
    QString TabTitle(int index) const;
    QStringList TabTitles() const;

    /// Follows a link of the page shown: letter pages, entries and categories are shown here (added to the
    /// history); everything else is returned for the window to carry out. Files are looked for from
    /// `currentFolder` and never outside the lexicon's folder.
    TWdLinkAction Click(const QString& target, const QString& currentFolder, const TWdLexicon* lexicon);
    /// A click with Ctrl held: a link to an entry or a category opens in a new tab, which with `show`
    /// (Shift held too) becomes the current tab; any other link does what `Click` does.
    TWdLinkAction ClickInNewTab(const QString& target, const QString& currentFolder,
                                const TWdLexicon* lexicon, bool show);

private:
    void BeforeRedisplay();
    void ClearPage(TLingPageType type);
    TWdCachedPage* LetterPage(const QString& start);
    void ShowEntryPage(TWdEntryRecord* record, TWdEntry* entry);
    void ShowCategoryPage(TWdCategory* category);
    void ShowCachedPage(const TWdCachedPage& page);
    void ShowHomePage();

    TWdPageSource* FSource;
    TWdShownPage FPage;
    TWdMultiHistoryTabList FTabs;
    TWdCachedPages FCache;
    TWdFieldTypes FDisplayItems;
    std::function<void()> FBeforeRedisplay;
};
