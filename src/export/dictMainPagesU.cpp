/*
 * Builds the HTML pages of the main view by handing each request to one of three writers, for
 * single entries, for lists of entries and for the home page. All three work on the same
 * dictionary and the same settings object, so a change to the settings, such as the highlighted
 * phrase, reaches each of them. List pages also need the word targets, which can be built ahead in
 * portions and are completed on demand. After the lexicon changes, LexiconChanged must be called
 * so that the old targets are dropped.
 */
#include "export/dictMainPagesU.h"

#include "core/dictCategoryU.h"
#include "core/dictEntryU.h"
#include "core/dictSettingsU.h"
#include "core/dictWordTargetsU.h"
#include "document/dictDictionaryU.h"
#include "export/dictMultipleEntryDocumentWriterU.h"
#include "render/dictDocumentWriterSettingsU.h"
#include "render/dictHomePageWriterU.h"
#include "render/dictSingleEntryDocumentWriterU.h"

#include <limits>

TWdMainPageSource::TWdMainPageSource(TWdDictionary* dictionary, TWdDocumentWriterSettings* settings)
    : FDictionary(dictionary), FSettings(settings),
      FEntryWriter(std::make_unique<TWdSingleEntryDocumentWriter>()),
      FPagesWriter(std::make_unique<TWdMultipleEntryDocumentWriter>()),
      FHomeWriter(std::make_unique<TWdHomePageWriter>()) {
    Prepare(*FEntryWriter);
    Prepare(*FPagesWriter);
    Prepare(*FHomeWriter);
}

TWdMainPageSource::~TWdMainPageSource() = default;

template <typename TWriter> void TWdMainPageSource::Prepare(TWriter& writer) const {
    writer.SetDictionary(FDictionary);
    writer.SetSettings(FSettings);
}

void TWdMainPageSource::SetMeasure(const TPlMeasure* measure) {
    FEntryWriter->SetMeasure(measure);
    FPagesWriter->SetMeasure(measure);
    FHomeWriter->SetMeasure(measure);
}

void TWdMainPageSource::SetHighlightedPhrase(const QString& phrase) {
    FSettings->SetHighlightedPhrase(phrase);
}

// The list pages get their writer through here, so the word targets are in place before a page is
// built. Targets that BuildWordTargets has only partly built are finished in one go, with the
// largest int as the count.
TWdMultipleEntryDocumentWriter& TWdMainPageSource::PagesWriter() {
    if (!FWordTargets)
        FWordTargets = std::make_unique<TWdWordTargets>(*FDictionary);
    else if (!FWordTargets->IsBuilt())
        FWordTargets->Build(std::numeric_limits<int>::max());
    FPagesWriter->SetWordTargets(FWordTargets.get());
    return *FPagesWriter;
}

// Can be called repeatedly to spread the work. The first call creates the targets, each call
// builds on with `count`, and the result of Build is passed back.
bool TWdMainPageSource::BuildWordTargets(int count) {
    if (!FWordTargets)
        FWordTargets = std::make_unique<TWdWordTargets>(*FDictionary, false);
    return FWordTargets->Build(count);
}

void TWdMainPageSource::LexiconChanged() {
    // The writer has to let go first, or it would keep a pointer to targets that the next line
    // destroys. The next list page makes new ones.
    FPagesWriter->SetWordTargets(nullptr);
    FWordTargets.reset();
}

// Changes a local copy, so glosses and main cross-references are shown on list pages without
// altering the user's own choice.
TWdFieldTypes TWdMainPageSource::PageDisplayItems() const {
    TWdFieldTypes items = FDictionary->Settings().DisplayItems();
    items.Include(TWdFieldType::wdGloss);
    items.Include(TWdFieldType::wdMainCrossRef);
    return items;
}

void TWdMainPageSource::BuildEntryPage(TWdEntry* entry, TWdFieldTypes displayItems, QStringList& html,
                                       TWdLinkList& links) {
    FEntryWriter->BuildLexicalEntryPage(html, entry, links, displayItems);
}

void TWdMainPageSource::BuildLetterPage(const QString& start, QStringList& html, TWdLinkList& links) {
    PagesWriter().BuildAlphaLinesPage(html, start, links, PageDisplayItems());
}

void TWdMainPageSource::BuildCategoryPage(TWdCategory* category, QStringList& html, TWdLinkList& links) {
    TWdFieldTypes items = PageDisplayItems();
    items.Exclude(TWdFieldType::wdSubEntry);
    PagesWriter().BuildCategoryPage(html, category, links, items);
}

void TWdMainPageSource::BuildSearchResultsPage(const std::vector<TWdEntryRecord*>& records, QStringList& html,
                                               TWdLinkList& links) {
    PagesWriter().BuildSearchResultsPage(html, records, links, PageDisplayItems());
}

void TWdMainPageSource::BuildIndexRecordPage(TWdIndexRecord* item, QStringList& html, TWdLinkList& links) {
    PagesWriter().BuildIndexMultiEntryPage(html, item, links, PageDisplayItems());
}

void TWdMainPageSource::BuildHomePage(QStringList& html, TWdLinkList& links) {
    // A searched phrase marks the pages of the search, never the letters of the home page.
    const QString phrase = FSettings->HighlightedPhrase();
    // The settings are shared with the other writers, so the phrase is put back afterwards.
    // Otherwise later search pages would lose their marks.
    FSettings->SetHighlightedPhrase({});
    FHomeWriter->BuildHomePage(html, &links, nullptr, FInfoCaption);
    FSettings->SetHighlightedPhrase(phrase);
}

bool TWdMainPageSource::HasLexicon() const {
    return !FDictionary->DatabaseFileName().isEmpty();
}

// Asks the writer directly and not through PagesWriter(), so that a title alone does not set off
// building the word targets.
QString TWdMainPageSource::LetterTitle(const QString& start) const {
    return FPagesWriter->LetterTitle(start);
}

QString TWdMainPageSource::EntryTitle(const TWdEntry* entry) const {
    return entry->Name();
}

QString TWdMainPageSource::CategoryTitle(const TWdCategory* category) const {
    return category->IndexAndDisplayName(FEntryWriter->InterfaceLanguage());
}
