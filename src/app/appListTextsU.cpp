/*
 * Makes the texts around the browsing lists: row texts, count lines and tab captions, and also
 * picks a row's icon and the indexes that get a tab. The functions keep no state and read the
 * lexicon and its settings on each call, so a changed setting shows only when the text is asked
 * for again. Fixed words go through Tr, while language names come from the writing system's
 * display names in the interface language.
 */
#include "app/appListTextsU.h"

#include "core/dictCategoryU.h"
#include "core/dictEntryU.h"
#include "core/dictIndexesU.h"
#include "core/dictLexiconU.h"
#include "core/dictRecordU.h"
#include "core/dictSettingsU.h"
#include "text/dictWritingSystemU.h"
#include "text/dictWritingSystemsU.h"

#include <QCoreApplication>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {
QString Tr(const char* text) {
    // The context name is part of the key under which Qt finds a translation, so changing it would
    // leave these texts untranslated.
    return QCoreApplication::translate("TAppLists", text);
}

bool IsRightToLeft(const TWdWritingSystem* language) {
    return language && language->TextDirection() == Qt::RightToLeft;
}

void EndWithFullStop(QString& text) {
    if (!text.endsWith(u'.'))
        text += u'.';
}

/// The parts of speech of the entry's senses, each once (whatever its case), in order of first use.
QStringList PartsOfSpeech(const TWdEntry& entry, const TWdLexiconConfig* settings) {
    QStringList parts;
    const TWdSenses& senses = entry.Senses();
    for (int i = 0; i < senses.Count(); ++i) {
        // The text is formatted and stripped of its codes before it is compared, so two senses
        // that differ only in codes or case count once. With "N" and then "n", the "N" of the
        // first sense stays.
        QString text = senses.Items(i)->PartOfSpeechText();
        if (settings)
            text = settings->FormatPartOfSpeech(text);
        text = entry.RemoveFormattingCodes(text);
        if (!text.isEmpty() && !parts.contains(text, Qt::CaseInsensitive))
            parts << text;
    }
    return parts;
}

/// "n., v. & adj.": a full stop after each part unless it has one.
QString JoinPartsOfSpeech(const QStringList& parts) {
    QString text;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // The separator goes before each part but the first: of three parts the second gets a
        // comma and the third the "&", and of two parts the second gets the "&".
        if (i > 0)
            text += i == parts.size() - 1 ? u" & "_s : u", "_s;
        text += parts[i];
        // Called after each part, while that part is still the end of the text, so "adj." gets no
        // second full stop.
        EndWithFullStop(text);
    }
    return text;
}

bool HasPictures(const TWdEntry& entry) {
    const TWdSenses& senses = entry.Senses();
    for (int i = 0; i < senses.Count(); ++i)
        if (senses.Items(i)->HasPictures())
            return true;
    // Pictures may also hang on the entry itself, outside its senses; HasFilm looks in both places
    // the same way.
    return entry.Fields().HasPictures();
}

bool HasFilm(const TWdEntry& entry) {
    const TWdSenses& senses = entry.Senses();
    for (int i = 0; i < senses.Count(); ++i)
        if (senses.Items(i)->HasVideo())
            return true;
    return entry.Fields().HasVideo();
}

QString LanguageName(const TWdLexicon& lexicon, const TWdWritingSystem* language) {
    return language ? language->DisplayNames().GetDisplayName(lexicon.InterfaceLanguage()) : QString();
}
} // namespace

QString FormatListEntryText(const TWdEntry& entry) {
    const TWdLexicon* lexicon = entry.Dictionary();
    QString text = entry.Name();
    // For a right-to-left language the row is the name alone, without homonym number or parts of
    // speech.
    if (lexicon && IsRightToLeft(lexicon->Language()))
        return text.isEmpty() ? u"-----"_s : text;
    const TWdEntryRecord* record = entry.ParentRecord();
    // Only a main entry carries its record's number, and 0 or less means none. Number 2 of "bank"
    // with the part "n" ends up as "bank (2) - n.".
    if (entry.IsMainEntry() && record && record->HomonymIndex() > 0)
        text += u" ("_s + QString::number(record->HomonymIndex()) + u')';
    const QString parts = JoinPartsOfSpeech(PartsOfSpeech(entry, lexicon ? &lexicon->Settings() : nullptr));
    if (!parts.isEmpty())
        text += u" - "_s + parts;
    // The dashes keep a row visible and clickable when there is neither name, number nor part of
    // speech.
    return text.isEmpty() ? u"-----"_s : text;
}

QString IndexItemText(const TWdIndexRecord& item, Qt::LayoutDirection direction) {
    QString text = item.RecordName();
    // A right-to-left item gets a leading space and never a homonym number.
    if (direction == Qt::RightToLeft)
        text.prepend(u' ');
    else if (item.HomonymIndex() > 0)
        text += u" ("_s + QString::number(item.HomonymIndex()) + u')';
    // An ellipsis is kept whole; single full stops (abbreviations) read better as spaces.
    const QStringList pieces = text.split(u"..."_s);
    QStringList spaced;
    // The pieces between ellipses lose their full stops and are joined again, so "a.b...c" becomes
    // "a b...c". The loop copies each piece because replace changes it in place.
    for (QString piece : pieces)
        spaced << piece.replace(u'.', u' ');
    return spaced.join(u"..."_s);
}

TAppListIcon ListIconOf(TWdEntry& entry, const QString& rootPath) {
    // Comes first so that the entry has checked its files before it is asked what it has. The
    // order of the tests is the precedence: a picture hides a sound, and a sound hides a film.
    entry.CheckIfImagesAndSoundsExist(rootPath);
    if (HasPictures(entry))
        return TAppListIcon::liPicture;
    if (entry.HasSound())
        return TAppListIcon::liSound;
    if (HasFilm(entry))
        return TAppListIcon::liFilm;
    return TAppListIcon::liNone;
}

QString WordCountText(int count) {
    // Only exactly 1 takes the singular, so 0 reads "0 words".
    return count == 1 ? Tr("1 word") : Tr("%1 words").arg(count);
}

QString LexiconCountText(const TWdLexicon& lexicon, int recordCount) {
    return u' ' + LanguageName(lexicon, lexicon.Language()) + u": "_s + WordCountText(recordCount);
}

QString CategoryCountText(const TWdCategory& category) {
    return u' ' + Tr("Category:") + u' ' + WordCountText(category.VisibleEntryCount());
}

QString IndexCountText(const TWdLexicon& lexicon, const TWdIndexRecords& index) {
    // The part-of-speech index is named by a fixed text, not by a language.
    const QString name = index.IndexType() == TWdIndexType::idxPartOfSpeech
                             ? Tr("Part of Speech")
                             : LanguageName(lexicon, index.Language());
    // The name is escaped so that characters such as "&" or "<" are shown as they are when the
    // text is read as HTML.
    return u' ' + name.toHtmlEscaped() + u": "_s + WordCountText(index.Count());
}

QString LexiconTabCaption(const TWdLexicon* lexicon) {
    // Without a lexicon there are no settings to read, so the plain word is used, here without the
    // leading space.
    if (!lexicon)
        return Tr("Lexicon");
    if (lexicon->Settings().UseLangNameAsTabTitle() && lexicon->Language())
        return u' ' + LanguageName(*lexicon, lexicon->Language());
    return u' ' + Tr("Lexicon");
}

QString CategoryTabCaption() {
    return u' ' + Tr("Categories");
}

QString SearchTabCaption() {
    return u' ' + Tr("Search");
}

QString SortFromEndTabCaption() {
    return u' ' + Tr("Sort from End");
}

QString SortFromEndLabel() {
    return Tr("Lexical entries sorted from end of word:");
}

QString IndexTabCaption(const TWdLexicon& lexicon, const TWdWritingSystem* language) {
    // A null language stands for the part-of-speech index, here and in IndexTabObjectName.
    if (!language)
        return Tr("Part of Speech");
    return u' ' + LanguageName(lexicon, language);
}

QString IndexTabObjectName(const TWdLexicon& lexicon, const TWdWritingSystem* language) {
    if (!language)
        return u"tabPartOfSpeech"_s;
    const TWdWritingSystems& all = lexicon.Settings().WritingSystems();
    // The name is built from the language's place in the settings, so the third writing system
    // gives "tabIndex2" in any interface language. Reordering the list changes the names, and a
    // language not in it gets "tabIndex" without a number.
    for (int i = 0; i < all.Count(); ++i)
        if (all[i] == language)
            return u"tabIndex"_s + QString::number(i);
    return u"tabIndex"_s;
}

std::vector<TWdIndexRecords*> IndexesWithTabs(TWdLexicon& lexicon) {
    std::vector<TWdIndexRecords*> tabs;
    TWdWritingSystems& all = lexicon.WritingSystems();
    // The tabs follow the order of the writing systems, with the part-of-speech index last.
    for (int i = 0; i < all.Count(); ++i) {
        TWdWritingSystem* language = all[i];
        if (!language->IsIndexed() || !language->Enabled())
            continue;
        TWdIndexRecords* index = lexicon.Indexes().FindIndex(TWdIndexType::idxLanguage, language);
        // A language index without items gets no tab, whereas the part-of-speech index below gets
        // one even when it is empty, as long as the settings ask for it and it exists.
        if (index && index->Count() > 0)
            tabs.push_back(index);
    }
    if (lexicon.Settings().HasPartOfSpeechIndex())
        if (TWdIndexRecords* index = lexicon.Indexes().FindIndex(TWdIndexType::idxPartOfSpeech, nullptr))
            tabs.push_back(index);
    return tabs;
}

bool ShowsCategoryTab(const TWdLexicon& lexicon) {
    // Being marked visible is not enough; there must also be at least one category.
    return lexicon.Categories().Count() > 0 && lexicon.Categories().Visible();
}

bool ShowsSortFromEndTab(const TWdLexicon& lexicon) {
    return lexicon.Settings().IsFromEndSort();
}
