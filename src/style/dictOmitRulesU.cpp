/*
 * Decides which records are hidden, a record being omitted as soon as one rule applies. Rules
 * about a field that is present are tested field by field through IsOmitted. A rule that a marker
 * is missing can be judged only when the whole record has been read, so IsOmittedGivenMarkersUsed
 * handles it in a second step, and NeedsMarkersUsed tells whether that step has any work.
 */
#include "style/dictOmitRulesU.h"

#include "text/dictDisplayNamesU.h"

#include <algorithm>

using namespace Qt::StringLiterals;

bool TWdOmitRule::Matches(QStringView marker, QStringView contents) const {
    if (marker.compare(FMarker, Qt::CaseInsensitive) != 0)
        return false;
    switch (FTestType) {
    case TWdRuleTestType::ltExists:
        return true;
    case TWdRuleTestType::ltContains:
        // An empty text would be found in every field and hide every record that has the marker.
        return !FText.isEmpty() && contents.contains(FText, Qt::CaseSensitive);
    case TWdRuleTestType::ltEquals:
        // With an empty rule text this matches just the empty fields, as ltIsEmpty does.
        return contents.compare(FText, Qt::CaseInsensitive) == 0;
    case TWdRuleTestType::ltIsEmpty:
        // Relies on the caller having trimmed the contents: a single space would count as not
        // empty.
        return contents.isEmpty();
    case TWdRuleTestType::ltIsNotEmpty:
        return !contents.isEmpty();
    case TWdRuleTestType::ltDoesNotExist:
        return false;
    }
    // Reached only if the test type holds a value outside the enumeration.
    return false;
}

QString TWdOmitRule::GetDisplayText(const QString& locale) const {
    QString pattern;
    switch (FTestType) {
    case TWdRuleTestType::ltExists:
        pattern = u"Field marker '%s' exists."_s;
        break;
    case TWdRuleTestType::ltContains:
        pattern = u"Field marker '%s' contains the text '%s'."_s;
        break;
    case TWdRuleTestType::ltEquals:
        pattern = u"Field marker '%s' equals '%s'."_s;
        break;
    case TWdRuleTestType::ltIsEmpty:
        pattern = u"Field marker '%s' is empty."_s;
        break;
    case TWdRuleTestType::ltIsNotEmpty:
        pattern = u"Field marker '%s' is not empty."_s;
        break;
    case TWdRuleTestType::ltDoesNotExist:
        pattern = u"Field marker '%s' does not exist."_s;
        break;
    }
    // The catalogues are keyed by the "%s" form. Substituted by hand, in order, so that a "%s" inside
    // the marker or text is not replaced again.
    const QString text = ActiveTranslator().Translate(locale, pattern);
    const QString arguments[] = {u'\\' + FMarker, FText};
    QString result;
    int next = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The limit on `next` keeps the index inside the two arguments; a further "%s" is copied
        // as it stands, as is a lone "%" at the end. Marker "lx" and text "n" give "Field marker
        // '\lx' contains the text 'n'." A translation must keep the marker first, since arguments
        // are used in order.
        if (next < 2 && text[i] == u'%' && i + 1 < text.size() && text[i + 1] == u's') {
            result += arguments[next++];
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

// Stricter than Matches: rules for "NN" and "nn" hide the same records but are not equal here.
bool TWdOmitRule::Equals(const TWdOmitRule& other) const {
    return FTestType == other.FTestType && FMarker == other.FMarker && FText == other.FText;
}

TWdOmitRule* TWdOmitRules::Add(TWdRuleTestType testType, const QString& marker, const QString& text) {
    FList.push_back(std::make_unique<TWdOmitRule>(testType, marker, text));
    return FList.back().get();
}

void TWdOmitRules::Delete(int index) {
    if (index >= 0 && index < Count())
        FList.erase(FList.begin() + index);
}

void TWdOmitRules::Assign(const TWdOmitRules& source) {
    // Clearing first would destroy the rules to be copied if both lists were the same.
    if (&source == this)
        return;
    FList.clear();
    for (const auto& rule : source.FList)
        FList.push_back(std::make_unique<TWdOmitRule>(*rule));
}

bool TWdOmitRules::Equals(const TWdOmitRules& other) const {
    return std::equal(FList.begin(), FList.end(), other.FList.begin(), other.FList.end(),
                      [](const auto& a, const auto& b) { return a->Equals(*b); });
}

bool TWdOmitRules::IsOmitted(QStringView marker, QStringView contents) const {
    // With no rules the result is false, so nothing is hidden.
    return std::any_of(FList.begin(), FList.end(),
                       [&](const auto& rule) { return rule->Matches(marker, contents); });
}

bool TWdOmitRules::NeedsMarkersUsed() const {
    return std::any_of(FList.begin(), FList.end(),
                       [](const auto& rule) { return rule->TestType() == TWdRuleTestType::ltDoesNotExist; });
}

bool TWdOmitRules::IsOmittedGivenMarkersUsed(const QStringList& markersUsed) const {
    return std::any_of(FList.begin(), FList.end(), [&](const auto& rule) {
        // For a rule on "ge", the used markers "lx" and "GE" leave the record visible, while "lx"
        // alone hides it. Markers must be listed without backslash to be found.
        return rule->TestType() == TWdRuleTestType::ltDoesNotExist &&
               !markersUsed.contains(rule->Marker(), Qt::CaseInsensitive);
    });
}
