#include "document/dictLightScansU.h"

#include "core/dictDatabaseLinesU.h"
#include "core/dictFieldTypesU.h"
#include "core/dictMarkersU.h"
#include "core/dictMediaPathsU.h"
#include "core/dictSettingsU.h"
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

/// Calls `visit` with the marker of every field line; a false from `visit` ends the walk.
void ForEachMarker(const TWdDatabaseLines& lines, const std::function<bool(QStringView marker)>& visit) {
    lines.ForEachLine(0, lines.Count(), [&](int, QStringView line) {
        QStringView marker;
        QStringView contents;
        return !SfmLine::SplitField(line, &marker, &contents) || visit(marker);
    });
}

/// The configured, enabled marker of a field, or null. A scan meets the same few markers on tens of
/// thousands of lines, so each code is looked up once per scan; markers do not change during one.
class TMarkerLookup {
public:
    explicit TMarkerLookup(const TWdLexiconConfig& settings) : FSettings(settings) {}
    const TWdMarker* operator()(QStringView marker) {
        const auto it = FFound.constFind(marker.toString());
        if (it != FFound.cend())
            return it.value();
        const TWdMarker* configured = FSettings.FieldMarkers().GetMarkerFromSfmCode(marker.toString());
        if (configured && !configured->Enabled())
            configured = nullptr;
        FFound.insert(marker.toString(), configured);
        return configured;
    }

private:
    const TWdLexiconConfig& FSettings;
    QHash<QString, const TWdMarker*> FFound;
};

} // namespace

QStringList TWdLightScans::SemanticDomainCodes() const {
    QStringList codes;
    TMarkerLookup lookup(FSettings);
    ForEachField(FLines, 0, FLines.Count(), [&](QStringView marker, const QString& contents) {
        const TWdMarker* configured = lookup(marker);
        if (!configured || configured->MarkerType() != TWdMarkerType::sfmSemanticDomain || contents.isEmpty())
            return true;
        const QChar separator = contents.contains(QLatin1Char(',')) ? QLatin1Char(',') : QLatin1Char(';');
        for (const QString& part : contents.split(separator)) {
            const QString code = part.trimmed();
            if (!code.isEmpty())
                AddSorted(codes, code, Qt::CaseInsensitive);
        }
        return true;
    });
    return codes;
}

void TWdLightScans::CollectLabels(TWdFieldUsageInfo& usage) const {
    const QString valueMarker =
        FSettings.FieldMarkers().GetSfmCodeFromMarkerType(TWdMarkerType::sfmLexFunctionValue);
    // Looked up only when a function without "=" needs it: it may scan the whole file.
    int valueMarkerUsed = -1;
    TMarkerLookup lookup(FSettings);
    ForEachField(FLines, 0, FLines.Count(), [&](QStringView marker, const QString& contents) {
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
                    valueMarkerUsed = !valueMarker.isEmpty() && UsesMarker(FLines, valueMarker) ? 1 : 0;
                if (valueMarkerUsed == 1)
                    usage.AddUsedLexFn(contents);
            }
            break;
        default:
            break;
        }
        return true;
    });
}

TWdDistributionMedia TWdLightScans::MediaForDistribution(const QString& databasePath) const {
    TWdDistributionMedia media;
    const QString recordMarker = FSettings.FieldMarkers().GetSfmCodeFromMarkerType(TWdMarkerType::sfmLexeme);
    if (recordMarker.isEmpty())
        return media;
    const QString prefix = SfmLine::RecordPrefix(recordMarker);
    const TWdOmitRules& rules = FSettings.OmitRules();
    const auto addIfFound = [](QStringList& list, const QString& fullName) {
        if (!fullName.isEmpty())
            AddSorted(list, fullName, Qt::CaseSensitive);
    };
    TMarkerLookup lookup(FSettings);
    const auto visit = [&](QStringView marker, const QString& contents) {
        if (rules.IsOmitted(marker.toString(), contents))
            return false;
        const TWdMarker* configured = lookup(marker);
        if (!configured || contents.isEmpty())
            return true;
        switch (configured->MarkerType()) {
        case TWdMarkerType::sfmSound:
        case TWdMarkerType::sfmContextSound:
            addIfFound(media.Sounds, GetFullSoundFilename(contents, databasePath));
            break;
        case TWdMarkerType::sfmPicture:
            addIfFound(media.Images, GetFullImagePath(contents, databasePath));
            break;
        case TWdMarkerType::sfmFile:
        case TWdMarkerType::sfmFileImage:
            addIfFound(media.AttachedFiles, GetFullAttachedFilename(contents, databasePath));
            break;
        default:
            break;
        }
        return true;
    };
    const int count = FLines.Count();
    int start = 0;
    while (start < count && !FLines.LineStartsWith(start, prefix))
        ++start;
    while (start < count) {
        int end = start + 1;
        while (end < count && !FLines.LineStartsWith(end, prefix))
            ++end;
        const QString lexicalForm =
            SfmLine::Trimmed(QStringView(FLines.Line(start)).mid(prefix.size())).toString();
        // The record-marker line is not a field of its own here: the record test above covers it.
        if (!rules.IsOmitted(recordMarker, lexicalForm))
            ForEachField(FLines, start + 1, end, visit);
        start = end;
    }
    return media;
}

QStringList TWdLightScans::UsedMarkers(const TWdDatabaseLines& lines) {
    // A lexicon has a few dozen markers on a hundred thousand lines: keep each once, first spelling wins.
    QHash<QString, QString> found;
    ForEachMarker(lines, [&](QStringView marker) {
        const QString key = marker.toString().toLower();
        if (!found.contains(key))
            found.insert(key, marker.toString());
        return true;
    });
    QStringList markers = found.values();
    // Ties broken by case, so the order never depends on the order the table gave them in.
    std::sort(markers.begin(), markers.end(), [](const QString& a, const QString& b) {
        const int ignoringCase = a.compare(b, Qt::CaseInsensitive);
        return ignoringCase != 0 ? ignoringCase < 0 : a < b;
    });
    return markers;
}

bool TWdLightScans::UsesMarker(const TWdDatabaseLines& lines, const QString& marker) {
    bool found = false;
    ForEachMarker(lines, [&](QStringView used) {
        found = used.compare(marker, Qt::CaseInsensitive) == 0;
        return !found;
    });
    return found;
}

const QStringList& TWdUsedMarkers::Of(const TWdDatabaseLines& lines) {
    if (!FCollected || lines.Version() != FLinesVersion) {
        FMarkers = TWdLightScans::UsedMarkers(lines);
        FLinesVersion = lines.Version();
        FCollected = true;
    }
    return FMarkers;
}

void TWdUsedMarkers::Clear() {
    FMarkers.clear();
    FCollected = false;
}
