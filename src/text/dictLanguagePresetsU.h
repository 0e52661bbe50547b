#pragma once

#include "text/classWritingSystemSortingU.h"

#include <QString>
#include <Qt>
#include <functional>

/// Case and sort defaults of a major language, given to a writing system that answers to its English name or
/// its two-letter code and has no lists of its own. Lists are character lists; " | " separates groups.
struct TWdLanguageDefaults {
    QString EnglishName;
    QString Code;
    QString LowerCase;
    QString SortOrder;
    QString InputButtons;
    /// Small letters whose capital pair is put into the group of the letter before them rather than a group
    /// of its own ("ç" sorts and folds with "c" in French).
    QString JoinedWithPrevious;

    /// The capitals of the lower-case list in the same order; letters without a capital are left out.
    QString UpperCase() const;
    /// Every capital with its small letter, one group per pair in alphabet order, joined pairs merged.
    QString CaseAssociations() const;
};

/// The defaults of the first language whose English name or two-letter code `answersTo` accepts, or null.
/// Arabic is not among them: it has no case lists and only receives its names.
const TWdLanguageDefaults* FindLanguageDefaults(const std::function<bool(const QString&)>& answersTo);

/// How a gloss writing system added by one of these exact English names is set up.
struct TWdGlossPreset {
    QString Name;
    QString MarkerChar;
    TMzWritingSystemSortingStyle SortingStyle = TMzWritingSystemSortingStyle::ssCustomSimple;
    Qt::LayoutDirection Direction = Qt::LeftToRight;
    /// The case and sort lists; null for Arabic, which has its own sort order and no case.
    const TWdLanguageDefaults* Defaults = nullptr;
    QString SortOrder;
};

/// The preset of a name, compared exactly; null for any other name.
const TWdGlossPreset* FindGlossPreset(const QString& name);

/// The name of the language that has no defaults but is still recognised for its translated names.
inline const QString kArabicName = QStringLiteral("Arabic");
inline const QString kArabicCode = QStringLiteral("ar");
