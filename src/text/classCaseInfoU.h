#pragma once

#include <QString>
#include <QStringList>
#include <vector>

/// Groups of case variants of one letter each, such as "A a" or "C c Ç ç".
class TMzCaseAssociations {
public:
    /// Groups separated by "|", each a character list; replaces the current groups.
    void LoadFromString(const QString& text);
    /// Adds one group written as a character list; an empty list adds nothing.
    void AddLineFromString(const QString& text);
    void Add(const QStringList& group);
    void Delete(int n);
    void Clear() { FList.clear(); }
    void Assign(const TMzCaseAssociations& source) { FList = source.FList; }
    bool Equals(const TMzCaseAssociations& other) const { return FList == other.FList; }
    int Count() const { return static_cast<int>(FList.size()); }
    const QStringList& operator[](int n) const { return FList[static_cast<size_t>(n)]; }
    /// The number of the first group that holds item exactly, or -1.
    int GetIndex(const QString& item) const;

private:
    std::vector<QStringList> FList;
};

enum class TMzWritingSystemCaseType { ctCustom, ctUnicodeDefault };

/// Upper and lower case of a writing system: Unicode's, or the user's own lists and pairings.
class TMzWritingSystemCaseInfo {
public:
    /// Replaces all three lists. Lists are character lists; associations are "|"-separated groups.
    void Load(const QString& lower, const QString& upper, const QString& caseAssoc);
    /// Loads each of the three only when its own list is still empty.
    void LoadIfBlank(const QString& lower, const QString& upper, const QString& caseAssoc);
    void LoadLowerCase(const QString& text);
    void LoadUpperCase(const QString& text);
    void LoadCaseAssociations(const QString& text);
    void Clear();
    void Assign(const TMzWritingSystemCaseInfo& source);
    bool Equals(const TMzWritingSystemCaseInfo& other) const;

    /// Exact membership in the lower- or upper-case list.
    bool IsLowerCase(const QString& item) const { return FLowerCase.contains(item); }
    bool IsUpperCase(const QString& item) const { return FUpperCase.contains(item); }
    /// The lower-case form of a letter or short sequence. With custom lists, a letter whose
    /// association group has no lower-case member gives an empty string.
    QString ToLowerCase(const QString& text) const;
    QString ToUpperCase(const QString& text) const;
    bool IsSameLetterOrDifferentCase(const QString& a, const QString& b) const;

    /// Unicode case mapping letter by letter, never changing the number of letters: "ß" stays
    /// "ß" in upper case and "İ" becomes "i", unlike full-string mappings.
    static QString SystemLowerCase(const QString& text);
    static QString SystemUpperCase(const QString& text);

    const QStringList& LowerCase() const { return FLowerCase; }
    const QStringList& UpperCase() const { return FUpperCase; }
    const TMzCaseAssociations& Case() const { return FCase; }
    TMzWritingSystemCaseType CaseType() const { return FCaseType; }

private:
    QString MapCustom(const QString& text, const QStringList& target, bool toLower) const;
    void UpdateCaseType();

    QStringList FLowerCase;
    QStringList FUpperCase;
    TMzCaseAssociations FCase;
    TMzWritingSystemCaseType FCaseType = TMzWritingSystemCaseType::ctUnicodeDefault;
};
