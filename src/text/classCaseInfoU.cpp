/*
 * Converts letters between cases and tells whether two letters differ only in case, using
 * Unicode's mapping or the user's own lists. Loading any non-empty list switches the object to
 * custom mode, and the case type then decides which path a conversion takes. Custom conversion
 * looks in the target case list first, then in the association groups, and falls back to Unicode
 * for text that is in neither.
 */
#include "text/classCaseInfoU.h"

#include "text/classCharListU.h"

#include <unicode/uchar.h>

void TMzCaseAssociations::LoadFromString(const QString& text) {
    Clear();
    // Empty parts add no group, so "A a||B b" gives two groups and an empty text gives none.
    for (const QString& group : text.split(u'|'))
        AddLineFromString(group);
}

void TMzCaseAssociations::AddLineFromString(const QString& text) {
    const QStringList items = CharListFromString(text);
    if (!items.isEmpty())
        Add(items);
}

void TMzCaseAssociations::Add(const QStringList& group) {
    FList.push_back(group);
}

void TMzCaseAssociations::Delete(int n) {
    if (n >= 0 && n < Count())
        FList.erase(FList.begin() + n);
}

int TMzCaseAssociations::GetIndex(const QString& item) const {
    for (int i = 0; i < Count(); ++i) {
        if (FList[static_cast<size_t>(i)].contains(item))
            return i;
    }
    return -1;
}

namespace {

// Applies map to one code point at a time. A valid surrogate pair is joined before mapping and
// split again afterwards; an unpaired surrogate is mapped as a single unit.
template <typename TMap> QString MapLetters(const QString& text, TMap map) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        const char32_t mapped = map(code);
        if (QChar::requiresSurrogates(mapped)) {
            out += QChar(QChar::highSurrogate(mapped));
            out += QChar(QChar::lowSurrogate(mapped));
        } else {
            out += QChar(char16_t(mapped));
        }
    }
    return out;
}

// Takes two units when the text starts with a surrogate pair, so a letter is not cut in half; an
// empty text gives an empty result.
QString FirstLetter(const QString& text) {
    const bool pair = text.size() >= 2 && text[0].isHighSurrogate() && text[1].isLowSurrogate();
    return text.left(pair ? 2 : 1);
}

} // namespace

QString TMzWritingSystemCaseInfo::SystemLowerCase(const QString& text) {
    return MapLetters(text,
                      [](char32_t c) { return static_cast<char32_t>(u_tolower(static_cast<UChar32>(c))); });
}

QString TMzWritingSystemCaseInfo::SystemUpperCase(const QString& text) {
    return MapLetters(text,
                      [](char32_t c) { return static_cast<char32_t>(u_toupper(static_cast<UChar32>(c))); });
}

void TMzWritingSystemCaseInfo::Load(const QString& lower, const QString& upper, const QString& caseAssoc) {
    // Clearing first makes all three lists blank, so LoadIfBlank fills each of them. It also
    // resets the case type, so loading three empty strings leaves Unicode's mapping in force.
    Clear();
    LoadIfBlank(lower, upper, caseAssoc);
}

void TMzWritingSystemCaseInfo::LoadIfBlank(const QString& lower, const QString& upper,
                                           const QString& caseAssoc) {
    if (FLowerCase.isEmpty())
        LoadLowerCase(lower);
    if (FUpperCase.isEmpty())
        LoadUpperCase(upper);
    if (FCase.Count() == 0)
        LoadCaseAssociations(caseAssoc);
}

void TMzWritingSystemCaseInfo::LoadLowerCase(const QString& text) {
    FLowerCase = CharListFromString(text);
    UpdateCaseType();
}

void TMzWritingSystemCaseInfo::LoadUpperCase(const QString& text) {
    FUpperCase = CharListFromString(text);
    UpdateCaseType();
}

void TMzWritingSystemCaseInfo::LoadCaseAssociations(const QString& text) {
    FCase.LoadFromString(text);
    UpdateCaseType();
}

// Moves the type in one direction, to ctCustom; Clear is what puts ctUnicodeDefault back.
void TMzWritingSystemCaseInfo::UpdateCaseType() {
    // Once the user has given any case list, Unicode's case no longer applies on its own.
    if (!FLowerCase.isEmpty() || !FUpperCase.isEmpty() || FCase.Count() > 0)
        FCaseType = TMzWritingSystemCaseType::ctCustom;
}

void TMzWritingSystemCaseInfo::Clear() {
    FLowerCase.clear();
    FUpperCase.clear();
    FCase.Clear();
    FCaseType = TMzWritingSystemCaseType::ctUnicodeDefault;
}

void TMzWritingSystemCaseInfo::Assign(const TMzWritingSystemCaseInfo& source) {
    FLowerCase = source.FLowerCase;
    FUpperCase = source.FUpperCase;
    FCase.Assign(source.FCase);
    FCaseType = source.FCaseType;
}

bool TMzWritingSystemCaseInfo::Equals(const TMzWritingSystemCaseInfo& other) const {
    return FLowerCase == other.FLowerCase && FUpperCase == other.FUpperCase && FCase.Equals(other.FCase) &&
           FCaseType == other.FCaseType;
}

QString TMzWritingSystemCaseInfo::ToLowerCase(const QString& text) const {
    if (FCaseType == TMzWritingSystemCaseType::ctUnicodeDefault)
        return SystemLowerCase(text);
    return MapCustom(text, FLowerCase, true);
}

QString TMzWritingSystemCaseInfo::ToUpperCase(const QString& text) const {
    if (FCaseType == TMzWritingSystemCaseType::ctUnicodeDefault)
        return SystemUpperCase(text);
    return MapCustom(text, FUpperCase, false);
}

QString TMzWritingSystemCaseInfo::MapCustom(const QString& text, const QStringList& target,
                                            bool toLower) const {
    // Text already in the target case is returned before the groups are consulted, so it is not
    // swapped for another member of its group.
    if (target.contains(text))
        return text;
    const int group = FCase.GetIndex(text);
    if (group < 0)
        return toLower ? SystemLowerCase(text) : SystemUpperCase(text);
    // The first member found in the target list wins, so the order within a group matters. With
    // upper-case list "C Ç" and group "c C ç Ç", the upper case of "ç" is "C".
    const QStringList& members = FCase[group];
    for (const QString& member : members) {
        if (target.contains(member))
            return member;
    }
    // Handles sequences whose list names just their first letter. With upper-case list "C" and
    // group "ch Ch", "ch" fails the exact pass, then "Ch" matches through its "C" and is returned
    // whole.
    for (const QString& member : members) {
        if (target.contains(FirstLetter(member)))
            return member;
    }
    return QString();
}

bool TMzWritingSystemCaseInfo::IsSameLetterOrDifferentCase(const QString& a, const QString& b) const {
    if (a == b)
        return true;
    // When both letters belong to groups, the groups alone decide: with "I ı|İ i", "I" and "i" are
    // different letters although Unicode's lower case would equate them. If either is in no group,
    // the Unicode comparison below applies.
    if (FCaseType == TMzWritingSystemCaseType::ctCustom) {
        const int groupA = FCase.GetIndex(a);
        const int groupB = FCase.GetIndex(b);
        if (groupA >= 0 && groupB >= 0)
            return groupA == groupB;
    }
    return SystemLowerCase(a) == SystemLowerCase(b);
}
