#include "core/dictFieldObjectsU.h"

#include "core/dictEntryU.h"

TWdFieldObjects::TWdFieldObjects(TWdEntry* entry, TWdSense* sense) : FEntry(entry), FSense(sense) {
}

TWdFieldObjects::~TWdFieldObjects() = default;

bool TWdFieldObjects::HasSubEntries() const {
    for (const auto& field : FList)
        if (field->FieldType() == TWdFieldType::wdSubEntry)
            return true;
    return false;
}

void TWdFieldObjects::ClearCategories() {
    for (const auto& field : FList)
        if (auto* domains = dynamic_cast<TWdSemanticDomains*>(field.get()))
            domains->ClearCategories();
}

TWdSubEntry* TWdFieldObjects::AddSubEntry(const QString& kovaId) {
    FList.push_back(std::make_unique<TWdSubEntry>(this, kovaId));
    return static_cast<TWdSubEntry*>(FList.back().get());
}

TWdSemanticDomain* TWdFieldObjects::AddSemanticDomain(const QString& code, TWdCategoryStyle style) {
    auto* last = dynamic_cast<TWdSemanticDomains*>(GetLast());
    if (!last) {
        FList.push_back(std::make_unique<TWdSemanticDomains>(this));
        last = static_cast<TWdSemanticDomains*>(FList.back().get());
    }
    return last->Add(code, style);
}

void TWdFieldObjects::AddPartOfSpeech(TWdWritingSystem* lang, const QString& text) {
    auto* last = dynamic_cast<TWdPartOfSpeech*>(GetLast());
    if (!last) {
        FList.push_back(std::make_unique<TWdPartOfSpeech>(this));
        last = static_cast<TWdPartOfSpeech*>(FList.back().get());
    }
    last->Add(lang, text);
}

// Scaffolding until the field-object classes land: answers by field type alone.
bool TWdFieldObjects::HasPictures() const {
    for (const auto& field : FList)
        if (field->FieldType() == TWdFieldType::wdImage)
            return true;
    return false;
}

bool TWdFieldObjects::HasVideo() const {
    return false;
}

QString TWdFieldObjects::GetFirstMorphologyText() const {
    return QString();
}
