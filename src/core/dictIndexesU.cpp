#include "core/dictIndexesU.h"

#include "core/dictEntryU.h"
#include "core/dictSenseU.h"
#include "text/classIntegerListU.h"

TWdIndexRecord::TWdIndexRecord(TWdIndexRecords* parent, const QString& name)
    : FRecordName(name.trimmed()), FParent(parent) {
}

TWdIndexRecord::~TWdIndexRecord() = default;

TWdIndexRecords::TWdIndexRecords(TWdIndexType indexType, TWdDictionary* dictionary,
                                 TWdWritingSystem* language)
    : FLang(language), FDictionary(dictionary), FIndexType(indexType) {
}

TWdIndexRecords::~TWdIndexRecords() = default;

TWdIndexes::~TWdIndexes() = default;

std::unique_ptr<TWdIndexRecord> TWdIndexRecords::CreateIndexRecord(const QString& name) {
    return std::make_unique<TWdIndexRecord>(this, name);
}

TWdIndexRecord* TWdIndexRecords::Add(const QString& name) {
    FList.push_back(CreateIndexRecord(name));
    return FList.back().get();
}

void TWdIndexRecords::MergeDuplicateRecords() {
}
