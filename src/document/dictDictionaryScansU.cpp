#include "core/dictCategoryU.h"
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "document/dictLightScansU.h"

bool TWdDictionary::EnsureFileStrings() {
    return !FFileStrings.IsEmpty() || LoadFileStrings();
}

bool TWdDictionary::BuildSemDomainList() {
    if (!EnsureFileStrings())
        return false;
    FSemDomainsBuilt = true;
    FSemDomains = TWdLightScans(FFileStrings, *FSettings).SemanticDomainCodes();
    return true;
}

const QStringList& TWdDictionary::SemDomains() {
    if (!FSemDomainsBuilt)
        BuildSemDomainList();
    return FSemDomains;
}

bool TWdDictionary::ReadForCategories() {
    if (!BuildSemDomainList())
        return false;
    for (const QString& code : FSemDomains)
        FSettings->Categories().AddIfNotAlready(code);
    return true;
}

bool TWdDictionary::ReadForLabels() {
    if (!EnsureFileStrings())
        return false;
    TWdLightScans(FFileStrings, *FSettings).CollectLabels(*FFieldUsageInfo);
    return true;
}

bool TWdDictionary::ReadForDistribute() {
    if (!ReadConfigFile())
        return false;
    FMedia = {};
    if (!EnsureFileStrings())
        return false;
    FMedia = TWdLightScans(FFileStrings, *FSettings).MediaForDistribution(DatabasePath());
    return true;
}
