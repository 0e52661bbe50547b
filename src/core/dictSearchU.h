#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class TWdEntry;
class TWdEntryRecord;
class TWdLexicon;

/// The groups of a search's results, in the order the Search list shows them.
enum class TWdSearchGroup { sgLexicalEntries, sgDefinitions, sgExamples, sgMorphology };
inline constexpr std::array<TWdSearchGroup, 4> kSearchGroups = {
    TWdSearchGroup::sgLexicalEntries, TWdSearchGroup::sgDefinitions, TWdSearchGroup::sgExamples,
    TWdSearchGroup::sgMorphology};

/// A search as the Search tab asks for it.
struct TWdSearchRequest {
    /// As typed; trimmed by the search.
    QString Text;
    bool WholeWords = true;
    /// Only the lexicon's own language, else every writing system of the lexicon.
    bool VernacularOnly = false;
    /// The text is searched as written: no wildcards, and its brackets and other expression characters
    /// stand for themselves.
    bool Literal = false;
};

/// The records a search found, borrowed from the lexicon, each group in display order. A record may
/// stand in several groups.
class TWdSearchResults {
public:
    const std::vector<TWdEntryRecord*>& Group(TWdSearchGroup group) const { return FGroups[Slot(group)]; }
    std::vector<TWdEntryRecord*>& Group(TWdSearchGroup group) { return FGroups[Slot(group)]; }
    int Count(TWdSearchGroup group) const { return static_cast<int>(Group(group).size()); }
    bool IsEmpty() const;
    /// The groups that have records, in order.
    std::vector<TWdSearchGroup> ShownGroups() const;
    /// One caption per shown group with its count; "Lexical Entries (0)" alone when nothing was found.
    QStringList Captions() const;

    /// The expression engine's message when the text made no valid pattern; the groups are then empty.
    const QString& ErrorString() const { return FErrorString; }
    void SetErrorString(const QString& message) { FErrorString = message; }
    bool IsValid() const { return FErrorString.isEmpty(); }

private:
    static size_t Slot(TWdSearchGroup group) { return static_cast<size_t>(group); }

    std::array<std::vector<TWdEntryRecord*>, 4> FGroups;
    QString FErrorString;
};

/// "Lexical Entries (3)" and so on, translated.
QString SearchGroupCaption(TWdSearchGroup group, int count);

/// Tests every displayed record, in display order: its name or a sub-entry's name (against the text
/// without the lexicon language's ignored characters) for Lexical Entries, the senses' glosses or
/// definitions for Definitions, examples for Examples and morphology for Morphology. An empty text finds
/// nothing.
TWdSearchResults RunSearch(TWdLexicon& lexicon, const TWdSearchRequest& request);

/// Which node of the Search list a finished search selects.
struct TWdSearchSelection {
    enum TKind { ssNothing, ssGroup, ssFirstRecord };
    TKind Kind = ssNothing;
    TWdSearchGroup Group = TWdSearchGroup::sgLexicalEntries;
};

/// Fewer than two name matches and either exactly one or fewer than two gloss matches: the first record
/// of the first group that has any; otherwise that group itself. Nothing when every group is empty.
TWdSearchSelection ChooseSearchSelection(const TWdSearchResults& results);

/// A record's text under a group: in Morphology its morphology text without digits, formatting codes
/// and entities for angle brackets (the record name when it has none); elsewhere the record name.
QString SearchResultText(const TWdEntryRecord& record, TWdSearchGroup group);

/// What the window does for "Search..." on text selected in the page.
struct TWdPageSearchAction {
    enum TKind { psNothing, psShowEntry, psRunSearch };
    TKind Kind = psNothing;
    /// psShowEntry: the entry found for the text, the record to show and the row of its main entry
    /// in the Lexicon list.
    TWdEntry* Entry = nullptr;
    TWdEntryRecord* Record = nullptr;
    int Row = -1;
    /// psRunSearch: the search to run on the Search tab; its text goes into the search box.
    TWdSearchRequest Search;
};

/// Exactly one displayed record whose glosses in the lexicon's own language hold the selected text: the
/// entry found for that word, when there is one. Otherwise a search for the text as written, whole
/// words, in all languages.
TWdPageSearchAction DecidePageSearch(TWdLexicon& lexicon, const QString& selectedText);
