#include "core/dictMarkersU.h"
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "document/dictMarkerFontsU.h"
#include "text/dictWritingSystemsU.h"

bool TWdDictionary::GetMarkerFontInfo(const QString& marker, TMzFontStyleInfo& fontInfo) {
    ReadDatabaseType();
    return TWdMarkerFonts(*FSettings, *FDbTypeManager).GetMarkerFontInfo(marker, fontInfo);
}

QString TWdDictionary::GetMarkerDisplayName(const QString& marker) {
    if (marker.isEmpty())
        return QString();
    ReadDatabaseType();
    return TWdMarkerFonts(*FSettings, *FDbTypeManager).GetMarkerDisplayName(marker);
}

bool TWdDictionary::IsMarkerUsed(TWdMarkerType type, const TWdWritingSystem* ws) {
    const QString code = ws ? FSettings->FieldMarkers().GetSfmCodeFromMarkerType(type, ws)
                            : FSettings->FieldMarkers().GetSfmCodeFromMarkerType(type);
    return !code.isEmpty() && IsSfmMarkerUsed(code);
}

bool TWdDictionary::IsMarkerUsedInAnyLanguage(TWdMarkerType type) {
    if (IsMarkerUsed(type))
        return true;
    const TWdWritingSystems& languages = FSettings->WritingSystems();
    for (int i = 0; i < languages.Count(); ++i) {
        if (IsMarkerUsed(type, languages[i]))
            return true;
    }
    return false;
}
