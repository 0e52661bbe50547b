#pragma once

#include "render/dictPageNavigatorU.h"

#include <memory>

class TPlMeasure;
class TWdDictionary;
class TWdDocumentWriterSettings;
class TWdHomePageWriter;
class TWdMultipleEntryDocumentWriter;
class TWdSingleEntryDocumentWriter;
class TWdWordTargets;

/// The pages of the main window, built by the writers of the open lexicon: the entry page, the letter,
/// category, search and index pages, and the home page (the welcome page without a lexicon).
class TWdMainPageSource : public TWdPageSource {
public:
    /// Dictionary and settings are borrowed and outlive the source; the dictionary may be empty.
    TWdMainPageSource(TWdDictionary* dictionary, TWdDocumentWriterSettings* settings);
    ~TWdMainPageSource() override;

    /// Text heights and picture sizes for the entry page; the real metrics unless a test gives fixed ones.
    void SetMeasure(const TPlMeasure* measure);
    /// The text of the More Info button, already HTML-escaped; the home page links to the information page
    /// only when it is given.
    void SetInfoCaption(const QString& caption) { FInfoCaption = caption; }
    /// The searched phrase the search-results pages mark; empty marks nothing.
    void SetHighlightedPhrase(const QString& phrase);

    void BuildEntryPage(TWdEntry* entry, TWdFieldTypes displayItems, QStringList& html,
                        TWdLinkList& links) override;
    void BuildLetterPage(const QString& start, QStringList& html, TWdLinkList& links) override;
    void BuildCategoryPage(TWdCategory* category, QStringList& html, TWdLinkList& links) override;
    void BuildSearchResultsPage(const std::vector<TWdEntryRecord*>& records, QStringList& html,
                                TWdLinkList& links) override;
    void BuildIndexRecordPage(TWdIndexRecord* item, QStringList& html, TWdLinkList& links) override;
    void BuildHomePage(QStringList& html, TWdLinkList& links) override;
    bool HasLexicon() const override;
    QString LetterTitle(const QString& start) const override;
    QString EntryTitle(const TWdEntry* entry) const override;
    QString CategoryTitle(const TWdCategory* category) const override;
    void LexiconChanged() override;
    /// Builds up to `count` entries' worth of where the page words lead, ahead of the first page that
    /// needs it (a window calls it while idle); true while some are left.
    bool BuildWordTargets(int count);

    /// What the multiple-entry pages show: the lexicon's display items with glosses and main-entry
    /// references.
    TWdFieldTypes PageDisplayItems() const;

private:
    template <typename TWriter> void Prepare(TWriter& writer) const;
    /// The pages writer, knowing where the words of the lexicon lead as it is now.
    TWdMultipleEntryDocumentWriter& PagesWriter();

    TWdDictionary* FDictionary;
    TWdDocumentWriterSettings* FSettings;
    QString FInfoCaption;
    std::unique_ptr<TWdSingleEntryDocumentWriter> FEntryWriter;
    std::unique_ptr<TWdMultipleEntryDocumentWriter> FPagesWriter;
    std::unique_ptr<TWdHomePageWriter> FHomeWriter;
    std::unique_ptr<TWdWordTargets> FWordTargets;
};
