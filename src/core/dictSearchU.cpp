#include "core/dictSearchU.h"

#include "core/dictEntryU.h"
#include "core/dictLexiconU.h"
#include "core/dictRecordPrefilterU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "core/dictSearchPatternU.h"
#include "core/dictSettingsU.h"
#include "core/dictTextMatchU.h"
#include "text/dictWritingSystemU.h"
#include "text/dictWritingSystemsU.h"

#include <QCoreApplication>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QString Tr(const char* text) {
    return QCoreApplication::translate("TWdSearchResults", text);
}

QString MakePattern(const QString& text, const TWdSearchRequest& request) {
    if (!request.Literal)
        return BuildSearchPattern(text, request.WholeWords);
    const QString escaped = EscapeSearchText(text);
    return request.WholeWords ? WholeWordsPrefix() + escaped + WholeWordsSuffix() : escaped;
}

/// Without a main language none: a null writing system would stand for texts of unknown language.
TWdSearchLanguages VernacularOnly(const TWdLexicon& lexicon) {
    if (TWdWritingSystem* vernacular = lexicon.Language())
        return {vernacular};
    return {};
}

TWdSearchLanguages SearchLanguages(TWdLexicon& lexicon, bool vernacularOnly) {
    if (vernacularOnly)
        return VernacularOnly(lexicon);
    TWdSearchLanguages langs;
    const TWdWritingSystems& all = lexicon.WritingSystems();
    for (int i = 0; i < all.Count(); ++i)
        langs.push_back(all[i]);
    return langs;
}

/// The message of the first of the matchers that did not compile; empty when all did.
QString FirstError(std::initializer_list<const TWdTextMatcher*> matchers) {
    for (const TWdTextMatcher* matcher : matchers)
        if (!matcher->IsValid())
            return matcher->ErrorString();
    return QString();
}

} // namespace

bool TWdSearchResults::IsEmpty() const {
    return std::all_of(FGroups.begin(), FGroups.end(), [](const auto& group) { return group.empty(); });
}

std::vector<TWdSearchGroup> TWdSearchResults::ShownGroups() const {
    std::vector<TWdSearchGroup> shown;
    for (TWdSearchGroup group : kSearchGroups)
        if (Count(group) > 0)
            shown.push_back(group);
    return shown;
}

QStringList TWdSearchResults::Captions() const {
    if (IsEmpty())
        return {SearchGroupCaption(TWdSearchGroup::sgLexicalEntries, 0)};
    QStringList captions;
    for (TWdSearchGroup group : ShownGroups())
        captions << SearchGroupCaption(group, Count(group));
    return captions;
}

QString SearchGroupCaption(TWdSearchGroup group, int count) {
    switch (group) {
    case TWdSearchGroup::sgLexicalEntries:
        return Tr("Lexical Entries (%1)").arg(count);
    case TWdSearchGroup::sgDefinitions:
        return Tr("Definitions (%1)").arg(count);
    case TWdSearchGroup::sgExamples:
        return Tr("Examples (%1)").arg(count);
    case TWdSearchGroup::sgMorphology:
        return Tr("Morphology (%1)").arg(count);
    }
    return QString();
}

TWdSearchResults RunSearch(TWdLexicon& lexicon, const TWdSearchRequest& request) {
    TWdSearchResults results;
    const QString text = request.Text.trimmed();
    if (text.isEmpty())
        return results;
    const TWdWritingSystem* vernacular = lexicon.Language();
    // Names are compared without the characters the lexicon's sorting ignores, so "ka-" finds "ka".
    const QString nameText = vernacular ? vernacular->Sorting().RemoveIgnoreChars(text) : text;
    // Each pattern is compiled once for the whole lexicon.
    const TWdTextMatcher search(MakePattern(text, request));
    const TWdTextMatcher nameSearch(MakePattern(nameText, request));
    if (const QString error = FirstError({&search, &nameSearch}); !error.isEmpty()) {
        results.SetErrorString(error);
        return results;
    }
    const TWdSearchLanguages langs = SearchLanguages(lexicon, request.VernacularOnly);
    // Both patterns require the same word when the text has no characters the names ignore.
    const bool oneWord = search.RequiredText() == nameSearch.RequiredText();
    const TWdRecordPrefilter prefilter(lexicon, search);
    const TWdEntryRecords& records = lexicon.Records();
    std::vector<TWdEntryRecord*> candidates;
    for (int i = 0; i < records.Count(); ++i)
        if (TWdEntryRecord* record = records.Items(i);
            record->IsDisplayed() && (!oneWord || prefilter.MayMatch(*record)))
            candidates.push_back(record);
    // Examples and morphology are among the fields a load defers: parsed on every core at once here, rather
    // than one record after another as the search reaches them.
    lexicon.ParseDeferredFields(candidates);
    for (TWdEntryRecord* record : candidates) {
        if (record->IsSubEntryNameMatch(nameSearch))
            results.Group(TWdSearchGroup::sgLexicalEntries).push_back(record);
        if (record->IsSearchMatch(search, langs))
            results.Group(TWdSearchGroup::sgDefinitions).push_back(record);
        if (record->IsExamplesMatch(search, langs))
            results.Group(TWdSearchGroup::sgExamples).push_back(record);
        if (record->IsMorphologyMatch(search, langs))
            results.Group(TWdSearchGroup::sgMorphology).push_back(record);
    }
    return results;
}

TWdSearchSelection ChooseSearchSelection(const TWdSearchResults& results) {
    const std::vector<TWdSearchGroup> shown = results.ShownGroups();
    if (shown.empty())
        return {};
    const int names = results.Count(TWdSearchGroup::sgLexicalEntries);
    const int glosses = results.Count(TWdSearchGroup::sgDefinitions);
    // A single hit, or a single name among many glosses, is most likely the word wanted: show it.
    const bool showRecord = names < 2 && (names == 1 || glosses < 2);
    return {showRecord ? TWdSearchSelection::ssFirstRecord : TWdSearchSelection::ssGroup, shown.front()};
}

QString SearchResultText(const TWdEntryRecord& record, TWdSearchGroup group) {
    if (group != TWdSearchGroup::sgMorphology)
        return record.RecordName();
    const TWdEntry* entry = record.Entry();
    // Codes first: a user style's tag may hold a digit.
    QString text = entry->RemoveFormattingCodes(entry->MorphologyText());
    text.removeIf([](QChar c) { return c >= u'0' && c <= u'9'; });
    text.replace(u"&lt;"_s, u"<"_s).replace(u"&gt;"_s, u">"_s);
    return text.isEmpty() ? record.RecordName() : text;
}

TWdPageSearchAction DecidePageSearch(TWdLexicon& lexicon, const QString& selectedText) {
    TWdPageSearchAction action;
    const QString text = selectedText.trimmed();
    if (text.isEmpty())
        return action;
    const TWdTextMatcher search(EscapeSearchText(text));
    const TWdSearchLanguages vernacular = VernacularOnly(lexicon);
    int matches = 0;
    const TWdEntryRecords& records = lexicon.Records();
    for (int i = 0; i < records.Count() && matches < 2; ++i)
        if (records.Items(i)->IsDisplayed() && records.Items(i)->IsSearchMatch(search, vernacular))
            ++matches;
    if (matches == 1) {
        if (TWdEntry* entry = lexicon.GetEntryFromWord(text)) {
            action.Kind = TWdPageSearchAction::psShowEntry;
            action.Entry = entry;
            action.Record = entry->ParentRecord();
            action.Row = action.Record ? action.Record->Entry()->MainEntryIndex() : entry->MainEntryIndex();
            return action;
        }
    }
    // Selected text is prose, not a pattern: its brackets, dots and question marks mean themselves.
    action.Kind = TWdPageSearchAction::psRunSearch;
    action.Search = {text, true, false, true};
    return action;
}
