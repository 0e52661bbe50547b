/*
 * Builds the tree of groups and entries behind the style dialogs. A list owns its groups, a group
 * owns its entries, and an entry holds a child group by value, while formats and writing systems
 * are only borrowed. The font getters return pointers into the borrowed format's views, so edits
 * through them change the format itself.
 */
#include "style/dictEditStylesU.h"

#include "style/dictFormatU.h"
#include "text/dictDisplayNamesU.h"
#include "text/dictWritingSystemU.h"

using namespace Qt::StringLiterals;

TWdEditStyles::TWdEditStyles() = default;
// Defined here because TWdEditStyle is still incomplete where the header declares the group.
TWdEditStyles::~TWdEditStyles() = default;

TWdEditStyle* TWdEditStyles::Add(TWdFormat* format, const QString& caption, const QString& locale) {
    auto style = std::make_unique<TWdEditStyle>(locale);
    style->SetFormat(format);
    style->SetCaption(caption);
    // The entry takes the group's writing system as it is now; a later SetLang on the group does
    // not reach it.
    style->SetLang(FLang);
    FList.push_back(std::move(style));
    return FList.back().get();
}

// An index out of range is ignored. Pointers to the deleted entry dangle, those to other entries
// stay valid.
void TWdEditStyles::Delete(int index) {
    if (index >= 0 && index < Count())
        FList.erase(FList.begin() + index);
}

void TWdEditStyles::Clear() {
    FList.clear();
}

QString TWdEditStyles::GetCaption(const QString& locale) const {
    if (!FCaption.isEmpty())
        return FCaption;
    if (FLang)
        return FLang->GetOutputName();
    return ActiveTranslator().Translate(locale, u"Other"_s);
}

TWdEditStyle::TWdEditStyle(const QString& locale)
    : FSampleText(ActiveTranslator().Translate(locale, u"Sample"_s)) {
}

TMzFontStyleInfo* TWdEditStyle::GetFontInfo() const {
    TWdFormatView* view = FFormat ? FFormat->Views().First() : nullptr;
    return view ? &view->Style() : nullptr;
}

TMzFontStyleInfo* TWdEditStyle::GetSmallFontInfo() const {
    TWdFormatView* view = FFormat ? FFormat->Views().GetView(TWdFormatViewType::fvtMultiple) : nullptr;
    return view ? &view->Style() : nullptr;
}

TWdUserStyleFormat* TWdEditStyle::GetUserStyleFormat() const {
    return dynamic_cast<TWdUserStyleFormat*>(FFormat);
}

TWdEditStyles* TWdEditStylesList::Add(TWdWritingSystem* ws) {
    FList.push_back(std::make_unique<TWdEditStyles>());
    FList.back()->SetLang(ws);
    return FList.back().get();
}

TWdEditStyles* TWdEditStylesList::Add(const QString& caption) {
    FList.push_back(std::make_unique<TWdEditStyles>());
    FList.back()->SetCaption(caption);
    return FList.back().get();
}

TWdEditStyles* TWdEditStylesList::GetEditStylesFromLanguage(const TWdWritingSystem* ws) const {
    // Compares by pointer, so a null `ws` finds the first group without a writing system.
    for (const auto& styles : FList)
        if (styles->Lang() == ws)
            return styles.get();
    return nullptr;
}
