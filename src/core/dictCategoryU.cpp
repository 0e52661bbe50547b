/*
 * Builds trees of categories, files dictionary entries in them by semantic domain and takes them
 * out again; it also implements the ranges from which a tree can be loaded. A category owns its
 * sub-categories but only borrows entries, so an entry must leave the tree before it is freed. The
 * top-level categories hang under a hidden root node, yet their parent link is kept null. Filing
 * walks the tree or, inside a filing scope, uses look-up tables of plain pointers to categories;
 * it can also collect the list changes and carry them out later. A filed domain keeps a pointer to
 * its category, which removal uses to skip domains that were not filed.
 */
#include "core/dictCategoryU.h"

#include "core/dictEntryU.h"
#include "core/dictFieldObjectsU.h"
#include "core/dictRecordU.h"
#include "core/dictSemanticDomainsU.h"
#include "core/dictSenseU.h"

#include <QHash>
#include <algorithm>

namespace {
// The names are decoded as UTF-8 and may hold accented letters; the code is compared as Latin-1,
// so keep it to ASCII.
struct TLingCategoryTranslation {
    const char* DomName;
    const char* English;
    const char* French;
};

// Names for the category codes that standard-format lexicons commonly use.
const TLingCategoryTranslation kCategoryTranslations[] = {
    {"Nagri", "Agriculture", "Agriculture"},
    {"Nanimal", "Animals", "Animaux"},
    {"Nbody", "Body", "Corps"},
    {"Nfish", "Fish", "Poissons"},
    {"Nfood", "Food", "Nourriture"},
    {"Ngovt", "Government", "Gouvernement"},
    {"Nhouse", "House", "Maison"},
    {"Ninsect", "Insects", "Insectes"},
    {"Nkin", "Kinship", "Parent\u00e9"},
    {"Nnature", "Nature", "Nature"},
    {"Npeople", "People", "Gens"},
    {"Nplant", "Plants", "Plantes"},
    {"Ntime", "Time", "Temps"},
    {"Ntrans", "Transport", "Transports"},
    {"ADJcol", "Colours", "Couleurs"},
};

// True for "4.1.2", false for "4a". An empty id also gives true, because all_of holds when there
// are no characters.
bool IsNumericIdentifier(const QString& id) {
    return std::all_of(id.begin(), id.end(), [](QChar c) { return (c >= u'0' && c <= u'9') || c == u'.'; });
}

// Numbers the descendants of `category`, not the category itself. The counter is shared by
// reference through the recursion: for A with children A1 and A2, followed by B, it gives A 0, A1
// 1, A2 2, B 3 and ends at 4, the number of categories.
void NumberFrom(TWdCategory& category, int& counter) {
    for (int i = 0; i < category.Count(); ++i) {
        category.Items(i)->SetCategoryIndex(counter++);
        NumberFrom(*category.Items(i), counter);
    }
}

// Keeps only one of the two keys, so categories match and show either by number or by name.
void DropOneKey(TWdCategory& category, bool keepIndex) {
    for (int i = 0; i < category.Count(); ++i) {
        TWdCategory* child = category.Items(i);
        // Matches looks at the name only when the semantic index is empty, so clearing the index
        // is what switches a category to matching by name.
        if (keepIndex)
            child->SetDomainName(QString());
        else
            child->SetSemanticIndex(QString());
        DropOneKey(*child, keepIndex);
    }
}
} // namespace

TWdCategory::~TWdCategory() = default;

TWdCategory* TWdCategory::Add() {
    return Add(std::make_unique<TWdCategory>(this));
}

TWdCategory* TWdCategory::Add(std::unique_ptr<TWdCategory> category) {
    return Insert(Count(), std::move(category));
}

TWdCategory* TWdCategory::Add(const QString& domainName) {
    TWdCategory* category = Add();
    category->FDomainName = domainName;
    return category;
}

// Takes ownership; `category` must not be null. The parent is set first because the pointer is
// empty after the move. In a list of three, index -1 becomes 0 and index 9 becomes 3, which
// appends.
TWdCategory* TWdCategory::Insert(int index, std::unique_ptr<TWdCategory> category) {
    category->FParent = this;
    index = std::clamp(index, 0, Count());
    return FCategoryList.insert(FCategoryList.begin() + index, std::move(category))->get();
}

// Unlike Insert, this does not clamp: `index` must be that of an existing sub-category. The
// pointer is moved out before the erase, so erasing the slot frees nothing and the caller becomes
// the owner.
std::unique_ptr<TWdCategory> TWdCategory::Take(int index) {
    std::unique_ptr<TWdCategory> category = std::move(FCategoryList[static_cast<size_t>(index)]);
    FCategoryList.erase(FCategoryList.begin() + index);
    category->FParent = nullptr;
    return category;
}

// Compares addresses among the direct sub-categories only and never reads through `category`.
int TWdCategory::IndexOf(const TWdCategory* category) const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i) == category)
            return i;
    return -1;
}

// The domain name, semantic index, number and parent link stay as they are; Assign overwrites the
// first two straight afterwards.
void TWdCategory::Clear() {
    FDisplayNames.Clear();
    FDescriptions.Clear();
    FCategoryList.clear();
    FEntryList.clear();
}

void TWdCategory::Assign(const TWdCategory& source) {
    // Clear would empty the source before it was copied. For the same reason the source must not
    // lie below this category, where Clear would free it.
    if (&source == this)
        return;
    Clear();
    FDomainName = source.FDomainName;
    FSemanticIndex = source.FSemanticIndex;
    FDisplayNames.Assign(source.FDisplayNames);
    FDescriptions.Assign(source.FDescriptions);
    for (const auto& child : source.FCategoryList)
        Add()->Assign(*child);
}

// Sub-categories are compared pairwise in order, so the same ones in another order count as
// different, as does a different number of them. Filed entries and category numbers play no part.
bool TWdCategory::Equals(const TWdCategory& other) const {
    return FDomainName == other.FDomainName && FSemanticIndex == other.FSemanticIndex &&
           FDisplayNames.Equals(other.FDisplayNames) && FDescriptions.Equals(other.FDescriptions) &&
           std::equal(FCategoryList.begin(), FCategoryList.end(), other.FCategoryList.begin(),
                      other.FCategoryList.end(), [](const auto& a, const auto& b) { return a->Equals(*b); });
}

bool TWdCategory::IsDomainNameFound(const QString& domainName) const {
    if (FDomainName.compare(domainName, Qt::CaseInsensitive) == 0)
        return true;
    return std::any_of(FCategoryList.begin(), FCategoryList.end(),
                       [&](const auto& child) { return child->IsDomainNameFound(domainName); });
}

// This category itself is not tested, so the search can start at the hidden root. Each
// sub-category is tested before its own descendants, and these before its next sibling; with
// duplicate indexes the first in that order wins.
TWdCategory* TWdCategory::FindBySemanticIndex(const QString& semanticIndex) const {
    for (const auto& child : FCategoryList) {
        if (child->FSemanticIndex.compare(semanticIndex, Qt::CaseInsensitive) == 0)
            return child.get();
        if (TWdCategory* found = child->FindBySemanticIndex(semanticIndex))
            return found;
    }
    return nullptr;
}

void TWdCategory::RemoveEmptyCategories() {
    for (size_t i = 0; i < FCategoryList.size();) {
        TWdCategory& child = *FCategoryList[i];
        // Children are cleaned before the test, so a chain A > B > C without entries disappears in
        // one call: C goes first, which empties B, then A. After an erase `i` stays put, because
        // the next sibling has moved into that place.
        child.RemoveEmptyCategories();
        if (child.FCategoryList.empty() && child.FEntryList.empty())
            FCategoryList.erase(FCategoryList.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

// Climbs the parent links from `category`; null gives false. Top-level categories have a null
// parent, so the climb ends there and never reaches the hidden root.
bool TWdCategory::IsSelfOrAncestorOf(const TWdCategory* category) const {
    for (; category; category = category->FParent)
        if (category == this)
            return true;
    return false;
}

QString TWdCategory::IndexAndDisplayName(const QString& interfaceLang) const {
    QString name = FDisplayNames.GetDisplayNameOrBlank(interfaceLang);
    if (name.isEmpty())
        name = FDisplayNames.GetDisplayNameOrBlank(QStringLiteral("en"));
    if (name.isEmpty())
        name = FDisplayNames.FirstText();
    if (name.isEmpty())
        name = FDomainName;
    // With index "4.1" and only an English name "Fish", any interface language without a name of
    // its own gives "4.1. Fish". With no name at all the result is "4.1. ".
    return FSemanticIndex.isEmpty() ? name : FSemanticIndex + QStringLiteral(". ") + name;
}

// ---------------------------------------------------------------------------------------------------------

TWdCategories::TWdCategories() = default;
TWdCategories::~TWdCategories() = default;

// The total count also stays, until AddCategoryIndexNumbers runs again.
void TWdCategories::Clear() {
    FRoot.Clear();
    FStyle = TWdCategoryStyle::csUserDefined;
}

TWdCategory* TWdCategories::Add() {
    TWdCategory* category = FRoot.Add();
    // Insert has just set the hidden root as parent. A null parent is the mark of a top-level
    // category, which MoveTo relies on to choose the right list.
    category->FParent = nullptr;
    return category;
}

TWdCategory* TWdCategories::AddIfNotAlready(const QString& domainName) {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->IsDomainNameFound(domainName))
            return Items(i);
    TWdCategory* category = Add();
    category->SetDomainName(domainName);
    // For "nfish" the new category keeps "nfish" as its domain name and gets the display names
    // "Fish" and "Poissons". A code outside the table gets no display names, so its label falls
    // back to the domain name.
    for (const TLingCategoryTranslation& row : kCategoryTranslations) {
        if (domainName.compare(QLatin1String(row.DomName), Qt::CaseInsensitive) == 0) {
            category->DisplayNames().Add(QStringLiteral("en"), QString::fromUtf8(row.English));
            category->DisplayNames().Add(QStringLiteral("fr"), QString::fromUtf8(row.French));
            break;
        }
    }
    return category;
}

void TWdCategories::Assign(const TWdCategories& source) {
    if (&source == this)
        return;
    FRoot.Assign(source.FRoot);
    // The copied top-level categories point to the hidden root as their parent, so the link is
    // cleared again; deeper ones already have the right parent.
    for (int i = 0; i < Count(); ++i)
        Items(i)->FParent = nullptr;
    FVisible = source.FVisible;
    FStyle = source.FStyle;
    FVersion = source.FVersion;
}

bool TWdCategories::Equals(const TWdCategories& other) const {
    return FRoot.Equals(other.FRoot) && FVisible == other.FVisible && FStyle == other.FStyle &&
           FVersion == other.FVersion;
}

std::unique_ptr<TWdCategory> TWdCategories::RemoveCategory(const TWdCategory* category) {
    if (!category)
        return nullptr;
    // Search the whole tree rather than trust the parent link: the category may not be in this tree.
    std::vector<TWdCategory*> lists = {&FRoot};
    // A depth-first search with its own stack. Children are pushed last to first so that the first
    // is popped next. `category` is only compared by address; the returned pointer owns it with
    // its whole sub-tree, and dropping that pointer frees them.
    while (!lists.empty()) {
        TWdCategory* list = lists.back();
        lists.pop_back();
        const int index = list->IndexOf(category);
        if (index >= 0)
            return list->Take(index);
        for (int i = list->Count() - 1; i >= 0; --i)
            lists.push_back(list->Items(i));
    }
    return nullptr;
}

bool TWdCategories::MoveTo(TWdCategory* source, TWdCategory* target, TWdAttachMode mode) {
    using enum TWdAttachMode;
    if (!source || !target || (mode != amInsertBefore && mode != amInsertAfter && mode != amAddChildLast))
        return false;
    // Also refuses a category dropped on itself. This must come before the removal, since
    // afterwards `target` would no longer be in the tree.
    if (source->IsSelfOrAncestorOf(target))
        return false;
    std::unique_ptr<TWdCategory> moving = RemoveCategory(source);
    if (!moving)
        return false;
    if (mode == amAddChildLast) {
        target->Add(std::move(moving));
        return true;
    }
    TWdCategory* parent = target->Parent();
    TWdCategory& list = parent ? *parent : FRoot;
    // The index is looked up after the removal, so it already allows for the gap. Moving A after C
    // in A, B, C leaves B, C; C is at 1, plus 1 gives 2, and the result is B, C, A.
    const int index = list.IndexOf(target) + (mode == amInsertAfter ? 1 : 0);
    // Insert sets the parent to the list's node, which at top level is the hidden root; writing
    // `parent` again restores the null link there.
    list.Insert(index, std::move(moving))->FParent = parent;
    return true;
}

// Later changes to the tree do not update the numbers or the total, so call this again after
// adding, moving or removing categories.
void TWdCategories::AddCategoryIndexNumbers() {
    int counter = 0;
    NumberFrom(FRoot, counter);
    FTotalCount = counter;
}

void TWdCategories::RemoveEmptyCategories() {
    FRoot.RemoveEmptyCategories();
}

bool TWdCategories::HasSubCategories() const {
    return NumberOfCategoriesWithSubCategories() > 0;
}

// Looks at top-level categories only: A > B > C counts as 1, although B has a sub-category too.
// That is still enough for HasSubCategories, as any nested category lies under a top-level one.
int TWdCategories::NumberOfCategoriesWithSubCategories() const {
    int count = 0;
    for (int i = 0; i < Count(); ++i)
        count += Items(i)->Count() > 0;
    return count;
}

TWdCategory* TWdCategories::FindBySemanticIndex(const QString& semanticIndex) const {
    return FRoot.FindBySemanticIndex(semanticIndex);
}

void TWdCategories::LoadFromRange(const TWdRange& range) {
    Clear();
    // Set after Clear, which resets the style to user-defined.
    FStyle = TWdCategoryStyle::csKovaRange;
    FNumbersOnlyInSemanticIndex = true;
    for (int i = 0; i < range.Count(); ++i) {
        const TWdRangeElement& element = *range.Items(i);
        TWdCategory* category = nullptr;
        if (element.ParentId().isEmpty()) {
            category = Add();
        } else {
            // The parent id is resolved through the range first, then its category is sought among
            // those already added. Parents must therefore come before their children in the range;
            // an element whose parent is not found is left out and does not affect the numeric
            // test below.
            const TWdRangeElement* parentElement = range.GetElementFromId(element.ParentId());
            TWdCategory* parent = parentElement ? FindBySemanticIndex(parentElement->Id()) : nullptr;
            if (!parent)
                continue;
            category = parent->Add();
        }
        // Both keys get the id for now: the index lets later elements find their parent, and the
        // one not needed is dropped at the end.
        category->SetSemanticIndex(element.Id());
        category->SetDomainName(element.Id());
        if (!IsNumericIdentifier(element.Id()))
            FNumbersOnlyInSemanticIndex = false;
        for (int j = 0; j < element.Labels().Count(); ++j)
            category->DisplayNames().Add(element.Labels().Item(j).Lang, element.Labels().Item(j).DisplayName);
    }
    // Must wait until the loop is done, because the parent search needs the indexes. Ids "1" and
    // "1.1" keep the index and lose the name; a single added id such as "Body" makes the whole
    // tree match by name instead.
    DropOneKey(FRoot, FNumbersOnlyInSemanticIndex);
}

void TWdCategories::LoadFromTSQ() {
    LoadFromTSQ(TWdSemanticDomainLists::Folder());
}

void TWdCategories::LoadFromTSQ(const QString& folder) {
    TWdSemanticDomainLists::Load(*this, folder);
}

// ---------------------------------------------------------------------------------------------------------

void TWdRangeElement::Assign(const TWdRangeElement& source) {
    FId = source.FId;
    FLabels.Assign(source.FLabels);
    FAbbreviations.Assign(source.FAbbreviations);
    FDescriptions.Assign(source.FDescriptions);
    FGuid = source.FGuid;
    FParentId = source.FParentId;
}

bool TWdRangeElement::Equals(const TWdRangeElement& other) const {
    return FId == other.FId && FLabels.Equals(other.FLabels) && FAbbreviations.Equals(other.FAbbreviations) &&
           FDescriptions.Equals(other.FDescriptions) && FGuid == other.FGuid && FParentId == other.FParentId;
}

// Duplicate ids are not refused; GetElementFromId then returns the first. The pointer stays valid
// as the list grows, since each element is allocated separately.
TWdRangeElement* TWdRange::Add(const QString& id) {
    FList.push_back(std::make_unique<TWdRangeElement>());
    FList.back()->SetId(id);
    return FList.back().get();
}

void TWdRange::Assign(const TWdRange& source) {
    if (&source == this)
        return;
    FList.clear();
    // The empty id is only a placeholder, which the element's Assign overwrites.
    for (const auto& element : source.FList)
        Add(QString())->Assign(*element);
}

bool TWdRange::Equals(const TWdRange& other) const {
    return FId == other.FId && FLocation == other.FLocation &&
           std::equal(FList.begin(), FList.end(), other.FList.begin(), other.FList.end(),
                      [](const auto& a, const auto& b) { return a->Equals(*b); });
}

TWdRangeElement* TWdRange::GetElementFromId(const QString& id) const {
    for (const auto& element : FList)
        if (element->Id().compare(id, Qt::CaseInsensitive) == 0)
            return element.get();
    return nullptr;
}

TWdRangeElement* TWdRange::GetElementFromAbbrev(const QString& abbrev) const {
    // The count is tested first so that Item(0) is not read from an empty list. Further
    // abbreviations of an element are ignored.
    for (const auto& element : FList)
        if (element->Abbreviations().Count() > 0 &&
            element->Abbreviations().Item(0).DisplayName.compare(abbrev, Qt::CaseInsensitive) == 0)
            return element.get();
    return nullptr;
}

TWdRange* TWdRanges::Add(const QString& id) {
    FList.push_back(std::make_unique<TWdRange>());
    FList.back()->SetId(id);
    return FList.back().get();
}

void TWdRanges::Assign(const TWdRanges& source) {
    if (&source == this)
        return;
    Clear();
    for (const auto& range : source.FList) {
        // The id and location are copied here because TWdRange::Assign copies the elements only.
        TWdRange* copy = Add(range->Id());
        copy->SetLocation(range->Location());
        copy->Assign(*range);
    }
}

bool TWdRanges::Equals(const TWdRanges& other) const {
    return std::equal(FList.begin(), FList.end(), other.FList.begin(), other.FList.end(),
                      [](const auto& a, const auto& b) { return a->Equals(*b); });
}

TWdRange* TWdRanges::GetRangeFromId(const QString& id) const {
    for (const auto& range : FList)
        if (range->Id() == id)
            return range.get();
    return nullptr;
}

// A category with an index never falls back to its name: one with index "1.2" and name "Body"
// rejects a domain named "Body" whose index is "1.3".
bool TWdCategory::Matches(const TWdSemanticDomain& domain) const {
    if (!FSemanticIndex.isEmpty())
        return FSemanticIndex == domain.SemanticIndex();
    return FDomainName == domain.DomainName();
}

// A match does not stop the walk. If a category and its sub-category both match, the entry is
// filed in both and the domain ends up pointing to the sub-category, which is visited later.
void TWdCategory::AddEntry(TWdSemanticDomain& domain, TWdEntry* entry) {
    if (Matches(domain))
        FileEntry(domain, entry);
    for (const auto& child : FCategoryList)
        child->AddEntry(domain, entry);
}

void TWdCategory::FileEntry(TWdSemanticDomain& domain, TWdEntry* entry) {
    InsertEntry(entry);
    domain.SetCategory(this);
}

// Entries are told apart by entry index, not by address, so indexes must be unique and must not
// change order while entries are filed. Into a list with indexes 3 and 7, an entry with 5 goes
// before the 7; filing it again changes nothing.
void TWdCategory::InsertEntry(TWdEntry* entry) {
    const auto byIndex = [](const TWdEntry* listed, int index) { return listed->EntryIndex() < index; };
    const auto at = std::lower_bound(FEntryList.begin(), FEntryList.end(), entry->EntryIndex(), byIndex);
    if (at == FEntryList.end() || (*at)->EntryIndex() != entry->EntryIndex())
        FEntryList.insert(at, entry);
}

// Takes no lock, so batches that touch the same categories must be carried out one after another.
// Their order does not matter, because InsertEntry finds the sorted place each time.
void TWdCategoryFilings::CarryOut() const {
    for (const auto& [category, entry] : FList)
        category->InsertEntry(entry);
}

// Matches is evaluated afresh, so the domain must still have the keys it was filed under. The
// entry is sought by address, which works even if its index has changed.
void TWdCategory::RemoveEntry(const TWdSemanticDomain& domain, const TWdEntry* entry) {
    if (Matches(domain)) {
        const auto at = std::find(FEntryList.begin(), FEntryList.end(), entry);
        if (at != FEntryList.end())
            FEntryList.erase(at);
    }
    for (const auto& child : FCategoryList)
        child->RemoveEntry(domain, entry);
}

// Counts afresh on each call, as records can be shown or hidden without the tree being told.
// Entries without a parent record are not counted.
int TWdCategory::VisibleEntryCount() const {
    return int(std::count_if(FEntryList.begin(), FEntryList.end(), [](const TWdEntry* entry) {
        return entry->ParentRecord() && entry->ParentRecord()->IsDisplayed();
    }));
}

bool TWdCategory::HasVisibleEntries() const {
    if (VisibleEntryCount() > 0)
        return true;
    return std::any_of(FCategoryList.begin(), FCategoryList.end(),
                       [](const auto& child) { return child->HasVisibleEntries(); });
}

/// The categories a domain can match, by the key they match on, each list in the order of a walk of the
/// tree, which is the order AddEntry files in (the domain remembers the last).
struct TWdCategories::TFilingMap {
    using TList = std::vector<std::pair<int, TWdCategory*>>;
    QHash<QString, TList> BySemanticIndex;
    QHash<QString, TList> ByDomainName;
    // The next position in the walk. Both maps share it, so their lists can be merged back into
    // one order.
    int Order = 0;

    void Add(TWdCategory* category) {
        // Makes the same choice as Matches, so each category stands in exactly one list. It is
        // added before its children, as in the recursive AddEntry.
        const QString& index = category->SemanticIndex();
        (index.isEmpty() ? ByDomainName[category->DomainName()] : BySemanticIndex[index])
            .emplace_back(Order++, category);
        for (int i = 0; i < category->Count(); ++i)
            Add(category->Items(i));
    }
};

// The map holds plain pointers and copies of the keys, so it would miss added categories and
// changed keys, and point to freed ones. Scopes on one tree must not overlap: the first to end
// removes the map for both.
TWdCategories::TFilingScope::TFilingScope(TWdCategories& categories) : FCategories(categories) {
    FCategories.FFiling = std::make_unique<TFilingMap>();
    for (int i = 0; i < FCategories.Count(); ++i)
        FCategories.FFiling->Add(FCategories.Items(i));
}

TWdCategories::TFilingScope::~TFilingScope() {
    FCategories.FFiling.reset();
}

void TWdCategories::AddEntry(TWdSemanticDomain& domain, TWdEntry* entry, TWdCategoryFilings* later) {
    if (!FFiling) {
        Q_ASSERT(!later);
        // Starts at the root's children, because the hidden root has no name or index and would
        // match a domain without a name.
        for (int i = 0; i < FRoot.Count(); ++i)
            FRoot.Items(i)->AddEntry(domain, entry);
        return;
    }
    static const TFilingMap::TList kNone;
    const auto lookUp = [](const QHash<QString, TFilingMap::TList>& map,
                           const QString& key) -> const TFilingMap::TList& {
        // constFind inserts nothing, so several threads can read the maps at once; a missing key
        // gives the shared empty list.
        const auto it = map.constFind(key);
        return it == map.constEnd() ? kNone : *it;
    };
    const TFilingMap::TList& byIndex = lookUp(FFiling->BySemanticIndex, domain.SemanticIndex());
    const TFilingMap::TList& byName = lookUp(FFiling->ByDomainName, domain.DomainName());
    // Both lists are in walk order: merged, they file in the order the walk would.
    auto a = byIndex.begin();
    auto b = byName.begin();
    while (a != byIndex.end() || b != byName.end()) {
        // Takes the smaller position, or whatever is left once one list is used up. With positions
        // 2 and 9 by index and 5 by name, the order is 2, 5, 9, and the domain remembers the
        // category at 9.
        const bool takeA = b == byName.end() || (a != byIndex.end() && a->first < b->first);
        TWdCategory* category = (takeA ? a++ : b++)->second;
        if (later) {
            // Only the domain is marked now; the category's list, shared between threads, is left
            // untouched.
            domain.SetCategory(category);
            later->Add(category, entry);
        } else {
            category->FileEntry(domain, entry);
        }
    }
}

namespace {

template <class Fn> void ForEachDomain(const TWdFieldObjects* fields, Fn fn) {
    if (!fields || !fields->HasSemanticDomains())
        return;
    for (int i = 0; i < fields->Count(); ++i)
        if (auto* domains = dynamic_cast<TWdSemanticDomains*>(fields->Items(i)))
            for (int j = 0; j < domains->Count(); ++j)
                fn(*domains->Items(j));
}

} // namespace

// Handles this sense alone and only the second of its field lists. Subsenses and sub-entries need
// calls of their own, whereas removal descends into them by itself.
void TWdCategories::AddEntry(TWdEntry* entry, TWdSense* sense, TWdCategoryFilings* later) {
    ForEachDomain(sense->StructureFieldLists()[1],
                  [&](TWdSemanticDomain& domain) { AddEntry(domain, entry, later); });
}

void TWdCategories::RemoveRecord(const TWdEntryRecord* record) {
    if (record)
        RemoveEntry(record->Entry());
}

// Recurses through sub-entries at any depth before dealing with the entry's own senses.
void TWdCategories::RemoveEntry(TWdEntry* entry) {
    entry->StructureFields().ForEachSubEntry([this](TWdEntry* sub) { RemoveEntry(sub); });
    for (TWdSense* sense : entry->Senses().List())
        RemoveSense(sense);
}

void TWdCategories::RemoveSense(TWdSense* sense) {
    const TWdEntry* entry = sense->ParentEntry();
    for (const TWdFieldObjects* fields : sense->StructureFieldLists()) {
        for (int i = 0; fields && i < fields->Count(); ++i) {
            TWdFieldObject* field = fields->Items(i);
            if (auto* domains = dynamic_cast<TWdSemanticDomains*>(field)) {
                for (int j = 0; j < domains->Count(); ++j) {
                    TWdSemanticDomain& domain = *domains->Items(j);
                    // A domain without a category is not filed, so the walk through the tree is
                    // saved.
                    if (!domain.Category())
                        continue;
                    // The domain remembers only the last category it was filed under, but several
                    // may match, so the whole tree is searched.
                    for (int k = 0; k < FRoot.Count(); ++k)
                        FRoot.Items(k)->RemoveEntry(domain, entry);
                    // Leaves no pointer to a category that may be freed later, and makes a
                    // repeated removal skip this domain.
                    domain.SetCategory(nullptr);
                }
            } else if (const auto* sub = dynamic_cast<const TWdSubEntry*>(field); sub && sub->Entry()) {
                RemoveEntry(sub->Entry());
            }
        }
    }
    if (const TWdSenses* subsenses = sense->SubsensesOrNull())
        for (TWdSense* subsense : subsenses->List())
            RemoveSense(subsense);
}
