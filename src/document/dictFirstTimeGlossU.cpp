#include "document/dictFirstTimeGlossU.h"

#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "files/dictDatabaseTypeU.h"
#include "files/dictSfmLineU.h"
#include "style/dictFormatsU.h"
#include "text/classCharListU.h"
#include "text/dictIsoLanguageCodesU.h"
#include "text/dictLanguagePresetsU.h"
#include "text/dictWritingSystemU.h"
#include "text/dictWritingSystemsU.h"

#include <QSet>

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

void AddSuffixGlossLanguages(TWdDictionary& dictionary, const TWdIsoLanguageCodes& isoCodes) {
    const QStringList markers = dictionary.Markers();
    for (const QString& marker : markers) {
        if (!marker.startsWith(QLatin1String("g_")) || marker.size() < 3)
            continue;
        const QString suffix = marker.mid(2);
        const QString name = isoCodes.GetLanguageNameFromCode(suffix);
        if (!name.isEmpty() && !WritingSystems(dictionary).HasLanguage(name))
            AddGloss(dictionary, name, suffix.toLower())->SetMarkerChar(QLatin1Char('_') + suffix);
    }
    static const struct {
        const char* Suffix;
        const char* Name;
        const char* Code;
    } wellKnown[] = {{"Eng", "English", "en"},
                     {"Frn", "French", "fr"},
                     {"Por", "Portuguese", "pt"},
                     {"Spn", "Spanish", "es"}};
    for (const auto& known : wellKnown) {
        const QString suffix = QLatin1String(known.Suffix);
        const QString name = QLatin1String(known.Name);
        if (dictionary.IsSfmMarkerUsed(QStringLiteral("g_") + suffix) &&
            !WritingSystems(dictionary).HasLanguage(name))
            AddGloss(dictionary, name, QLatin1String(known.Code))->SetMarkerChar(QLatin1Char('_') + suffix);
    }
}

/// The letters a preset language writes, small and capital, accents taken off.
QSet<QChar> PresetLetters(const TWdGlossPreset& preset) {
    QString text = preset.Defaults
                       ? preset.Defaults->LowerCase + QLatin1Char(' ') + preset.Defaults->UpperCase()
                       : preset.SortOrder;
    text.replace(QLatin1Char('|'), QLatin1Char(' '));
    QSet<QChar> letters;
    for (const QString& item : CharListFromString(text))
        for (QChar c : item.normalized(QString::NormalizationForm_D))
            if (c.isLetter())
                letters.insert(c);
    return letters;
}

/// Whether nearly all letters of the samples belong to the preset's alphabet.
bool Fits(const TWdGlossPreset& preset, const QStringList& samples) {
    const QSet<QChar> letters = PresetLetters(preset);
    int total = 0;
    int known = 0;
    for (const QString& sample : samples)
        for (QChar c : sample.normalized(QString::NormalizationForm_D))
            if (c.isLetter()) {
                ++total;
                known += letters.contains(c) ? 1 : 0;
            }
    return total > 0 && known * 10 >= total * 9;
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

/// The one preset that fits the samples, preferring those with the marker character; null when none or
/// several do, as a guess between them would file glosses under the wrong language.
const TWdGlossPreset* FindFittingPreset(const QString& markerChar, const QStringList& samples) {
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
    if (sameChar.size() == 1)
        return sameChar.front();
    return sameChar.empty() && any.size() == 1 ? any.front() : nullptr;
}

void AddMarkerCharGlossLanguages(TWdDictionary& dictionary) {
    const QStringList markers = dictionary.Markers();
    for (const QString& marker : markers) {
        if (marker.size() != 2 || marker[0] != QLatin1Char('g') || !marker[1].isLetter())
            continue;
        const QString markerChar = marker.mid(1);
        if (WritingSystems(dictionary).IsMarkerCharUsed(markerChar))
            continue;
        const TWdGlossPreset* preset = FindFittingPreset(markerChar, SampleContents(dictionary, marker, 200));
        if (preset && !WritingSystems(dictionary).HasLanguage(preset->Name))
            AddGloss(dictionary, preset->Name, ChoiceCode(preset->Name))->SetMarkerChar(markerChar);
    }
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

void AddFirstTimeGlossLanguages(TWdDictionary& dictionary, const TWdIsoLanguageCodes& isoCodes) {
    if (!HasGlossLanguage(dictionary))
        AddFieldkeepGlossLanguages(dictionary);
    if (dictionary.IsSfm()) {
        AddSuffixGlossLanguages(dictionary, isoCodes);
        AddMarkerCharGlossLanguages(dictionary);
    }
    if (!HasGlossLanguage(dictionary))
        AddGloss(dictionary, QStringLiteral("English"), QStringLiteral("en"));
    if (dictionary.IsSfm())
        AssignFreeMarkerChars(WritingSystems(dictionary));
}
