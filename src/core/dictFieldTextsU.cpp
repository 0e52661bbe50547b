#include "core/dictFieldTextsU.h"

#include "text/classAccentFoldingU.h"

#include <QRegularExpression>

bool FieldTextMatchesPattern(const QString& pattern, const QString& text) {
    const QString foldedPattern = FoldAccents(pattern.toLower());
    const QString foldedText = FoldAccents(text.toLower());
    if (foldedPattern == foldedText)
        return true;
    const QRegularExpression expression(foldedPattern, QRegularExpression::UseUnicodePropertiesOption);
    return expression.isValid() && expression.match(foldedText).hasMatch();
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
        const QChar separator = FText.contains(u'-') ? u'-' : u'.';
        for (const QString& part : FText.split(separator))
            FMorphemes << part.trimmed();
        FMorphemesBuilt = true;
    }
    return FMorphemes;
}

bool TWdMorphologyInfo::IsMorphologyMatch(const QString& search, TLingSearchOptions) const {
    static const QRegularExpression digits(QStringLiteral("\\d"));
    for (QString morpheme : Morphemes())
        if (FieldTextMatchesPattern(search, morpheme.remove(digits)))
            return true;
    return false;
}

TWdPhoneticForm* TWdPhoneticForms::Add(const QString& pronunciation) {
    FList.push_back(std::make_unique<TWdPhoneticForm>());
    FList.back()->FPronunciation = pronunciation;
    return FList.back().get();
}
