/*
 * Keeps small lists of texts in the order they were added and finds them by linear search,
 * comparing writing systems by object identity and labels by exact string, so the first match wins
 * when a key was added twice.
 */
#include "core/dictLangTextListU.h"

TWdLangText* TWdLangTextList::Add(TWdWritingSystem* lang, const QString& text) {
    FList.push_back(TWdLangText{lang, text});
    return &FList.back();
}

TWdLangText* TWdLangTextList::Find(const TWdWritingSystem* lang) const {
    for (const TWdLangText& item : FList)
        if (item.FLang == lang)
            return const_cast<TWdLangText*>(&item);
    return nullptr;
}

// Empty both when no item matches and when the matching item's text is empty; HasLanguage tells
// the two apart.
QString TWdLangTextList::Texts(const TWdWritingSystem* lang) const {
    const TWdLangText* item = Find(lang);
    return item ? item->FText : QString();
}

void TWdLangTextList::SetTexts(TWdWritingSystem* lang, const QString& text) {
    if (TWdLangText* item = Find(lang))
        item->FText = text;
    else
        Add(lang, text);
}

bool TWdLangTextList::HasText() const {
    for (const TWdLangText& item : FList)
        if (!item.FText.isEmpty())
            return true;
    return false;
}

void TWdLangTextList::Assign(const TWdLangTextList& source) {
    FList = source.FList;
}

// Each item has its own allocation, so the returned pointer survives later additions and ends only
// with Clear, Assign or the list itself.
TWdLabelledText* TWdLabelledTextList::Add(const QString& label, const QString& text) {
    FList.push_back(std::make_unique<TWdLabelledText>(TWdLabelledText{label, text}));
    return FList.back().get();
}

QString TWdLabelledTextList::Texts(const QString& label) const {
    for (const auto& item : FList)
        if (item->FLabel == label)
            return item->FText;
    return QString();
}

bool TWdLabelledTextList::HasValue(const QString& label) const {
    for (const auto& item : FList)
        if (item->FLabel == label)
            return true;
    return false;
}

// The items are held through unique_ptr and cannot be copied as a vector, so each is made anew,
// independent of the source.
void TWdLabelledTextList::Assign(const TWdLabelledTextList& source) {
    FList.clear();
    for (const auto& item : source.FList)
        Add(item->FLabel, item->FText);
}
