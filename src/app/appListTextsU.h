#pragma once

#include <QString>
#include <Qt>
#include <vector>

class TWdCategory;
class TWdEntry;
class TWdIndexRecord;
class TWdIndexRecords;
class TWdLexicon;
class TWdWritingSystem;

/// A Lexicon list row: name, homonym number "(n)" on a main entry, and the parts of speech of its senses,
/// each once whatever its case: "name (2) - n. & v.". A right-to-left lexicon language shows the bare
/// name; an empty text shows as "-----".
QString FormatListEntryText(const TWdEntry& entry);

/// An index item's row: the name with " (n)" for a homonym on a left-to-right list, " " + name on a
/// right-to-left one; each "." becomes a space, but "..." stays.
QString IndexItemText(const TWdIndexRecord& item, Qt::LayoutDirection direction);

/// What a list row shows beside its text.
enum class TAppListIcon { liNone, liPicture, liSound, liFilm };
/// Pictures, else a sound, else a film; the entry first checks, once, which of its files exist under the
/// database's folder `rootPath`.
TAppListIcon ListIconOf(TWdEntry& entry, const QString& rootPath);

/// "1 word", else "%1 words"; translated.
QString WordCountText(int count);
/// The status bar's first panel: " " + the lexicon language's name + ": " + the count text. Plain text.
QString LexiconCountText(const TWdLexicon& lexicon, int recordCount);
/// The second panel on a category page: " Category: " + the count of its visible entries. Simple HTML.
QString CategoryCountText(const TWdCategory& category);
/// The second panel on an index tab: " " + the language's name + ": " + the count of its items; the
/// part-of-speech index is named "Part of Speech". Simple HTML, so the name is escaped.
QString IndexCountText(const TWdLexicon& lexicon, const TWdIndexRecords& index);

/// " " + the lexicon language's name when the settings name the tab after it, else " Lexicon";
/// "Lexicon" without a lexicon.
QString LexiconTabCaption(const TWdLexicon* lexicon);
QString CategoryTabCaption();
QString SearchTabCaption();
QString SortFromEndTabCaption();
/// The label above the Sort from End list.
QString SortFromEndLabel();
/// " " + the writing system's name in the interface language; "Part of Speech" for the part-of-speech
/// index (a null writing system).
QString IndexTabCaption(const TWdLexicon& lexicon, const TWdWritingSystem* language);
/// "tabIndex" + the writing system's position, "tabPartOfSpeech" for the part-of-speech index.
QString IndexTabObjectName(const TWdLexicon& lexicon, const TWdWritingSystem* language);

/// The indexes that get a tab, in tab order: each indexed and enabled writing system's non-empty language
/// index, in the order of the writing systems, then the part-of-speech index when the settings have one.
std::vector<TWdIndexRecords*> IndexesWithTabs(TWdLexicon& lexicon);
/// The Category tab is shown: the lexicon has categories and shows them.
bool ShowsCategoryTab(const TWdLexicon& lexicon);
/// The Sort from End tab is shown: the settings ask for it.
bool ShowsSortFromEndTab(const TWdLexicon& lexicon);
