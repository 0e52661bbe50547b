/*
 * Appends new elements to the field lists and splits and searches morpheme breakdowns. The lists
 * keep ownership and return a borrowed pointer through which the caller fills in the rest.
 */
#include "core/dictFieldTextsU.h"

#include "core/dictTextMatchU.h"

bool FieldTextMatchesPattern(const QString& pattern, const QString& text) {
    return TextMatchesPattern(pattern, text);
}

TWdExample* TWdExamples::Add(const QString& text) {
    FList.push_back(std::make_unique<TWdExample>());
    FList.back()->SetText(text);
    return FList.back().get();
}

TLingEtymology* TLingEtymologyList::Add(const QString& form) {
    FList.push_back(std::make_unique<TLingEtymology>());
    FList.back()->SetForm(form);
    return FList.back().get();
}

TWdParadigm* TWdParadigms::Add(const QString& caption) {
    FList.push_back(std::make_unique<TWdParadigm>(caption));
    return FList.back().get();
}

const QStringList& TWdMorphologyInfo::Morphemes() const {
    if (!FMorphemesBuilt) {
        // A dot separates only when there is no hyphen: "ka-luma.ni" gives "ka" and "luma.ni".
        // Empty parts are kept.
        const QChar separator = FText.contains(u'-') ? u'-' : u'.';
        for (const QString& part : FText.split(separator))
            FMorphemes << part.trimmed();
        FMorphemesBuilt = true;
    }
    return FMorphemes;
}

bool TWdMorphologyInfo::IsMorphologyMatch(const QString& search, TLingSearchOptions options) const {
    return IsMorphologyMatch(TWdTextMatcher(search), options);
}

bool TWdMorphologyInfo::IsMorphologyMatch(const TWdTextMatcher& search, TLingSearchOptions) const {
    // The loop variable is a copy because removeIf edits in place; the cached morphemes keep their
    // digits while "ka1" is compared as "ka".
    for (QString morpheme : Morphemes())
        if (search.Matches(morpheme.removeIf([](QChar c) { return c >= u'0' && c <= u'9'; })))
            return true;
    return false;
}

TWdPhoneticForm* TWdPhoneticForms::Add(const QString& pronunciation) {
    FList.push_back(std::make_unique<TWdPhoneticForm>());
    FList.back()->FPronunciation = pronunciation;
    return FList.back().get();
}
