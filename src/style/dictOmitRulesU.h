#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

/// How an omit rule tests a field.
enum class TWdRuleTestType { ltExists, ltContains, ltEquals, ltIsEmpty, ltIsNotEmpty, ltDoesNotExist };

/// Hides the records that have (or, for ltDoesNotExist, lack) a field with a marker and text.
class TWdOmitRule {
public:
    TWdOmitRule(TWdRuleTestType testType, const QString& marker, const QString& text)
        : FTestType(testType), FMarker(marker), FText(text) {}

    /// Whether the field with `marker` (without backslash) and trimmed `contents` hides the record.
    /// Markers compare without case; ltContains is case-sensitive and needs a non-empty text, ltEquals
    /// ignores case; ltDoesNotExist never matches a single field.
    bool Matches(QStringView marker, QStringView contents) const;
    /// The rule as a sentence in the interface language `locale`, the marker with its backslash.
    QString GetDisplayText(const QString& locale = QStringLiteral("en")) const;
    bool Equals(const TWdOmitRule& other) const;

    TWdRuleTestType TestType() const { return FTestType; }
    void SetTestType(TWdRuleTestType value) { FTestType = value; }
    /// Without backslash.
    QString Marker() const { return FMarker; }
    void SetMarker(const QString& value) { FMarker = value; }
    QString Text() const { return FText; }
    void SetText(const QString& value) { FText = value; }

private:
    TWdRuleTestType FTestType;
    QString FMarker;
    QString FText;
};

/// The omit rules of a lexicon, owned, tried in order.
class TWdOmitRules {
public:
    TWdOmitRule* Add(TWdRuleTestType testType, const QString& marker, const QString& text);
    void Delete(int index);
    void Clear() { FList.clear(); }
    void Assign(const TWdOmitRules& source);
    /// Same count and, position by position, the same test, marker and text, compared exactly.
    bool Equals(const TWdOmitRules& other) const;

    /// Called for the record marker and every field of a record: whether this field hides the record.
    bool IsOmitted(QStringView marker, QStringView contents) const;
    /// Called once a record is read, with the markers it used: whether a marker that must exist is missing.
    bool IsOmittedGivenMarkersUsed(const QStringList& markersUsed) const;
    /// Whether a rule asks for a marker to exist: only then must a record's markers be collected.
    bool NeedsMarkersUsed() const;

    int Count() const { return static_cast<int>(FList.size()); }
    bool IsEmpty() const { return FList.empty(); }
    TWdOmitRule* Item(int i) const { return FList[static_cast<size_t>(i)].get(); }

private:
    std::vector<std::unique_ptr<TWdOmitRule>> FList;
};
