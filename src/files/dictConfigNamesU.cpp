/*
 * Translates between format enumerations and the names stored in the configuration file. A single
 * table per enumeration serves both directions, so a name that is written can be read back to the
 * same member. The public functions only choose a table, a case rule and a fallback, and the two
 * templates do the search. Nothing here reports an error: a member without a row gives an empty
 * string, and an unknown name gives the fallback.
 */
#include "files/dictConfigNamesU.h"

#include <array>
#include <utility>

namespace {

using F = TWdFormatType;

// The declared size has to equal the number of rows. Too many rows do not compile, while too few
// leave value-initialised pairs at the end, whose null name compares equal to an empty string in
// MemberOf.
constexpr std::array<std::pair<F, const char16_t*>, 32> kFormatTypeNames = {{
    {F::ftTreeView, u"list"},
    {F::ftTreeViewTitle, u"list-title"},
    {F::ftInputBox, u"input-box"},
    {F::ftTitle, u"title"},
    {F::ftEntryName, u"entry-name"},
    {F::ftSubEntry, u"sub-entry"},
    {F::ftExample, u"example"},
    {F::ftCrossRef, u"cross-ref"},
    {F::ftParadigm, u"paradigm"},
    {F::ftVariant, u"variant"},
    {F::ftMainEntryCrossRef, u"main-cross-ref"},
    {F::ftLexicalFunction, u"lexical-function"},
    {F::ftMorph, u"morph"},
    {F::ftGloss, u"gloss"},
    {F::ftAlphaButtons, u"alpha-buttons"},
    {F::ftInputButtons, u"input-buttons"},
    {F::ftEncycInfo, u"encyc"},
    {F::ftPartOfSpeech, u"part-of-speech"},
    {F::ftMiniHeading, u"label"},
    {F::ftLanguageLabel, u"language-label"},
    {F::ftPhoneticForm, u"phonetic"},
    {F::ftExampleReference, u"reference"},
    {F::ftBorrowedWord, u"borrowed-word"},
    {F::ftEtymology, u"etymology"},
    {F::ftScientific, u"scientific"},
    {F::ftHomonymIndex, u"homonym-index"},
    {F::ftNotes, u"notes"},
    {F::ftCategory, u"category"},
    {F::ftCategoryIndex, u"category-index"},
    {F::ftCategoryTable, u"category-table"},
    {F::ftCategoryDescription, u"category-description"},
    {F::ftUserStyle, u"user-style"},
}};

// Searches from the top and returns the first row with this member, so a member listed twice would
// be written under its earlier name.
template <typename E, size_t N>
QString NameOf(const std::array<std::pair<E, const char16_t*>, N>& table, E value) {
    for (const auto& [member, name] : table) {
        if (member == value)
            return QString::fromUtf16(name);
    }
    return QString();
}

// Compares the whole name without trimming it, so "list " does not find "list". The caller chooses
// the fallback, which therefore cannot be told apart from a real match on that member.
template <typename E, size_t N>
E MemberOf(const std::array<std::pair<E, const char16_t*>, N>& table, const QString& name,
           Qt::CaseSensitivity sensitivity, E fallback) {
    for (const auto& [member, memberName] : table) {
        if (name.compare(QStringView(memberName), sensitivity) == 0)
            return member;
    }
    return fallback;
}

constexpr std::array<std::pair<TWdFormatViewType, const char16_t*>, 3> kViewTypeNames = {{
    {TWdFormatViewType::fvtSingle, u"single"},
    {TWdFormatViewType::fvtMultiple, u"multiple"},
    {TWdFormatViewType::fvtInterface, u"interface"},
}};

constexpr std::array<std::pair<TWdFieldLinkStyle, const char16_t*>, 4> kLinkStyleNames = {{
    {TWdFieldLinkStyle::flsNone, u"none"},
    {TWdFieldLinkStyle::flsEntryLink, u"entry"},
    {TWdFieldLinkStyle::flsGoogleLink, u"google"},
    {TWdFieldLinkStyle::flsMorphologyLink, u"morphology"},
}};

constexpr std::array<std::pair<TWdLabelStyle, const char16_t*>, 3> kLabelStyleNames = {{
    {TWdLabelStyle::flbNone, u"none"},
    {TWdLabelStyle::flbSame, u"same"},
    {TWdLabelStyle::flbDifferent, u"different"},
}};

using R = TWdRuleTestType;

constexpr std::array<std::pair<R, const char16_t*>, 6> kOmitTestNames = {{
    {R::ltExists, u"exists"},
    {R::ltContains, u"contains"},
    {R::ltEquals, u"equals"},
    {R::ltIsEmpty, u"empty"},
    {R::ltIsNotEmpty, u"not-empty"},
    {R::ltDoesNotExist, u"does-not-exist"},
}};

} // namespace

QString FormatTypeName(TWdFormatType type) {
    return NameOf(kFormatTypeNames, type);
}

TWdFormatType FormatTypeFromName(const QString& name) {
    return MemberOf(kFormatTypeNames, name, Qt::CaseInsensitive, F::ftNone);
}

QString FormatViewTypeName(TWdFormatViewType type) {
    return NameOf(kViewTypeNames, type);
}

TWdFormatViewType FormatViewTypeFromName(const QString& name) {
    return MemberOf(kViewTypeNames, name, Qt::CaseSensitive, TWdFormatViewType::fvtNone);
}

QString LinkStyleName(TWdFieldLinkStyle style) {
    return NameOf(kLinkStyleNames, style);
}

TWdFieldLinkStyle LinkStyleFromName(const QString& name) {
    return MemberOf(kLinkStyleNames, name, Qt::CaseSensitive, TWdFieldLinkStyle::flsNone);
}

QString LabelStyleName(TWdLabelStyle style) {
    return NameOf(kLabelStyleNames, style);
}

TWdLabelStyle LabelStyleFromName(const QString& name) {
    return MemberOf(kLabelStyleNames, name, Qt::CaseSensitive, TWdLabelStyle::flbNone);
}

QString OmitRuleTestName(TWdRuleTestType test) {
    return NameOf(kOmitTestNames, test);
}

TWdRuleTestType OmitRuleTestFromName(const QString& name) {
    // The table is searched case-sensitively after the input is lower-cased, so its names must
    // stay in lower case. "Not-Empty" becomes "not-empty" and gives ltIsNotEmpty.
    return MemberOf(kOmitTestNames, name.toLower(), Qt::CaseSensitive, R::ltExists);
}
