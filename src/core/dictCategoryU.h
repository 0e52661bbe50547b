#pragma once

#include "text/dictDisplayNamesU.h"

#include <QString>
#include <QUuid>
#include <memory>
#include <vector>

class TWdEntry;
class TWdEntryRecord;
class TWdRange;
class TWdSemanticDomain;
class TWdSense;

/// Where a category tree comes from: the configuration file, the standard semantic-domain list, or the
/// semantic-domain range of a Kova lexicon. It also decides how semantic-domain fields are matched.
enum class TWdCategoryStyle : quint8 { csUserDefined, csTSQVennic, csKovaRange };

/// Where a dragged category goes relative to the one it is dropped on.
enum class TWdAttachMode { amNoWhere, amInsertBefore, amInsertAfter, amAddChildFirst, amAddChildLast };

/// One node of a category tree: a semantic domain with its sub-categories and the entries filed under it.
class TWdCategory {
public:
    explicit TWdCategory(TWdCategory* parent = nullptr) : FParent(parent) {}
    ~TWdCategory();
    TWdCategory(const TWdCategory&) = delete;
    TWdCategory& operator=(const TWdCategory&) = delete;

    /// Appends a new empty sub-category.
    TWdCategory* Add();
    /// Adopts `category` as the last sub-category.
    TWdCategory* Add(std::unique_ptr<TWdCategory> category);
    TWdCategory* Add(const QString& domainName);
    /// Inserts `category` at `index` of the sub-categories (clamped to the list).
    TWdCategory* Insert(int index, std::unique_ptr<TWdCategory> category);
    /// Unlinks and returns the sub-category at `index`.
    std::unique_ptr<TWdCategory> Take(int index);

    /// Empties names and descriptions, frees the sub-categories and forgets the entries.
    void Clear();
    /// Copies names, index, display names, descriptions and, recursively, the sub-categories; no entries.
    void Assign(const TWdCategory& source);
    /// Whether everything `Assign` copies is the same.
    bool Equals(const TWdCategory& other) const;
    /// Whether this category or a descendant has `domainName`, ignoring ASCII case.
    bool IsDomainNameFound(const QString& domainName) const;
    /// Depth-first search of the sub-categories for a semantic index, ignoring ASCII case.
    TWdCategory* FindBySemanticIndex(const QString& semanticIndex) const;
    /// Frees the sub-categories that hold neither entries nor sub-categories, bottom-up.
    void RemoveEmptyCategories();
    /// Whether `category` is this one or lies somewhere below it.
    bool IsSelfOrAncestorOf(const TWdCategory* category) const;
    /// Whether a semantic domain belongs here: by semantic index when the category has one, else by
    /// domain name; both exact.
    bool Matches(const TWdSemanticDomain& domain) const;
    /// Files `entry` here and in every matching sub-category, keeping the list ascending by entry index;
    /// the domain remembers the last category it was filed under.
    void AddEntry(TWdSemanticDomain& domain, TWdEntry* entry);
    /// Files `entry` here alone, as AddEntry does when this category matches.
    void FileEntry(TWdSemanticDomain& domain, TWdEntry* entry);
    /// Puts `entry` in the list at its place by entry index, unless it is there already.
    void InsertEntry(TWdEntry* entry);
    /// Takes `entry` out of this category and every sub-category that matches the domain.
    void RemoveEntry(const TWdSemanticDomain& domain, const TWdEntry* entry);
    /// Filed entries whose record is displayed.
    int VisibleEntryCount() const;
    bool HasVisibleEntries() const;
    /// The name in `interfaceLang`, else in English, else the first name, else the domain name; preceded
    /// by the semantic index and ". " when there is one.
    QString IndexAndDisplayName(const QString& interfaceLang) const;

    QString DomainName() const { return FDomainName; }
    void SetDomainName(const QString& value) { FDomainName = value; }
    QString SemanticIndex() const { return FSemanticIndex; }
    void SetSemanticIndex(const QString& value) { FSemanticIndex = value; }
    TWdDisplayNames& DisplayNames() { return FDisplayNames; }
    const TWdDisplayNames& DisplayNames() const { return FDisplayNames; }
    /// May hold inline markup such as "<b>".
    TWdDisplayNames& Descriptions() { return FDescriptions; }
    const TWdDisplayNames& Descriptions() const { return FDescriptions; }
    TWdCategory* Parent() const { return FParent; }
    int CategoryIndex() const { return FCategoryIndex; }
    void SetCategoryIndex(int value) { FCategoryIndex = value; }

    int Count() const { return static_cast<int>(FCategoryList.size()); }
    TWdCategory* Items(int i) const { return FCategoryList[static_cast<size_t>(i)].get(); }
    int IndexOf(const TWdCategory* category) const;
    /// The entries filed here, ascending by entry index; borrowed.
    std::vector<TWdEntry*>& EntryList() { return FEntryList; }
    const std::vector<TWdEntry*>& EntryList() const { return FEntryList; }
    int EntryCount() const { return static_cast<int>(FEntryList.size()); }

private:
    friend class TWdCategories;

    QString FDomainName;
    QString FSemanticIndex;
    std::vector<TWdEntry*> FEntryList;
    std::vector<std::unique_ptr<TWdCategory>> FCategoryList;
    TWdDisplayNames FDisplayNames;
    TWdDisplayNames FDescriptions;
    TWdCategory* FParent;
    int FCategoryIndex = 0;
};

/// What filing a share of the records found on a thread of its own: each entry and the category it goes
/// under, in the order found. The domains already know their categories (a domain belongs to one record);
/// the categories' lists, which other threads may be filling meanwhile, change only in `CarryOut`.
class TWdCategoryFilings {
public:
    void Add(TWdCategory* category, TWdEntry* entry) { FList.emplace_back(category, entry); }
    void CarryOut() const;

private:
    std::vector<std::pair<TWdCategory*, TWdEntry*>> FList;
};

/// A category tree: the definition tree of the settings, or the document's copy with entries filed in it.
class TWdCategories {
public:
    /// While it lives, AddEntry finds the matching categories by look-up instead of walking the whole
    /// tree for every domain: filing a large lexicon matches hundreds of thousands of domains. The tree
    /// must not change meanwhile.
    class TFilingScope {
    public:
        explicit TFilingScope(TWdCategories& categories);
        ~TFilingScope();
        TFilingScope(const TFilingScope&) = delete;
        TFilingScope& operator=(const TFilingScope&) = delete;

    private:
        TWdCategories& FCategories;
    };

    TWdCategories();
    ~TWdCategories();
    TWdCategories(const TWdCategories&) = delete;
    TWdCategories& operator=(const TWdCategories&) = delete;

    /// Frees all categories and returns to user-defined style; visibility and version stay.
    void Clear();
    /// Appends a new empty top-level category.
    TWdCategory* Add();
    /// The top-level category whose sub-tree holds `domainName` (ignoring ASCII case), else a new
    /// top-level category for it, named in English and French when it is one of the well-known codes.
    TWdCategory* AddIfNotAlready(const QString& domainName);
    /// Deep copy of the categories (no entries), visibility, style and version.
    void Assign(const TWdCategories& source);
    bool Equals(const TWdCategories& other) const;
    /// Unlinks the first occurrence of `category` anywhere in the tree without freeing it; null when it
    /// is not in the tree.
    std::unique_ptr<TWdCategory> RemoveCategory(const TWdCategory* category);
    /// Moves `source` before or after `target`, or makes it `target`'s last sub-category. Refuses (and
    /// returns false) for other modes, for categories outside this tree, and for a move of a category
    /// into its own sub-tree, which would cut that sub-tree off the tree.
    bool MoveTo(TWdCategory* source, TWdCategory* target, TWdAttachMode mode);
    /// Numbers every category parent-before-children from 0 and sets `TotalCount`.
    void AddCategoryIndexNumbers();
    void RemoveEmptyCategories();
    bool HasSubCategories() const;
    int NumberOfCategoriesWithSubCategories() const;
    TWdCategory* FindBySemanticIndex(const QString& semanticIndex) const;
    /// Files the entry under every category matching a semantic domain of the sense. With `later`, which
    /// needs a filing scope, the categories' lists are left to `later` and only the domains are marked, so
    /// that shares of the records can be filed on threads side by side.
    void AddEntry(TWdEntry* entry, TWdSense* sense, TWdCategoryFilings* later = nullptr);
    void AddEntry(TWdSemanticDomain& domain, TWdEntry* entry, TWdCategoryFilings* later = nullptr);
    /// Takes a record's entry, its sub-entries and their senses out of the tree.
    void RemoveRecord(const TWdEntryRecord* record);
    void RemoveEntry(TWdEntry* entry);
    void RemoveSense(TWdSense* sense);
    /// Replaces the tree by the elements of a Kova range.
    void LoadFromRange(const TWdRange& range);
    /// Replaces the tree by the standard semantic-domain list of `Version` from the lists' folder
    /// (`TWdSemanticDomainLists`), or from `folder`; a missing list leaves the tree empty.
    void LoadFromTSQ();
    void LoadFromTSQ(const QString& folder);

    int Count() const { return FRoot.Count(); }
    TWdCategory* Items(int i) const { return FRoot.Items(i); }
    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { FVisible = value; }
    TWdCategoryStyle CategoryStyle() const { return FStyle; }
    void SetCategoryStyle(TWdCategoryStyle value) { FStyle = value; }
    int TotalCount() const { return FTotalCount; }
    /// Version of the standard semantic-domain list: "2", "3" or "4".
    QString Version() const { return FVersion; }
    void SetVersion(const QString& value) { FVersion = value; }
    bool NumbersOnlyInSemanticIndex() const { return FNumbersOnlyInSemanticIndex; }
    void SetNumbersOnlyInSemanticIndex(bool value) { FNumbersOnlyInSemanticIndex = value; }

private:
    /// Holds the top-level categories; top-level categories have no parent, not this node.
    TWdCategory FRoot;
    bool FVisible = true;
    TWdCategoryStyle FStyle = TWdCategoryStyle::csUserDefined;
    int FTotalCount = 0;
    QString FVersion = QStringLiteral("2");
    bool FNumbersOnlyInSemanticIndex = false;
    struct TFilingMap;
    std::unique_ptr<TFilingMap> FFiling;
};

/// One element of a Kova range, such as one semantic domain or one lexical relation.
class TWdRangeElement {
public:
    void Assign(const TWdRangeElement& source);
    bool Equals(const TWdRangeElement& other) const;

    QString Id() const { return FId; }
    void SetId(const QString& value) { FId = value; }
    /// Labels, abbreviations and descriptions per language code.
    TWdDisplayNames& Labels() { return FLabels; }
    const TWdDisplayNames& Labels() const { return FLabels; }
    TWdDisplayNames& Abbreviations() { return FAbbreviations; }
    const TWdDisplayNames& Abbreviations() const { return FAbbreviations; }
    TWdDisplayNames& Descriptions() { return FDescriptions; }
    const TWdDisplayNames& Descriptions() const { return FDescriptions; }
    QUuid Guid() const { return FGuid; }
    void SetGuid(const QUuid& value) { FGuid = value; }
    /// The identifier of the parent element; empty at the top level.
    QString ParentId() const { return FParentId; }
    void SetParentId(const QString& value) { FParentId = value; }

private:
    QString FId;
    TWdDisplayNames FLabels;
    TWdDisplayNames FAbbreviations;
    TWdDisplayNames FDescriptions;
    QUuid FGuid;
    QString FParentId;
};

/// One Kova range: its elements, owned, in order.
class TWdRange {
public:
    TWdRangeElement* Add(const QString& id);
    /// Replaces the elements by copies; the range's own id and location stay.
    void Assign(const TWdRange& source);
    /// Same id, location and elements.
    bool Equals(const TWdRange& other) const;
    /// Ignores ASCII case.
    TWdRangeElement* GetElementFromId(const QString& id) const;
    /// The element whose first abbreviation is `abbrev`, ignoring ASCII case.
    TWdRangeElement* GetElementFromAbbrev(const QString& abbrev) const;

    int Count() const { return static_cast<int>(FList.size()); }
    TWdRangeElement* Items(int i) const { return FList[static_cast<size_t>(i)].get(); }
    QString Id() const { return FId; }
    void SetId(const QString& value) { FId = value; }
    /// Where the range was defined when it came from a separate ranges file.
    QString Location() const { return FLocation; }
    void SetLocation(const QString& value) { FLocation = value; }

private:
    std::vector<std::unique_ptr<TWdRangeElement>> FList;
    QString FId;
    QString FLocation;
};

/// The Kova ranges of a lexicon, owned, in order.
class TWdRanges {
public:
    TWdRange* Add(const QString& id);
    /// Replaces the contents by deep copies.
    void Assign(const TWdRanges& source);
    bool Equals(const TWdRanges& other) const;
    /// Compares ids exactly.
    TWdRange* GetRangeFromId(const QString& id) const;
    void Clear() { FList.clear(); }
    int Count() const { return static_cast<int>(FList.size()); }
    TWdRange* Items(int i) const { return FList[static_cast<size_t>(i)].get(); }

private:
    std::vector<std::unique_ptr<TWdRange>> FList;
};
