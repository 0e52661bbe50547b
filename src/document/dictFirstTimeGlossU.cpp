#include "document/dictFirstTimeGlossU.h"

#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "document/dictFirstTimeMarkersU.h"
#include "files/dictDatabaseTypeU.h"
#include "files/dictSfmLineU.h"
#include "style/dictFormatsU.h"
#include "text/classCharListU.h"
#include "text/dictIsoLanguageCodesU.h"
#include "text/dictLanguagePresetsU.h"
#include "text/dictWritingSystemU.h"
#include "text/dictWritingSystemsU.h"

#include <QSet>
#include <algorithm>

namespace {
TWdWritingSystems& WritingSystems(TWdDictionary& dictionary) {
    return dictionary.Settings().WritingSystems();
}

bool HasGlossLanguage(TWdDictionary& dictionary) {
    return WritingSystems(dictionary).GetGlossLanguageCount() > 0;
}

TWdWritingSystem* AddGloss(TWdDictionary& dictionary, const QString& name, const QString& code) {
    TWdLexiconConfig& settings = dictionary.Settings();
    TWdWritingSystem* ws = settings.AddGlossLanguage(name);
    if (!ws->GetIsGlossLanguage()) {
        // Only preset languages come back as gloss languages; any other language proposed here is one too.
        ws->SetLanguageType(TWdWritingSystemType::ltGloss);
        settings.Formats().InitialiseWithLangSpecificFields(ws, &settings.WritingSystems().Locales());
    }
    ws->SetCode(code);
    ws->SetIsIndexed(true);
    return ws;
}

QString ChoiceCode(const QString& name) {
    for (const TWdGlossChoice& choice : GlossLanguageChoices())
        if (choice.Name.compare(name, Qt::CaseInsensitive) == 0)
            return choice.Code;
    return QString();
}

void AddFieldkeepGlossLanguages(TWdDictionary& dictionary) {
    const QStringList& names = dictionary.DbTypeManager().GlossLangNames();
    for (const TWdGlossChoice& choice : GlossLanguageChoices())
        if (names.contains(choice.Name, Qt::CaseInsensitive) &&
            !WritingSystems(dictionary).HasLanguage(choice.Name))
            AddGloss(dictionary, choice.Name, choice.Code);
}

/// The language a marker suffix names by its code: from the code table, else one of the suffixes that
/// lexicons commonly use.
TWdGlossChoice SuffixLanguage(const QString& suffix, const TWdIsoLanguageCodes& isoCodes) {
    const QString name = isoCodes.GetLanguageNameFromCode(suffix);
    if (!name.isEmpty())
        return {name, suffix.toLower()};
    static const struct {
        const char* Suffix;
        const char* Name;
        const char* Code;
    } wellKnown[] = {{"Eng", "English", "en"},
                     {"Frn", "French", "fr"},
                     {"Por", "Portuguese", "pt"},
                     {"Spn", "Spanish", "es"}};
    for (const auto& known : wellKnown)
        if (suffix == QLatin1String(known.Suffix))
            return {QLatin1String(known.Name), QLatin1String(known.Code)};
    return {};
}

void AddSuffixGlossLanguages(TWdDictionary& dictionary, const TWdIsoLanguageCodes& isoCodes,
                             const QString& recordMarker) {
    QStringList markers = dictionary.Markers();
    // Gloss markers first, as they name the gloss languages in their order; then the other fields that
    // are written in a gloss language, such as "ps_Eng".
    std::sort(markers.begin(), markers.end());
    std::stable_partition(markers.begin(), markers.end(),
                          [](const QString& marker) { return marker.startsWith(QLatin1String("g_")); });
    for (const QString& marker : markers) {
        TWdSuffixedMarker parts;
        // A suffix naming the lexicon language ("g_Nen" in Nen) is no gloss language of its own.
        if (!SplitSuffixedMarker(marker, &parts) || !parts.PerLanguage ||
            FindSuffixWritingSystem(dictionary, parts.Suffix, recordMarker))
            continue;
        const TWdGlossChoice language = SuffixLanguage(parts.Suffix, isoCodes);
        if (!language.Name.isEmpty() && !WritingSystems(dictionary).HasLanguage(language.Name))
            AddGloss(dictionary, language.Name, language.Code)
                ->SetMarkerChar(QLatin1Char('_') + parts.Suffix);
    }
}

/// The letters a preset language writes, small and capital: in form D without their accents, in form C
/// as they are written.
QSet<QChar> PresetLetters(const TWdGlossPreset& preset, QString::NormalizationForm form) {
    QString text = preset.Defaults
                       ? preset.Defaults->LowerCase + QLatin1Char(' ') + preset.Defaults->UpperCase()
                       : preset.SortOrder;
    text.replace(QLatin1Char('|'), QLatin1Char(' '));
    QSet<QChar> letters;
    for (const QString& item : CharListFromString(text))
        for (QChar c : item.normalized(form))
            if (c.isLetter())
                letters.insert(c);
    return letters;
}

/// How many letters of the samples the preset's alphabet lacks, counted in that form.
int Misses(const TWdGlossPreset& preset, const QStringList& samples, QString::NormalizationForm form,
           int* total = nullptr) {
    const QSet<QChar> letters = PresetLetters(preset, form);
    int count = 0;
    int misses = 0;
    for (const QString& sample : samples)
        for (QChar c : sample.normalized(form))
            if (c.isLetter()) {
                ++count;
                misses += letters.contains(c) ? 0 : 1;
            }
    if (total)
        *total = count;
    return misses;
}

/// Whether nearly all letters of the samples, accents aside, belong to the preset's alphabet.
bool Fits(const TWdGlossPreset& preset, const QStringList& samples) {
    int total = 0;
    const int misses = Misses(preset, samples, QString::NormalizationForm_D, &total);
    return total > 0 && misses * 10 <= total;
}

/// Of presets that all fit, the one whose alphabet lacks the fewest letters of the samples with their
/// accents ("è" is French, "ñ" Spanish, "ã" Portuguese); null when two lack equally few.
const TWdGlossPreset* ClosestPreset(const std::vector<const TWdGlossPreset*>& presets,
                                    const QStringList& samples) {
    const TWdGlossPreset* best = nullptr;
    int fewest = -1;
    bool tied = false;
    for (const TWdGlossPreset* preset : presets) {
        const int misses = Misses(*preset, samples, QString::NormalizationForm_C);
        if (fewest < 0 || misses < fewest) {
            best = preset;
            fewest = misses;
            tied = false;
        } else if (misses == fewest) {
            tied = true;
        }
    }
    return tied ? nullptr : best;
}

/// Up to `limit` non-empty contents of fields with exactly this marker.
QStringList SampleContents(const TWdDictionary& dictionary, const QString& marker, int limit) {
    QStringList samples;
    const TWdDatabaseLines& lines = dictionary.FileStrings();
    lines.ForEachLine(0, lines.Count(), [&](int, QStringView line) {
        QStringView lineMarker;
        QStringView contents;
        if (SfmLine::SplitField(line, &lineMarker, &contents) && lineMarker == marker && !contents.isEmpty())
            samples.append(contents.toString());
        return samples.size() < limit;
    });
    return samples;
}

/// The preset that fits the samples, preferring those with the marker character and among several of
/// those the closest; else the only one that fits, unless `sameCharOnly`. Null when that leaves none or
/// several, as a guess between them would file glosses under the wrong language.
const TWdGlossPreset* FindFittingPreset(const QString& markerChar, const QStringList& samples,
                                        bool sameCharOnly) {
    std::vector<const TWdGlossPreset*> sameChar;
    std::vector<const TWdGlossPreset*> any;
    for (const TWdGlossChoice& choice : GlossLanguageChoices()) {
        const TWdGlossPreset* preset = FindGlossPreset(choice.Name);
        if (!preset || !Fits(*preset, samples))
            continue;
        any.push_back(preset);
        if (preset->MarkerChar == markerChar)
            sameChar.push_back(preset);
    }
    if (!sameChar.empty())
        return ClosestPreset(sameChar, samples);
    return !sameCharOnly && any.size() == 1 ? any.front() : nullptr;
}

/// Two-letter markers of `prefix` and a marker character no writing system has yet.
void AddMarkerCharGlossLanguages(TWdDictionary& dictionary, QChar prefix, bool sameCharOnly) {
    QStringList markers = dictionary.Markers();
    std::sort(markers.begin(), markers.end());
    for (const QString& marker : markers) {
        if (marker.size() != 2 || marker[0] != prefix || !marker[1].isLetter())
            continue;
        const QString markerChar = marker.mid(1);
        if (WritingSystems(dictionary).IsMarkerCharUsed(markerChar))
            continue;
        const TWdGlossPreset* preset =
            FindFittingPreset(markerChar, SampleContents(dictionary, marker, 200), sameCharOnly);
        if (preset && !WritingSystems(dictionary).HasLanguage(preset->Name))
            AddGloss(dictionary, preset->Name, ChoiceCode(preset->Name))->SetMarkerChar(markerChar);
    }
}

/// Gloss markers ("gn") name the language that fits their text, preferably one with that marker
/// character. Definitions ("dn") and example translations ("xn") name one only with that very character:
/// many letters fit their text, and a free guess would file them under the wrong language.
void AddMarkerCharGlossLanguages(TWdDictionary& dictionary) {
    AddMarkerCharGlossLanguages(dictionary, QLatin1Char('g'), false);
    AddMarkerCharGlossLanguages(dictionary, QLatin1Char('d'), true);
    AddMarkerCharGlossLanguages(dictionary, QLatin1Char('x'), true);
}

void AssignFreeMarkerChars(TWdWritingSystems& writingSystems) {
    for (int i = 0; i < writingSystems.Count(); ++i) {
        TWdWritingSystem* ws = writingSystems[i];
        if (!ws->GetIsGlossLanguage() || !ws->MarkerChar().isEmpty())
            continue;
        for (const QString& candidate :
             {QStringLiteral("n"), QStringLiteral("r"), QLatin1Char('_') + ws->GetCode()}) {
            if (candidate != QLatin1String("_") && !writingSystems.IsMarkerCharUsed(candidate)) {
                ws->SetMarkerChar(candidate);
                break;
            }
        }
    }
}
} // namespace

const std::vector<TWdGlossChoice>& GlossLanguageChoices() {
    static const std::vector<TWdGlossChoice> choices = [] {
        const char* pairs[][2] = {
            {"English", "en"},    {"French", "fr"},  {"German", "de"},     {"Spanish", "es"},
            {"Portuguese", "pt"}, {"Swahili", "sw"}, {"Indonesian", "id"}, {"Russian", "ru"},
            {"Bambara", "bm"},    {"Hausa", "ha"},   {"Malay", "ms"},      {"Arabic", "ar"},
            {"Chinese", "zh"},    {"Korean", "ko"},  {"Lingala", "ln"},    {"Hindi", "hi"},
            {"Urdu", "ur"},       {"Tamil", "ta"},   {"Telugu", "te"},     {"Japanese", "ja"},
            {"Amharic", "am"},    {"Thai", "th"},    {"Bengali", "bn"},    {"Gujarati", "gu"},
            {"Dutch", "nl"},      {"Kannada", "kn"}, {"Malayalam", "ml"},  {"Oriya", "or"},
            {"Punjabi", "pa"}};
        std::vector<TWdGlossChoice> list;
        for (const auto& pair : pairs)
            list.push_back({QLatin1String(pair[0]), QLatin1String(pair[1])});
        return list;
    }();
    return choices;
}

void AddFirstTimeGlossLanguages(TWdDictionary& dictionary, const TWdIsoLanguageCodes& isoCodes,
                                const QString& recordMarker) {
    if (!HasGlossLanguage(dictionary))
        AddFieldkeepGlossLanguages(dictionary);
    if (dictionary.IsSfm()) {
        AddSuffixGlossLanguages(dictionary, isoCodes, recordMarker);
        AddMarkerCharGlossLanguages(dictionary);
    }
    if (!HasGlossLanguage(dictionary))
        AddGloss(dictionary, QStringLiteral("English"), QStringLiteral("en"));
    if (dictionary.IsSfm())
        AssignFreeMarkerChars(WritingSystems(dictionary));
}
