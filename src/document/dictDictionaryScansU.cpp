#include "core/dictCategoryU.h"
#include "core/dictFieldTypesU.h"
#include "core/dictMarkersU.h"
#include "core/dictMediaPathsU.h"
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "files/dictSfmLineU.h"
#include "style/dictOmitRulesU.h"

#include <QHash>
#include <algorithm>
#include <functional>

namespace {
/// Inserts into a sorted list unless an equal item is there.
void AddSorted(QStringList& list, const QString& text, Qt::CaseSensitivity cs) {
    const auto less = [cs](const QString& a, const QString& b) { return a.compare(b, cs) < 0; };
    const auto at = std::lower_bound(list.begin(), list.end(), text, less);
    if (at == list.end() || at->compare(text, cs) != 0)
        list.insert(at, text);
}

/// Calls `visit` with every field of lines [first, last): marker and contents with continuation lines
/// joined. Lines before the first field line are skipped. A false from `visit` ends the walk.
void ForEachField(const TWdDatabaseLines& lines, int first, int last,
                  const std::function<bool(QStringView marker, const QString& contents)>& visit) {
    // The marker is kept as a string: a field's continuation lines may come in the next decoded block.
    QString marker;
    QString contents;
    bool inField = false;
    bool goOn = true;
    lines.ForEachLine(first, last, [&](int, QStringView line) {
        QStringView lineMarker;
        QStringView lineContents;
        if (SfmLine::SplitField(line, &lineMarker, &lineContents)) {
            if (inField && !visit(marker, contents))
                return goOn = false;
            marker = lineMarker.toString();
            contents = lineContents.toString();
            inField = true;
        } else if (inField) {
            SfmLine::AppendContinuation(contents, line);
        }
        return true;
    });
    if (inField && goOn)
        visit(marker, contents);
}

/// The configured, enabled marker of a field, or null. A scan meets the same few markers on tens of
/// thousands of lines, so each code is looked up once per scan; markers do not change during one.
class TMarkerLookup {
public:
    explicit TMarkerLookup(const TWdLexiconConfig& settings) : FSettings(settings) {}
    TWdMarker* operator()(QStringView marker) {
        const auto it = FFound.constFind(marker.toString());
        if (it != FFound.cend())
            return it.value();
        TWdMarker* configured = FSettings.FieldMarkers().GetMarkerFromSfmCode(marker.toString());
        if (configured && !configured->Enabled())
            configured = nullptr;
        FFound.insert(marker.toString(), configured);
        return configured;
    }

private:
    const TWdLexiconConfig& FSettings;
    QHash<QString, TWdMarker*> FFound;
};
} // namespace

bool TWdDictionary::BuildSemDomainList() {
    if (FFileStrings.IsEmpty() && !LoadFileStrings())
        return false;
    FSemDomainsBuilt = true;
    TMarkerLookup lookup(*FSettings);
    ForEachField(FFileStrings, 0, FFileStrings.Count(), [&](QStringView marker, const QString& contents) {
        const TWdMarker* configured = lookup(marker);
        if (!configured || configured->MarkerType() != TWdMarkerType::sfmSemanticDomain || contents.isEmpty())
            return true;
        const QChar separator = contents.contains(QLatin1Char(',')) ? QLatin1Char(',') : QLatin1Char(';');
        for (const QString& part : contents.split(separator)) {
            const QString code = part.trimmed();
            if (!code.isEmpty())
                AddSorted(FSemDomains, code, Qt::CaseInsensitive);
        }
        return true;
    });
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
    if (FFileStrings.IsEmpty() && !LoadFileStrings())
        return false;
    const QString valueMarker =
        FSettings->FieldMarkers().GetSfmCodeFromMarkerType(TWdMarkerType::sfmLexFunctionValue);
    // Looked up only when a function without "=" needs it: it may scan the whole file.
    int valueMarkerUsed = -1;
    TWdFieldUsageInfo& usage = *FFieldUsageInfo;
    TMarkerLookup lookup(*FSettings);
    ForEachField(FFileStrings, 0, FFileStrings.Count(), [&](QStringView marker, const QString& contents) {
        const TWdMarker* configured = lookup(marker);
        if (!configured)
            return true;
        switch (configured->MarkerType()) {
        case TWdMarkerType::sfmParadigmLabel:
            if (!contents.isEmpty())
                usage.AddUsedParadigm(contents);
            break;
        case TWdMarkerType::sfmParadigmUserDefined:
            if (!configured->FieldLabel().isEmpty())
                usage.AddUsedParadigm(configured->FieldLabel());
            break;
        case TWdMarkerType::sfmLexFunction:
            if (contents.contains(QLatin1Char('='))) {
                const QString caption = contents.section(QLatin1Char('='), 0, 0).trimmed();
                if (!caption.isEmpty())
                    usage.AddUsedLexFn(caption);
            } else if (!contents.isEmpty()) {
                if (valueMarkerUsed < 0)
                    valueMarkerUsed = !valueMarker.isEmpty() && IsSfmMarkerUsed(valueMarker) ? 1 : 0;
                if (valueMarkerUsed == 1)
                    usage.AddUsedLexFn(contents);
            }
            break;
        default:
            break;
        }
        return true;
    });
    return true;
}

bool TWdDictionary::ReadForDistribute() {
    if (!ReadConfigFile())
        return false;
    FImages.clear();
    FSounds.clear();
    FAttachedFiles.clear();
    if (FFileStrings.IsEmpty() && !LoadFileStrings())
        return false;
    const QString recordMarker = FSettings->FieldMarkers().GetSfmCodeFromMarkerType(TWdMarkerType::sfmLexeme);
    if (recordMarker.isEmpty())
        return true;
    const QString prefix = SfmLine::RecordPrefix(recordMarker);
    const TWdOmitRules& rules = FSettings->OmitRules();
    const QString databasePath = DatabasePath();
    const auto addIfFound = [](QStringList& list, const QString& fullName) {
        if (!fullName.isEmpty())
            AddSorted(list, fullName, Qt::CaseSensitive);
    };
    TMarkerLookup lookup(*FSettings);
    const auto visit = [&](QStringView marker, const QString& contents) {
        if (rules.IsOmitted(marker.toString(), contents))
            return false;
        const TWdMarker* configured = lookup(marker);
        if (!configured || contents.isEmpty())
            return true;
        switch (configured->MarkerType()) {
        case TWdMarkerType::sfmSound:
        case TWdMarkerType::sfmContextSound:
            addIfFound(FSounds, GetFullSoundFilename(contents, databasePath));
            break;
        case TWdMarkerType::sfmPicture:
            addIfFound(FImages, GetFullImagePath(contents, databasePath));
            break;
        case TWdMarkerType::sfmFile:
        case TWdMarkerType::sfmFileImage:
            addIfFound(FAttachedFiles, GetFullAttachedFilename(contents, databasePath));
            break;
        default:
            break;
        }
        return true;
    };
    const int count = FFileStrings.Count();
    int start = 0;
    while (start < count && !FFileStrings.LineStartsWith(start, prefix))
        ++start;
    while (start < count) {
        int end = start + 1;
        while (end < count && !FFileStrings.LineStartsWith(end, prefix))
            ++end;
        const QString lexicalForm =
            SfmLine::Trimmed(QStringView(FFileStrings.Line(start)).mid(prefix.size())).toString();
        // The record-marker line is not a field of its own here: the record test above covers it.
        if (!rules.IsOmitted(recordMarker, lexicalForm))
            ForEachField(FFileStrings, start + 1, end, visit);
        start = end;
    }
    return true;
}
