// The four multi-entry pages of the main window and the three document bodies.
#include "base/dictProgressU.h"
#include "core/dictCategoryU.h"
#include "core/dictEntryU.h"
#include "core/dictIndexesU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "core/dictSenseU.h"
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "export/dictMultipleEntryDocumentWriterU.h"
#include "render/dictDocumentWriterSettingsU.h"
#include "text/classAccentFoldingU.h"
#include "text/classCollatorU.h"
#include "text/classWritingSystemSortingU.h"
#include "text/dictDisplayNamesU.h"
#include "text/dictWritingSystemU.h"

#include <QSet>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// Falls back to "en" when the writer has no dictionary, so a caption can be looked up before a
// document is attached.
QString Tr(const TWdDocumentWriter& writer, const QString& text) {
    const QString lang = writer.Dictionary() ? writer.Dictionary()->InterfaceLanguage() : u"en"_s;
    return ActiveTranslator().Translate(lang, text);
}

// Sets a collator to primary strength for as long as it lives.
class TPrimaryStrength {
public:
    // A null collator is accepted, and construction and destruction then do nothing. Callers use
    // this to ask for the weaker comparison only in some cases.
    explicit TPrimaryStrength(TMzCollator* collator) : FCollator(collator) {
        if (FCollator) {
            FSaved = FCollator->GetStrength();
            FCollator->SetStrength(0);
        }
    }
    // Puts the saved strength back on every way out of the scope. The collator belongs to the
    // writing system and is shared, so a strength left at 0 would change later sorting as well.
    ~TPrimaryStrength() {
        if (FCollator)
            FCollator->SetStrength(FSaved);
    }
    // A copy would restore the strength a second time, perhaps after someone else had changed it,
    // so copying is ruled out.
    TPrimaryStrength(const TPrimaryStrength&) = delete;
    TPrimaryStrength& operator=(const TPrimaryStrength&) = delete;

private:
    TMzCollator* FCollator;
    int FSaved = 0;
};

// Takes at least one character even for a length of 0 or less, lower-cases it by the rules of the
// writing system if there is one, and then folds accents: "Été" with length 1 gives "e". Only the
// name is folded here; the callers compare the result with their letter as it stands.
QString FoldedFirst(const TWdWritingSystem* ws, const QString& name, qsizetype length) {
    const QString first = name.left(std::max<qsizetype>(1, length));
    return FoldAccents(ws ? ws->ToLowerCase(first) : first.toLower());
}

// Puts a category before its children and finishes one branch before the next. With A holding B, B
// holding C, and D beside A, the order is A, B, C, D. The classified document relies on this to
// put sub-category titles after those of their parents.
void CategoriesDepthFirst(TWdCategory* category, std::vector<TWdCategory*>& out) {
    out.push_back(category);
    for (int i = 0; i < category->Count(); ++i)
        CategoriesDepthFirst(category->Items(i), out);
}

// The name a record is filed under in the alphabet.
QString RecordLetterName(const TWdEntryRecord* record, const TWdWritingSystem* ws) {
    QString name = record->RecordName();
    if (ws && ws->AlphaSelect() != TLingAlphaSelect::asLexicalEntryName && record->Entry() &&
        !record->Entry()->LexicalName().isEmpty())
        name = record->Entry()->LexicalName();
    // Ignored characters are dropped before the first letter is looked at, so a name that opens
    // with one is filed under the letter behind it. The result can be empty if nothing else was in
    // the name. Without a writing system the name stays as it is.
    return ws ? ws->Sorting().RemoveIgnoreChars(name) : name;
}
} // namespace

// --- Pages.

void TWdMultipleEntryDocumentWriter::WritePage(QStringList& html, TWdDisplayMode mode, bool compact,
                                               bool indent, const std::function<void()>& body) {
    // The mode must be set before the style sheet is written: IsColourDropped reads DisplayMode()
    // and not the mode handed to WriteStyleSheet.
    SetDisplayMode(mode);
    const QString pad = indent ? u" "_s : QString();
    html << u"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
            u"\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">"_s
         << u"<html>"_s;
    if (!compact)
        html << QString();
    html << u"<head>"_s << pad + u"<style fprolloverstyle>A:hover {text-decoration: underline}</style>"_s
         << pad + u"<style>"_s;
    // Rebuilds both style lists before writing them, so they are filled for this mode by the time
    // the body runs.
    WriteStyleSheet(html, mode);
    html << pad + u"</style>"_s << u"</head>"_s;
    if (!compact)
        html << QString();
    html << u"<body>"_s;
    // The body appends to the same list as the frame, so it must run exactly here, between the two
    // body tags. A callback that adds nothing still leaves a complete page.
    body();
    html << u"</body>"_s;
    if (!compact)
        html << QString();
    html << u"</html>"_s;
}

void TWdMultipleEntryDocumentWriter::BuildAlphaLinesPage(QStringList& html, const QString& startChar,
                                                         TWdLinkList& links, TWdFieldTypes displayItems) {
    WritePage(html, TWdDisplayMode::dmInternalAlpha, false, false,
              [&] { BuildAlphaLinesBody(html, startChar, links, displayItems); });
}

// Tests each displayed record against the one requested letter. If the custom order knows the
// letter, positions in that order decide; otherwise sortIndex stays -1 and the collator, or accent
// folding, compares the text.
void TWdMultipleEntryDocumentWriter::BuildAlphaLinesBody(QStringList& html, const QString& startChar,
                                                         TWdLinkList& links, TWdFieldTypes displayItems) {
    TWdWritingSystem* ws = Vernacular();
    int sortIndex = -1;
    if (ws) {
        // The sorting has to be initialised before its style, sort order or collator is read
        // below.
        ws->Sorting().Initialise();
        const bool simple = ws->Sorting().SortingStyle() == TMzWritingSystemSortingStyle::ssCustomSimple;
        if (simple && ws->Sorting().SortOrder().Count() > 0)
            sortIndex = ws->Sorting().SortOrder().GetSortIndexForFirstChar(startChar);
    }
    // Needed only when text is compared. Primary strength lets "É" and "e" count as the same
    // letter; with a position found the guard gets null and leaves the collator alone.
    TPrimaryStrength primary(sortIndex < 0 && ws ? ws->Sorting().Collator() : nullptr);
    const TWdEntryRecords& records = Dictionary()->Records();
    for (int i = 0; i < records.Count(); ++i) {
        const TWdEntryRecord* record = records.Items(i);
        if (record->IsDisplayed() && RecordMatchesLetter(record, startChar, sortIndex))
            BuildEntryLine(record->Entry(), html, {}, displayItems, false, &links);
    }
}

// Decides in a fixed order: position in the sort order, then the collator, then accent folding. An
// empty name matches no letter. The caller must have set the collator to primary strength if case
// and accents are to be ignored, because this method does not do it.
bool TWdMultipleEntryDocumentWriter::NameMatchesLetter(const TWdWritingSystem* ws, const QString& name,
                                                       const QString& letter, int sortIndex) const {
    if (name.isEmpty())
        return false;
    if (!ws)
        return FoldedFirst(nullptr, name, 1) == letter;
    const TMzSimpleSortOrder& order = ws->Sorting().SortOrder();
    int matched = 0;
    // Besides the position, the lookup reports in matched how many characters the first letter
    // takes up. If the order lists "ch" as one letter, "chat" is meant to give 2 and not 1.
    const int first = order.Count() > 0 ? order.GetSortIndexForFirstChar(name, &matched) : -1;
    // A known position settles the question. A name whose first letter is not in the order has
    // another position and is refused, without a second try by text.
    if (sortIndex >= 0)
        return first == sortIndex;
    // Takes the longer of the two lengths so that letters of several characters compare whole. For
    // the letter "ng", the name "nga" and an empty order, matched is 0 and the length becomes 2,
    // so "ng" is compared with "ng" and not just "n".
    const qsizetype length = std::max<qsizetype>(matched, letter.size());
    if (const TMzCollator* collator = ws->Sorting().Collator())
        return collator->Compare(name.left(length), letter) == 0;
    return FoldedFirst(ws, name, matched > 0 ? matched : 1) == letter;
}

bool TWdMultipleEntryDocumentWriter::RecordMatchesLetter(const TWdEntryRecord* record, const QString& letter,
                                                         int sortIndex) const {
    const TWdWritingSystem* ws = Vernacular();
    return NameMatchesLetter(ws, RecordLetterName(record, ws), letter, sortIndex);
}

void TWdMultipleEntryDocumentWriter::BuildCategoryPage(QStringList& html, TWdCategory* category,
                                                       TWdLinkList& links, TWdFieldTypes displayItems) {
    WritePage(html, TWdDisplayMode::dmInternalCategory, true, false,
              [&] { BuildCategoryBody(html, category, links, displayItems); });
}

void TWdMultipleEntryDocumentWriter::BuildCategoryBody(QStringList& html, TWdCategory* category,
                                                       TWdLinkList& links, TWdFieldTypes displayItems) {
    // Written before the null check, so a page without a category still has an empty paragraph as
    // its body.
    html << u"<p></p>"_s;
    if (!category)
        return;
    const QString lang = InterfaceLanguage();
    const QString description = category->Descriptions().GetDisplayName(lang);
    if (!description.isEmpty()) {
        html << StartParagraphAtTop(0.3) + WriteSpan(u"wdCategoryDescription"_s, description) +
                    EndParagraph();
        html << u"<hr/>"_s;
    }
    // The same entry can be reached through a record that is hidden or through none at all; both
    // are left out. The order of the category's own list is kept.
    for (TWdEntry* entry : category->EntryList())
        if (entry->ParentRecord() && entry->ParentRecord()->IsDisplayed())
            BuildEntryLine(entry, html, {}, displayItems, false, &links);
    // StartLink is given only the list and not the target, so the target must be added to the list
    // before the link is opened. Parent and sub-categories share this code and so look alike.
    auto linkParagraph = [&](TWdCategory* target) {
        const QString name = target->IndexAndDisplayName(lang);
        links.Add(name, target);
        html << StartIndentedParagraph(0.2, 0.1) + StartLink(links) + WriteSpan(u"wdCategory"_s, name) +
                    EndLink() + EndParagraph();
    };
    // A top category has no parent, and then the heading is dropped along with the link.
    if (TWdCategory* parent = category->Parent()) {
        html << StartParagraphAtTop(0.4) + WriteSpan(u"wdMiniHeading"_s, Tr(*this, u"Parent category:"_s)) +
                    EndParagraph();
        linkParagraph(parent);
    }
    if (category->Count() > 0) {
        html << StartParagraphAtTop(0.4) + WriteSpan(u"wdMiniHeading"_s, Tr(*this, u"Sub-categories:"_s)) +
                    EndParagraph();
        for (int i = 0; i < category->Count(); ++i)
            linkParagraph(category->Items(i));
    }
}

void TWdMultipleEntryDocumentWriter::BuildSearchResultsPage(QStringList& html,
                                                            const std::vector<TWdEntryRecord*>& records,
                                                            TWdLinkList& links, TWdFieldTypes displayItems) {
    // Keeps the order of the search result and skips null records. IsDisplayed is not asked here,
    // so a record that was found is shown even if the alphabet page would leave it out.
    WritePage(html, TWdDisplayMode::dmInternalAlpha, false, true, [&] {
        for (TWdEntryRecord* record : records)
            if (record)
                BuildEntryLine(record->Entry(), html, {}, displayItems, false, &links);
    });
}

void TWdMultipleEntryDocumentWriter::BuildIndexMultiEntryPage(QStringList& html, TWdIndexRecord* indexRecord,
                                                              TWdLinkList& links,
                                                              TWdFieldTypes displayItems) {
    WritePage(html, TWdDisplayMode::dmInternalAlpha, false, false, [&] {
        // A null index record gives a page with an empty body instead of no page.
        if (!indexRecord)
            return;
        // Senses take precedence: for a record with both senses and entries, only the parent
        // entries of its senses are listed, and the second branch is not reached.
        if (indexRecord->HasSenses()) {
            TWdSenses* senses = indexRecord->UniqueEntrySenses();
            for (int i = 0; senses && i < senses->Count(); ++i)
                BuildEntryLine(senses->Items(i)->ParentEntry(), html, {}, displayItems, false, &links);
        } else if (indexRecord->HasEntries()) {
            for (TWdEntry* entry : indexRecord->Entries()->List())
                BuildEntryLine(entry, html, {}, displayItems, false, &links);
        }
    });
}

// --- Document bodies.

std::vector<std::vector<int>> TWdMultipleEntryDocumentWriter::RecordsByLetter(const QStringList& alphabet,
                                                                              TWdWritingSystem* ws) const {
    // Each displayed record goes under the first letter it matches, so none is written twice; one that
    // matches none (a name starting with a mark outside the alphabet) goes with the record before it in
    // sort order, so none is lost.
    std::vector<int> sortIndexes;
    // The position of each letter is looked up once here and not again for every record. It is -1
    // when there is no order or the order does not know the letter. Callers must have initialised
    // the sorting first.
    for (const QString& letter : alphabet)
        sortIndexes.push_back(ws && ws->Sorting().SortOrder().Count() > 0
                                  ? ws->Sorting().SortOrder().GetSortIndexForFirstChar(letter)
                                  : -1);
    std::vector<std::vector<int>> byLetter(size_t(alphabet.size()));
    std::vector<int> unplaced;
    int previous = -1;
    const TWdEntryRecords& records = Dictionary()->Records();
    for (int i = 0; i < records.Count(); ++i) {
        const TWdEntryRecord* record = records.Items(i);
        // Records without an entry are dropped here, which is why AddBodyLexEntries can use
        // Entry() on the listed indexes without a check.
        if (!record->IsDisplayed() || !record->Entry())
            continue;
        const QString name = RecordLetterName(record, ws);
        int found = -1;
        // Stops at the first letter that fits. A letter outside the sort order is compared by
        // accent folding and not through the collator, so no primary strength guard is needed
        // around this method.
        for (qsizetype a = 0; a < alphabet.size() && found < 0; ++a) {
            const int sortIndex = sortIndexes[size_t(a)];
            if (sortIndex >= 0 ? NameMatchesLetter(ws, name, alphabet[a], sortIndex)
                               : !name.isEmpty() && FoldedFirst(ws, name, 1) == alphabet[a])
                found = static_cast<int>(a);
        }
        // Relies on the records being in sort order: a name that fits no letter then stands next
        // to its neighbours and takes the letter of the one before it.
        if (found < 0)
            found = previous;
        if (found < 0) {
            unplaced.push_back(i);
            continue;
        }
        // Records that came before the first placed one join that record's letter, ahead of it.
        // Say the alphabet is a, b and records 0 to 3 start with "?", "a", "?" and "b": record 0
        // waits, record 1 pulls it in, record 2 follows record 1, and the result is {0, 1, 2} and
        // {3}. The plain assignment loses nothing, since every list is still empty while previous
        // is negative.
        if (!unplaced.empty() && previous < 0) {
            byLetter[size_t(found)] = unplaced;
            unplaced.clear();
        }
        byLetter[size_t(found)].push_back(i);
        previous = found;
    }
    // Reached with waiting records only if not one record fitted a letter; they all go under the
    // first letter. With an empty alphabet there is no list to hold them.
    if (!unplaced.empty() && !byLetter.empty())
        byLetter.front() = unplaced;
    return byLetter;
}

// Sorts the records into letters first and then writes one section for each letter that has some.
// The export count rises by one for each entry written, while progress follows the letters.
void TWdMultipleEntryDocumentWriter::AddBodyLexEntries(QStringList& lines, TWdProgress* progress,
                                                       TWdFieldTypes displayItems) {
    if (progress)
        progress->SetCaption(Tr(*this, u"Writing lexical entries..."_s));
    Settings()->SetExportCount(0);
    lines << QString();
    // The flag is a member and may still hold the state of an earlier document, so it is reset
    // before any section is opened.
    FBlockOpen = false;
    TWdWritingSystem* ws = Vernacular();
    // Must come before RecordsByLetter, which reads the sort order but does not initialise it.
    if (ws)
        ws->Sorting().Initialise();
    const QStringList& alphabet = Dictionary()->Alphabet();
    const TWdEntryRecords& records = Dictionary()->Records();
    const std::vector<std::vector<int>> byLetter = RecordsByLetter(alphabet, ws);
    int written = 0;
    for (qsizetype a = 0; a < alphabet.size(); ++a) {
        if (!byLetter[size_t(a)].empty()) {
            QStringList heading;
            // The number passed is that of sections written so far, not the place in the alphabet.
            // If a is empty and b and c have records, b gets 0 and c gets 1.
            StartLetterSection(heading, written, LetterTitle(alphabet[a], ws));
            lines << heading;
            FBlockOpen = true;
            ++written;
            for (const int i : byLetter[size_t(a)]) {
                // A null link list is passed, unlike on the pages, where links are collected for
                // the main window.
                BuildEntryLine(records.Items(i)->Entry(), lines, {}, displayItems, false, nullptr);
                Settings()->SetExportCount(Settings()->ExportCount() + 1);
            }
            CloseBlock(lines);
            lines << QString();
        }
        // Counts letters without records too, so the bar reaches 100 at the last letter. With 26
        // letters, the 13th gives 13 * 100 / 26 = 50. The loop does not run for an empty alphabet,
        // so there is no division by zero.
        if (progress)
            progress->SetPosition(static_cast<int>((a + 1) * 100 / alphabet.size()));
    }
    EndDocumentBody(lines);
}

// Flattens the category tree first, so the number of categories is known for the progress bar. An
// entry listed under two categories is written in both places and counted twice.
void TWdMultipleEntryDocumentWriter::AddBodyClassifiedLexEntries(QStringList& lines,
                                                                 TWdFieldTypes displayItems,
                                                                 TWdProgress* progress) {
    std::vector<TWdCategory*> categories;
    TWdCategories& tree = Dictionary()->Categories();
    for (int i = 0; i < tree.Count(); ++i)
        CategoriesDepthFirst(tree.Items(i), categories);
    if (progress)
        progress->SetCaption(Tr(*this, u"Writing lexical entries..."_s));
    Settings()->SetExportCount(0);
    FBlockOpen = false;
    const QString lang = InterfaceLanguage();
    int topLevel = 0;
    for (size_t c = 0; c < categories.size(); ++c) {
        TWdCategory* category = categories[c];
        if (category->HasVisibleEntries()) {
            const QString title = category->IndexAndDisplayName(lang);
            // Only a top category opens a new section. A category with a parent gets a centred
            // second-level title inside the running text, so the nesting below the first level
            // does not show in the layout.
            if (category->Parent()) {
                lines << StartAlignedParagraph(u"wdTitle2Para"_s, u"center"_s) +
                             WriteSpan(u"wdTitle2"_s, title) + EndParagraph();
            } else {
                StartCategorySection(lines, topLevel++, title);
            }
            for (TWdEntry* entry : category->EntryList()) {
                // The list may also hold entries of hidden records, even though the category has
                // visible ones, so each entry is tested again.
                if (!entry->ParentRecord() || !entry->ParentRecord()->IsDisplayed())
                    continue;
                BuildEntryLine(entry, lines, {}, displayItems, false, nullptr);
                Settings()->SetExportCount(Settings()->ExportCount() + 1);
            }
            lines << QString();
        }
        if (progress)
            progress->SetPosition(static_cast<int>((c + 1) * 100 / categories.size()));
    }
    // Nothing in this method sets the flag to true itself; that is left to the calls it makes. The
    // test keeps a document without any visible category from closing a block that was not opened.
    if (FBlockOpen) {
        CloseBlock(lines);
        lines << QString();
    }
    EndDocumentBody(lines);
}

// Derives the letters from the names in the index and not from a fixed alphabet. It collects the
// distinct first letters, sorts them, and then merges those that differ only in case or accent.
// The language must not be null, and its sorting must be initialised already.
QStringList TWdMultipleEntryDocumentWriter::CollectIndexLetters(TWdWritingSystem* language,
                                                                const std::vector<TWdIndexRecord*>& records) {
    QSet<QString> seen;
    seen.reserve(1023);
    QStringList letters;
    const TMzSimpleSortOrder& order = language->Sorting().SortOrder();
    for (TWdIndexRecord* record : records) {
        const QString name = language->Sorting().RemoveIgnoreChars(record->RecordName());
        if (name.isEmpty())
            continue;
        int matched = 0;
        if (order.Count() > 0)
            order.GetSortIndexForFirstChar(name, &matched);
        // Uses the length the sort order matched, or the language's own count for a first letter
        // the order does not know. Case and accents are kept at this stage, so "Eau", "eau" and
        // "Été" give three letters.
        const QString letter = name.left(matched > 0 ? matched : order.GetNumOfCharsInFirstChar(name, 0));
        if (!seen.contains(letter)) {
            seen.insert(letter);
            letters << letter;
        }
    }
    // Sorted before the guard below is set, so the comparison still has its usual strength. The
    // merge looks only at neighbours and would miss variants that were not side by side.
    std::stable_sort(letters.begin(), letters.end(), [language](const QString& a, const QString& b) {
        return language->Sorting().Compare(a, b) < 0;
    });
    // From here on, letters that differ only in case or accent are to count as equal, for this
    // merge alone. The strength is restored on return, and the caller sets its own guard
    // afterwards.
    TPrimaryStrength primary(language->Sorting().Collator());
    QStringList distinct;
    // The first of several variants becomes the heading. If the order puts "E", "e" and "É" in one
    // group, they share a position and only the first stays. Without a position, a letter is kept
    // only if both the collator and the folded lower-case form tell it apart from the last one
    // kept.
    for (const QString& letter : std::as_const(letters)) {
        if (distinct.isEmpty())
            distinct << letter;
        else if (const int index = order.Count() > 0 ? order.GetSortIndexForFirstChar(letter) : -1;
                 index >= 0 ? index != order.GetSortIndexForFirstChar(distinct.last())
                            : language->Sorting().Compare(letter, distinct.last()) != 0 &&
                                  FoldAccents(language->ToLowerCase(letter)) !=
                                      FoldAccents(language->ToLowerCase(distinct.last())))
            distinct << letter;
    }
    return distinct;
}

void TWdMultipleEntryDocumentWriter::WriteIndexRecordParagraph(QStringList& lines, TWdIndexRecord* record,
                                                               TWdWritingSystem* language) {
    // The line uses the headword paragraph style of the lexicon, so index records share its
    // indents.
    lines << StartClassParagraph(u"wdLexEntryPara"_s);
    QString line =
        WriteSpanForLanguage(u"wdIndexEntryName"_s, language, record->RecordName()) + HeadwordSeparator();
    TWdSenses* senses = record->Senses();
    // One paragraph holds all senses, with a line break between them but not before the first. A
    // null or empty list leaves just the name and its separator.
    for (int i = 0; senses && i < senses->Count(); ++i) {
        TWdSense* sense = senses->Items(i);
        if (i > 0)
            line += LineBreak();
        const QString partOfSpeech = sense->PartOfSpeechText();
        if (!partOfSpeech.isEmpty()) {
            QString text = Dictionary()->Settings().FormatPartOfSpeech(partOfSpeech);
            // Abbreviations that already end in a full stop are left alone: "n" becomes "n." while
            // "adv." does not get a second one.
            if (!text.endsWith(u'.'))
                text += u'.';
            line += WriteSpan(u"wdPartOfSpeech"_s, text + HardSpaces(1));
        }
        // The headword is in the vernacular while the record name above is in the index language,
        // so each needs its own language span.
        if (TWdEntry* entry = sense->ParentEntry())
            line += WriteSpanForLanguage(u"wdLexEntryName"_s, Vernacular(), entry->NameWithFormatting());
    }
    lines << line << EndParagraph();
}

void TWdMultipleEntryDocumentWriter::AddBodyIndexEntries(QStringList& lines, TWdWritingSystem* indexLanguage,
                                                         TWdFieldTypes, TWdProgress* progress) {
    if (progress)
        progress->SetCaption(Tr(*this, u"Writing index records..."_s));
    lines << QString();
    Settings()->SetExportCount(0);
    FBlockOpen = false;
    const TWdIndexRecords* index =
        indexLanguage ? Dictionary()->Indexes().FindIndex(TWdIndexType::idxLanguage, indexLanguage) : nullptr;
    // The body is still finished when no language was given or it has no index, so the caller gets
    // a closed, empty document.
    if (!index) {
        EndIndexBody(lines);
        return;
    }
    TMzWritingSystemSorting& sorting = indexLanguage->Sorting();
    sorting.Initialise();
    // Fills in a default order only for a simple custom style whose order is still empty. Bars
    // separate the letters, and the forms between two bars count as one, so "É" and "e" share a
    // section. It must be loaded after Initialise and before the letters are collected, and it
    // stays in the writing system afterwards.
    if (sorting.SortOrder().Count() == 0 &&
        sorting.SortingStyle() == TMzWritingSystemSortingStyle::ssCustomSimple)
        sorting.LoadSortOrder(
            u"A a À à Â â | B b | C c Ç ç | D d | E e É é È è | F f | G g | H h | I i Ï ï Î î | "
            u"J j | K k | L l | M m | N n | O o Ô ô | P p | Q q | R r | S s | T t | U u Ü ü Û û | "
            u"V v | W w | X x | Y y | Z z"_s);
    std::vector<TWdIndexRecord*> records;
    for (int i = 0; i < index->Count(); ++i)
        records.push_back(index->Items(i));
    const QStringList letters = CollectIndexLetters(indexLanguage, records);
    // Set only now, because CollectIndexLetters has to sort at the usual strength.
    // NameMatchesLetter needs it for letters that have no position in the order.
    TPrimaryStrength primary(sorting.Collator());
    int sectionCounter = 0;
    bool lastWroteHeading = false;
    for (qsizetype l = 0; l < letters.size(); ++l) {
        const QString& letter = letters[l];
        const int sortIndex =
            sorting.SortOrder().Count() > 0 ? sorting.SortOrder().GetSortIndexForFirstChar(letter) : -1;
        lastWroteHeading = false;
        // Goes through the whole index again for each letter, so the records of a section keep
        // their index order. The cost is the number of letters times the number of records.
        for (TWdIndexRecord* record : records) {
            // Ignored characters are removed just as in CollectIndexLetters; otherwise a name
            // could give rise to a letter and then not match it.
            if (!NameMatchesLetter(indexLanguage, sorting.RemoveIgnoreChars(record->RecordName()), letter,
                                   sortIndex))
                continue;
            // The heading waits for the first matching record, so a letter without matches leaves
            // no empty section.
            if (!lastWroteHeading) {
                StartIndexLetterSection(lines, sectionCounter, false, LetterTitle(letter, indexLanguage));
                lastWroteHeading = true;
            }
            Settings()->SetExportCount(Settings()->ExportCount() + 1);
            WriteIndexRecordParagraph(lines, record, indexLanguage);
        }
        if (progress)
            progress->SetPosition(static_cast<int>((l + 1) * 100 / letters.size()));
    }
    // With an index that holds no usable names no section was started, and there may be no block
    // to close.
    if (FBlockOpen) {
        CloseBlock(lines);
        lines << QString();
    }
    EndIndexBody(lines);
}
