/*
 * Implements the shared field base plus sub-entries, semantic domains and multiform texts. Fields
 * point back to the list that holds them, and through it to an entry when there is one. Domains
 * only borrow their category, while a sub-entry may own its entry, so freeing depends on a flag.
 */
#include "core/dictFieldObjectU.h"

#include "core/dictCategoryU.h"
#include "core/dictEntryU.h"
#include "core/dictFieldObjectsU.h"

TWdEntry* TWdFieldObject::ParentEntry() const {
    return FParent ? FParent->Entry() : nullptr;
}

TWdSubEntry::TWdSubEntry(TWdFieldObjects* parent, const QString& kovaId)
    : TWdFieldObject(parent), FKovaId(kovaId) {
}

TWdSubEntry::~TWdSubEntry() {
    if (FFreeEntryOnDestroy)
        delete FEntry;
}

// The flag in force now decides the fate of the old entry: to swap an owned entry for a borrowed
// one, call this first and clear the flag afterwards.
void TWdSubEntry::SetEntry(TWdEntry* entry) {
    if (FFreeEntryOnDestroy && FEntry != entry)
        delete FEntry;
    FEntry = entry;
}

// For "4.1 Birds", csUserDefined stores the whole code as name, csTSQVennic only the index "4.1",
// and csKovaRange the name "4.1 Birds" with index "4.1".
TWdSemanticDomain* TWdSemanticDomains::Add(const QString& code, TWdCategoryStyle style) {
    auto domain = std::make_unique<TWdSemanticDomain>();
    const QString index = code.section(u' ', 0, 0).trimmed();
    switch (style) {
    case TWdCategoryStyle::csUserDefined:
        domain->SetDomainName(code);
        break;
    case TWdCategoryStyle::csTSQVennic:
        domain->SetSemanticIndex(code.contains(u' ') ? index : code.trimmed());
        break;
    case TWdCategoryStyle::csKovaRange:
        domain->SetDomainName(code);
        domain->SetSemanticIndex(code.contains(u' ') ? index : code);
        break;
    }
    FList.push_back(std::move(domain));
    return FList.back().get();
}

void TWdSemanticDomains::ClearCategories() {
    for (const auto& domain : FList)
        domain->SetCategory(nullptr);
}

TWdMultiformField::~TWdMultiformField() = default;

const QString& TWdMultiformField::Tag() const {
    static const QString none;
    return FTagAndTraits ? FTagAndTraits->Tag : none;
}

void TWdMultiformField::SetTag(const QString& tag) {
    // An empty tag allocates nothing, yet still clears a tag in an existing block.
    if (FTagAndTraits || !tag.isEmpty())
        TagAndTraits().Tag = tag;
}

TWdMultiformField::TTagAndTraits& TWdMultiformField::TagAndTraits() {
    if (!FTagAndTraits)
        FTagAndTraits = std::make_unique<TTagAndTraits>();
    return *FTagAndTraits;
}

// Creates the block even for a reader, so ask HasTraits first.
TWdLabelledTextList& TWdMultiformField::Traits() {
    return TagAndTraits().Traits;
}

bool TWdMultiformField::HasTraits() const {
    return FTagAndTraits && FTagAndTraits->Traits.Count() > 0;
}
