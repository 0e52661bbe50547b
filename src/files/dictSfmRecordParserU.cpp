/*
 * Turns the lines of one lexicon record into an entry with senses, sub-entries and fields. Parse
 * first removes what an earlier parse filed, reads the lexical form, then joins continuation lines
 * and passes each field to ApplyField, which finds its marker and dispatches on the type. The
 * handlers share a cursor: FEntry, FSense, FExample, FParadigm and FPrevType decide where the next
 * field attaches, so the result depends on field order. Index words gather in FInfo and are filed
 * by FlushSense when a sense ends. The date readers turn date text into a day count.
 */
#include "files/dictSfmRecordParserU.h"

#include "core/dictCategoryU.h"
#include "core/dictEntryU.h"
#include "core/dictFieldMediaU.h"
#include "core/dictFieldObjectsU.h"
#include "core/dictFieldRelationsU.h"
#include "core/dictFieldTextsU.h"
#include "core/dictFieldTypesU.h"
#include "core/dictIndexesU.h"
#include "core/dictLangTextListU.h"
#include "core/dictLexiconU.h"
#include "core/dictRecordU.h"
#include "core/dictSenseU.h"
#include "core/dictSettingsU.h"
#include "files/dictParseEffectsU.h"
#include "files/dictSfmFileParserU.h"
#include "files/dictSfmLineU.h"
#include "style/dictOmitRulesU.h"
#include "text/dictFormattingCodesU.h"
#include "text/dictWritingSystemU.h"
#include "text/dictWritingSystemsU.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>

using namespace Qt::StringLiterals;
using MT = TWdMarkerType;

// ---------------------------------------------------------------------------------------------------------
// Marker lookup

TWdSfmMarkerLookup::TWdSfmMarkerLookup(TWdLexicon& dictionary) {
    TWdLexiconConfig& settings = dictionary.Settings();
    TWdWritingSystem* main = settings.GetLanguage();
    const TWdMarkers& markers = settings.FieldMarkers();
    for (int i = 0; i < markers.Count(); ++i) {
        TWdMarker* marker = markers.Items(i);
        TWdWritingSystem* ws = marker->LanguageName().isEmpty()
                                   ? nullptr
                                   : settings.WritingSystems().GetLanguageFromName(marker->LanguageName());
        // A marker without a language name, or whose name finds no writing system, falls back to
        // the main language.
        const TWdParsedMarker parsed{marker, marker->MarkerType(), ws ? ws : main};
        // try_emplace keeps the first marker that claims a code, so of two codes that differ only
        // in case the earlier one in the settings wins. The entries hold plain pointers to markers
        // and writing systems, which must stay alive as long as this lookup is used.
        for (const QString& code : marker->SfmCodes())
            FByCode.try_emplace(code.toCaseFolded(), parsed);
    }
}

// Looks the code up as a view when it needs no folding, which spares building a string; "GE" is
// folded to "ge" first. Returns null for an unknown code, else a pointer into FByCode.
const TWdParsedMarker* TWdSfmMarkerLookup::Find(QStringView code) const {
    // Markers are nearly always lower-case ASCII, which is its own case folding.
    const bool folded = std::all_of(code.begin(), code.end(),
                                    [](QChar c) { return c.unicode() < 0x80 && !(c >= u'A' && c <= u'Z'); });
    const auto it = folded ? FByCode.find(code) : FByCode.find(code.toString().toCaseFolded());
    return it == FByCode.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------------------------------------------------
// Dates

namespace {
// Day counts start here: 1 January 1900 is 2, and dates before day zero are negative.
const QDate kDayZero(1899, 12, 30);

/// Day first, as the editor writes dates, with an optional time. Date and time are read apart so that
/// the machine's time zone cannot make a valid time invalid.
/// The number of 1 to `maxDigits` ASCII digits (exactly `maxDigits` when `exact`); -1 for anything else.
int ReadDigits(QStringView text, int maxDigits, bool exact) {
    if (text.isEmpty() || text.size() > maxDigits || (exact && text.size() != maxDigits))
        return -1;
    // With the 2 and 4 digits the callers allow, the length check above keeps this value far from
    // overflow.
    int value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

/// "d/M/yyyy", optionally followed by a time, read by hand: every record of a large lexicon has a date,
/// and the general date parser costs more than the rest of the field's parse.
double ReadNumericDate(const QString& text) {
    const qsizetype space = text.indexOf(u' ');
    const QStringView datePart = QStringView(text).left(space < 0 ? text.size() : space);
    const qsizetype first = datePart.indexOf(u'/');
    const qsizetype second = first < 0 ? -1 : datePart.indexOf(u'/', first + 1);
    if (second < 0)
        return 0;
    const int day = ReadDigits(datePart.left(first), 2, false);
    const int month = ReadDigits(datePart.mid(first + 1, second - first - 1), 2, false);
    const int year = ReadDigits(datePart.mid(second + 1), 4, true);
    const QDate date(year, month, day);
    // The parts are tested as well as the date because QDate accepts negative years, so a failed
    // year of -1 could pass as valid. "5/Mar/2020" stops here on its month and yields 0.
    if (day < 0 || month < 0 || year < 0 || !date.isValid())
        return 0;
    double days = double(kDayZero.daysTo(date));
    if (space < 0)
        return days;
    // The time is added as a fraction of a day: "1/1/1900 12:00" gives 2.5. A time that fits
    // neither pattern rejects the whole text with 0, not just the time.
    const QString timeText = text.mid(space + 1).trimmed();
    QTime time = QTime::fromString(timeText, u"H:mm:ss"_s);
    if (!time.isValid())
        time = QTime::fromString(timeText, u"H:mm"_s);
    return time.isValid() ? days + time.msecsSinceStartOfDay() / 86400000.0 : 0;
}

/// 1 to 12 for an English short month name, else long month name; 0 when neither.
int MonthFromName(QStringView name) {
    static const QStringList names = [] {
        QStringList list;
        const QLocale english = QLocale::c();
        for (const QLocale::FormatType format : {QLocale::ShortFormat, QLocale::LongFormat})
            for (int month = 1; month <= 12; ++month)
                list << english.monthName(month, format);
        return list;
    }();
    // Short names fill places 0 to 11 and long ones 12 to 23, so the remainder gives the month
    // either way: "Mar" at 2 and "March" at 14 both give 3.
    for (int i = 0; i < names.size(); ++i)
        if (name.compare(names[i], Qt::CaseInsensitive) == 0)
            return i % 12 + 1;
    return 0;
}

/// "d/Mon/yyyy", the form the field-data program writes, read in place; -1 for any other form, which is
/// left to the general reading below.
double ReadNamedMonthDate(QStringView text) {
    const qsizetype first = text.indexOf(u'/');
    const qsizetype second = first < 0 ? -1 : text.indexOf(u'/', first + 1);
    if (second < 0)
        return -1;
    const int day = ReadDigits(text.left(first), 2, false);
    const int month = MonthFromName(text.mid(first + 1, second - first - 1));
    const int year = ReadDigits(text.mid(second + 1), 4, true);
    if (day < 0 || month == 0 || year < 0)
        return -1;
    const QDate date(year, month, day);
    // A well-formed but impossible date such as "31/Feb/2020" gives 0 and not -1, which ends the
    // search in ReadDateField.
    return date.isValid() ? double(kDayZero.daysTo(date)) : 0;
}
} // namespace

double ReadDateField(const QString& text) {
    const QString trimmed = text.trimmed();
    if (const double value = ReadNumericDate(trimmed))
        return value;
    // Dates before day zero are negative and fall through here; the general reading below works
    // them out again to the same count.
    if (const double value = ReadNamedMonthDate(trimmed); value >= 0)
        return value;
    // A comma marks the spaced form: "12 Mar, 2020 14:30" becomes the four parts day, month, year
    // and time. Without one, the parts are split at slashes.
    const QStringList parts = trimmed.contains(u',')
                                  ? QString(trimmed).remove(u',').split(u' ', Qt::SkipEmptyParts)
                                  : trimmed.split(u'/');
    if (parts.size() < 3)
        return 0;
    bool dayOk = false;
    const int day = parts[0].trimmed().toInt(&dayOk);
    const int month = MonthFromName(parts[1].trimmed());
    if (!dayOk || month == 0)
        return 0;
    if (parts.size() > 3) {
        // A time follows: read the whole text again with the month as a number.
        return ReadNumericDate(
            u"%1/%2/%3 %4"_s.arg(day).arg(month).arg(parts[2].trimmed(), parts.mid(3).join(u' ').trimmed()));
    }
    bool yearOk = false;
    // Years 0 to 49 are moved to 2000 and later, 50 to 99 to the 1900s: "12/Mar/49" is read as
    // 2049 and "12/Mar/50" as 1950.
    int year = parts[2].trimmed().toInt(&yearOk);
    if (!yearOk)
        return 0;
    // Older databases wrote two-digit years; the field-data program marks four-digit ones in its header.
    if (year >= 0 && year < 100)
        year += year < 50 ? 2000 : 1900;
    const QDate date(year, month, day);
    return date.isValid() ? double(kDayZero.daysTo(date)) : 0;
}

// ---------------------------------------------------------------------------------------------------------
// Record parsing

namespace {
/// Types whose text is never converted from a legacy encoding: numbers, codes and file names.
bool KeepsLegacyText(MT type) {
    switch (type) {
    case MT::sfmHomonymNumber:
    case MT::sfmPartOfSpeech:
    case MT::sfmSenseNumber:
    case MT::sfmDate:
    case MT::sfmPicture:
    case MT::sfmFile:
        return true;
    default:
        return false;
    }
}

bool IsPersonOrNumberType(MT type) {
    // Relies on the person types from sfm1d to sfm4s being consecutive enumerators; a type
    // inserted between them would be taken for a person form.
    return type == MT::sfmPluralForm || type == MT::sfmSingularForm ||
           (type >= MT::sfm1d && type <= MT::sfm4s);
}

QString ParadigmCaption(MT type) {
    // Indexed by the distance from sfm1d, so the order must follow the enumerators and the table
    // must reach as far as sfm4s. Call this only for types that IsPersonOrNumberType accepts.
    static const QString person[] = {u"1d"_s, u"1px"_s, u"1pi"_s, u"1p"_s, u"1s"_s,  u"2d"_s,  u"2p"_s,
                                     u"2s"_s, u"3d"_s,  u"3p"_s,  u"3s"_s, u"3dn"_s, u"3pn"_s, u"3sn"_s};
    if (type == MT::sfmPluralForm)
        return u"Pl"_s;
    if (type == MT::sfmSingularForm)
        return u"Sg"_s;
    return person[int(type) - int(MT::sfm1d)];
}

QString NoteTag(MT type) {
    // Indexed by the distance from sfmNotesAnthro; the seven note types that ApplyOtherField
    // passes must stay consecutive and in this order.
    static const QString tags[] = {u"anthropology"_s, u"discourse"_s,        u"grammar"_s, u"phonology"_s,
                                   u"questions"_s,    u"sociolinguistics"_s, u"general"_s};
    return tags[int(type) - int(MT::sfmNotesAnthro)];
}

QString Underscored(QString text) {
    return text.replace(u'_', u' ');
}

/// Two definitions of one writing system become one: "; " between them, or a single space after text that
/// already ends a sentence or clause.
QString JoinDefinitions(const QString& old, const QString& added) {
    static const QString closers = u"\"\u201D)]"_s;
    static const QString stops = u".,;:!?\u2026\u3002"_s;
    // Closing quotes and brackets are skipped to find the real last character: "a pet (tame.)"
    // counts as ending in a stop and gets a space, while "dog" and "hound" become "dog; hound". An
    // ideographic full stop at the very end takes no space at all, but does take one when a closer
    // follows it.
    qsizetype end = old.size();
    while (end > 0 && closers.contains(old[end - 1]))
        --end;
    if (end > 0 && stops.contains(old[end - 1]))
        return old[end - 1] == u'\u3002' && end == old.size() ? old + added : old + u' ' + added;
    return old + u"; "_s + added;
}

bool IsDigits(const QString& text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

int IntegerValue(const QString& text) {
    // Text that is not a number, or does not fit an int, counts as 0. ApplySenseNumber relies on
    // this for a sense that has no number yet.
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}
} // namespace

// Without its own usage object the parser records into the dictionary's. With a null effects
// pointer, index and affix changes go straight to the dictionary; otherwise they are handed to the
// effects object. Marker codes are collected only when an omit rule needs the whole set.
TWdSfmRecordParser::TWdSfmRecordParser(TWdLexicon& dictionary, const TWdSfmMarkerLookup& markers,
                                       TWdRecordParseInfo& info, QStringList& markersUsed,
                                       TWdFieldUsageInfo* usage, TWdDeferredParseEffects* effects)
    : FDict(dictionary), FUsage(usage ? *usage : dictionary.FieldUsageInfo()), FEffects(effects),
      FMarkers(markers), FInfo(info), FMarkersUsed(markersUsed), FMain(dictionary.Settings().GetLanguage()),
      FCollectMarkers(dictionary.Settings().OmitRules().NeedsMarkersUsed()) {
}

// Any writing system typed as main counts, not just FMain. No writing system passes both this and
// IsAlternative, and one may pass neither, as null does.
bool TWdSfmRecordParser::IsMain(const TWdWritingSystem* ws) const {
    return ws && (ws == FMain || ws->LanguageType() == TWdWritingSystemType::ltLexiconMain);
}

bool TWdSfmRecordParser::IsAlternative(const TWdWritingSystem* ws) const {
    return ws && ws != FMain && ws->LanguageType() == TWdWritingSystemType::ltLexiconAlternative;
}

namespace {
/// What an earlier parse of the record left elsewhere: index and category entries that point at its
/// senses, and its affix.
void ForgetPreviousParse(TWdLexicon& dict, TWdEntryRecord* record) {
    const TWdEntry* entry = record->Entry();
    // A record with no senses and no name has nothing filed, so a first parse skips the removals.
    if (entry->Senses().Count() == 0 && entry->LexicalName().isEmpty())
        return;
    dict.Indexes().RemoveRecord(record);
    dict.Categories().RemoveRecord(record);
    dict.FileAffix(entry->LexicalName(), false);
}
} // namespace

bool TWdSfmRecordParser::Parse(TWdEntryRecord* record) {
    FRecord = record;
    record->MakeEntry();
    // Must come after MakeEntry, which provides the entry it reads, and before ClearBeforeParsing,
    // since it needs the old name to take the affix back.
    ForgetPreviousParse(FDict, record);
    record->ClearBeforeParsing();
    record->SetDisplayed(true);
    FInfo.ClearBeforeParsingRecord();
    FMarkersUsed.clear();

    // Edited lines take the place of the file's lines and count from 0; file lines keep their
    // numbers in the file. lineAt hides the difference by subtracting first for the decoded
    // buffer.
    const QStringList* edited = record->EditedLines();
    const TWdDatabaseLines& fileLines = FDict.FileStrings();
    const int first = edited ? 0 : record->DataStartLine();
    const int last =
        edited ? int(edited->size()) - 1 : std::min(record->DataEndLine(), fileLines.Count() - 1);
    // An empty or invalid line range leaves the record hidden and without senses.
    if (first < 0 || first > last) {
        record->SetDisplayed(false);
        return false;
    }
    // The record's lines are decoded together, into a buffer kept from record to record.
    std::vector<QStringView>& decoded = FInfo.RecordLines();
    if (!edited)
        fileLines.DecodeLines(first, last, &FInfo.RecordText(), &decoded);
    const auto lineAt = [&](int i) {
        return edited ? QStringView((*edited)[i]) : decoded[size_t(i - first)];
    };

    ParseLexicalForm(lineAt(first));
    for (int i = first + 1; i <= last && FGoOn; ++i) {
        QStringView marker;
        QStringView contents;
        // Only lines between the first line and the next marker can fail here, because the loop
        // below consumes whatever follows a field. They are skipped and not added to the lexical
        // form.
        if (!SfmLine::SplitField(lineAt(i), &marker, &contents))
            continue;
        TField field{marker, contents.toString()};
        bool continued = false;
        // Moves i along with the lines it takes, so the outer loop resumes at the next marker:
        // "\ge big" followed by "  house" gives one field with the contents "big house".
        while (i + 1 <= last && !lineAt(i + 1).startsWith(u'\\')) {
            SfmLine::AppendContinuation(field.Contents, lineAt(++i));
            continued = true;
        }
        // The field objects keep this string: the room its appends grew is not kept with it.
        if (continued)
            field.Contents.squeeze();
        ApplyField(field);
    }

    // Rules about the whole set of markers can be judged only after the last field. This must
    // precede the final FlushSense, so that an omitted record does not file its last sense; senses
    // filed earlier are taken out by Omit.
    if (FDisplayed && FDict.Settings().OmitRules().IsOmittedGivenMarkersUsed(FMarkersUsed))
        Omit();
    // No later field ends the last sense, so its index words are filed here.
    if (FDisplayed && FSense)
        FlushSense();
    // Nothing of this record's parse may be used once it is over.
    FInfo.ClearBeforeParsingRecord();
    record->SetDisplayed(FDisplayed);
    return FDisplayed;
}

bool TWdSfmRecordParser::ParseLexicalForm(QStringView firstLine) {
    QStringView formText;
    // The usual case cuts off the known record prefix. A first line that does not start with it,
    // such as a bare marker without a space, is split like any other field and may give an empty
    // form.
    if (!FInfo.RecMarker().isEmpty() && firstLine.startsWith(FInfo.RecMarker()))
        formText = firstLine.mid(FInfo.RecMarkerLen());
    else {
        QStringView marker;
        if (!SfmLine::SplitField(firstLine, &marker, &formText))
            formText = QStringView();
    }
    const QString form = TWdSfmFileParser::ConvertIfRequired(formText.trimmed().toString(), FMain);
    const QStringView recordCode = QStringView(FInfo.RecMarker()).mid(1).trimmed();
    if (FCollectMarkers)
        FMarkersUsed << recordCode.toString();
    // The omit check comes before the entry is touched. If parsing may not go on, FEntry and
    // FSense are left unset, and the loop in Parse does not run because it tests FGoOn.
    if (FDict.Settings().OmitRules().IsOmitted(recordCode, form))
        Omit();
    if (!FGoOn)
        return false;
    FEntry = FRecord->Entry();
    FEntry->SetLexicalName(form);
    // Each entry starts with one empty sense, so the field handlers can use FSense without a null
    // check.
    FSense = FEntry->Senses().Add();
    FileAffix(FEntry->LexicalName());
    return true;
}

// With an effects object, the dictionary itself is left unchanged here; RemoveFromIndexes and
// FlushSense make the same choice. New changes to shared dictionary data should follow this
// pattern.
void TWdSfmRecordParser::FileAffix(const QString& lexicalForm) {
    if (FEffects)
        FEffects->FileAffix(lexicalForm);
    else
        FDict.FileAffix(lexicalForm, true);
}

void TWdSfmRecordParser::RemoveFromIndexes() {
    if (FEffects)
        FEffects->RemoveFromIndexes(FRecord);
    else
        FDict.Indexes().RemoveRecord(FRecord);
}

// Hides the record and takes it out of the indexes, once even if several rules match. In an
// editable dictionary the parse goes on, so the entry is still filled in; otherwise FGoOn stops
// it.
void TWdSfmRecordParser::Omit() {
    if (FDisplayed)
        RemoveFromIndexes();
    FDisplayed = false;
    FRecord->SetDisplayed(false);
    FGoOn = FDict.CanEdit();
}

void TWdSfmRecordParser::FlushSense() {
    // Indexes read from their caches take no words from the parse: nothing is kept to file later.
    const bool filesIndexWords = FDict.IndexMode() == TWdIndexMode::imCreateIndex;
    if (FDisplayed && FSense && filesIndexWords) {
        if (FEffects)
            FEffects->AddToIndexes(FInfo.IndexGlossList(), FRecord, FSense);
        else
            FDict.AddToIndexRecords(FInfo.IndexGlossList(), FRecord, FSense);
    }
    // Cleared even when nothing was filed, or the words of this sense would be indexed under the
    // next one.
    FInfo.IndexGlossList().Clear();
}

TWdFieldObjects& TWdSfmRecordParser::FieldList() {
    // Fields written before the first gloss belong to the entry; later ones to the sense, before or after
    // its gloss or definition.
    const TWdSenses& senses = FEntry->Senses();
    // Holds only while the entry has its single first sense and that sense is empty. The list can
    // therefore change between two fields of a record, so ask for it again for each field and do
    // not keep the reference.
    if (senses.Count() == 1 && senses.Items(0) == FSense && FSense->IsEmpty())
        return FEntry->Fields();
    if (FSense->HasGlossOrDefinitions())
        return FSense->Fields();
    return FSense->FieldsBeforeDef();
}

void TWdSfmRecordParser::ApplyField(const TField& field) {
    // Recorded before the lookup below, so the omit rules also see markers that are unknown,
    // disabled or empty.
    if (FCollectMarkers)
        FMarkersUsed << field.Marker.toString();
    // The rules are given the contents as they stand in the record, before any conversion from a
    // legacy encoding.
    if (FDict.Settings().OmitRules().IsOmitted(field.Marker, field.Contents))
        Omit();
    if (!FGoOn)
        return;
    const TWdParsedMarker* marker = FMarkers.Find(field.Marker);
    // Skipped fields return before FPrevType is set, so an unknown or empty field between an
    // example and its sound does not part the two.
    if (!marker || !marker->Marker->Enabled() || field.Contents.isEmpty())
        return;
    TWdWritingSystem* ws = marker->Language;
    const MT type = marker->Type;
    const QString text =
        KeepsLegacyText(type) ? field.Contents : TWdSfmFileParser::ConvertIfRequired(field.Contents, ws);
    TWdFieldUsageInfo& usage = FUsage;
    switch (type) {
    case MT::sfmLexeme:
    case MT::sfmCitationForm:
        ApplyNameField(type, ws, text);
        break;
    case MT::sfmHomonymNumber:
        // The digit test keeps out text such as "+2", which toInt would accept. Zero and numbers
        // too large for an int leave the homonym index as it was.
        if (IsDigits(text) && IntegerValue(text) > 0)
            FRecord->SetHomonymIndex(IntegerValue(text));
        break;
    case MT::sfmSubEntry:
        ApplySubEntry(ws, text);
        break;
    case MT::sfmPartOfSpeech:
        ApplyPartOfSpeech(ws, FInfo.Shared(text));
        break;
    case MT::sfmSenseNumber:
        ApplySenseNumber(FInfo.Shared(text));
        break;
    case MT::sfmMainEntryCrossRef:
        for (const QString& part : SplitFieldText(text, u',', u';'))
            FieldList().AddMainCrossRef(part);
        break;
    case MT::sfmGloss:
        ApplyGloss(ws, text);
        break;
    case MT::sfmDefinition:
        ApplyDefinition(ws, text);
        break;
    case MT::sfmReversal:
        ApplyReversal(ws, text);
        break;
    case MT::sfmMorphology:
        FieldList().AddMorphologyInfo(text);
        break;
    case MT::sfmAntonym:
    case MT::sfmSynonym: {
        // Antonyms and synonyms are kept as lexical functions with fixed captions, in the same
        // list that ApplyLexicalFunction fills.
        const QString caption = type == MT::sfmAntonym ? u"Ant"_s : u"Syn"_s;
        FieldList().LastLexicalFunctions()->Add(caption, text);
        usage.AddUsedLexFn(caption);
        break;
    }
    case MT::sfmSemanticDomain:
    case MT::sfmSemanticIndex:
        ApplySemanticDomain(type, text);
        break;
    case MT::sfmCrossRef:
        ApplyCrossReference(text);
        break;
    case MT::sfmCrossRefGloss:
        ApplyCrossReferenceGloss(ws, text);
        break;
    case MT::sfmExample:
    case MT::sfmExampleRef:
    case MT::sfmExampleGloss:
        ApplyExample(type, ws, text);
        break;
    case MT::sfmLiteralMeaning:
        FieldList().AddLiteralMeaning(ws, text);
        usage.AddWritingSystemUsed(TWdFieldType::wdLiteralMeaning, ws);
        break;
    case MT::sfmContextSound:
        ApplyContextSound(text);
        break;
    case MT::sfmDate:
        // The date goes to the record's main entry even while a sub-entry is open. An unreadable
        // date is stored as 0.
        FRecord->Entry()->SetDateModified(ReadDateField(text));
        break;
    case MT::sfmSound:
        // The first sound of an entry or sub-entry is kept and later ones are ignored.
        if (FEntry->SoundFileName().isEmpty())
            FEntry->SetSoundFileName(text);
        break;
    case MT::sfmLexFunction:
    case MT::sfmLexFunctionValue:
    case MT::sfmLexFunctionGloss:
        ApplyLexicalFunction(type, ws, text);
        break;
    case MT::sfmFile:
    case MT::sfmFileCaption:
    case MT::sfmFileImage:
        ApplyAttachedFile(type, ws, text);
        break;
    default:
        // ApplyOtherField gets the first try and returns false for types it does not handle; those
        // go to ApplyParadigm, which ignores what it does not know.
        if (!ApplyOtherField(*marker, ws, text))
            ApplyParadigm(*marker, ws, text);
        break;
    }
    // Set only after the dispatch, so that ApplyContextSound still sees the type of the field
    // before it.
    FPrevMarker = field.Marker;
    FPrevType = type;
}

void TWdSfmRecordParser::ApplyNameField(MT type, TWdWritingSystem* ws, const QString& text) {
    if (type == MT::sfmCitationForm && IsMain(ws)) {
        FEntry->SetCitationForm(text);
        return;
    }
    // A main-language lexeme also ends here without effect: the entry's own name comes from the
    // first line or from ApplySubEntry.
    if (!IsAlternative(ws))
        return;
    if (type == MT::sfmLexeme)
        FEntry->Names().Add(ws, text);
    else
        FEntry->Names().AddCitationForm(ws, text);
    // The alternative form waits in the gloss list and is filed with the current sense at the next
    // FlushSense.
    FInfo.IndexGlossList().SetTexts(ws, text);
}

void TWdSfmRecordParser::ApplySubEntry(TWdWritingSystem* ws, const QString& text) {
    if (!IsMain(ws)) {
        ApplyNameField(MT::sfmLexeme, ws, text);
        return;
    }
    // Must run before FSense changes, because it files the gathered words under the sense that
    // FSense points to.
    FlushSense();
    FInfo.CurrentCrossRefs().clear();
    const QString name = RemoveFormattingCode(text, u"hm"_s).trimmed();
    // Sub-entries do not nest: a second one goes back to the main entry's last sense first, so
    // both hang from the main entry.
    if (FEntry->IsSubEntry()) {
        FEntry = FRecord->Entry();
        FSense = FEntry->Senses().LastSense();
    }
    TWdSubEntry* sub = FieldList().AddSubEntry();
    auto* entry = new TWdEntry(FRecord);
    sub->SetEntry(entry);
    entry->SetLexicalName(name);
    FEntry = entry;
    FSense = entry->Senses().Add();
    // Example fields that follow must not attach to an example from before the sub-entry.
    FExample = nullptr;
}

void TWdSfmRecordParser::ApplyPartOfSpeech(TWdWritingSystem* ws, const QString& text) {
    // A part of speech after a gloss, definition or field opens a new sense. Before any of these
    // it describes the current one, so noun, gloss, verb, gloss gives two senses.
    if (FSense->HasGlossOrDefinitions() || FSense->HasFields()) {
        FlushSense();
        FSense = FEntry->Senses().Add();
        FSense->PartOfSpeech().Add(ws, text);
        return;
    }
    FSense->PartOfSpeech().SetTexts(ws, text);
    if (FSense->IsEmpty())
        FEntry->Fields().AddPartOfSpeech(ws, text);
}

void TWdSfmRecordParser::ApplySenseNumber(const QString& text) {
    // The sense in progress is finished if it has content, or if it has both a part of speech and
    // a number. A part of speech alone does not finish it: in "noun, 1, gloss, 2" the 1 numbers
    // the existing sense and the 2 opens another.
    bool due = FSense->HasGlossOrDefinitions() || FSense->HasFields() ||
               (FSense->PartOfSpeech().HasText() && !FSense->SenseNumber().isEmpty());
    if (due)
        FlushSense();
    // A sub-entry numbers its own senses; a number that skips ahead continues the main entry's.
    if (FEntry->IsSubEntry() && IntegerValue(FSense->SenseNumber()) + 1 < IntegerValue(text)) {
        // In a sub-entry at sense 1, a 2 stays in the sub-entry, since 1 + 1 is not less than 2,
        // but a 3 goes back to the main entry.
        FEntry = FRecord->Entry();
        due = true;
    }
    if (due) {
        // Taken before Add, after which the last sense would be the new one. The new sense
        // inherits the parts of speech, so a record need not repeat them for each number.
        const TWdSense* previous = FEntry->Senses().LastSense();
        FSense = FEntry->Senses().Add();
        if (previous)
            for (int i = 0; i < previous->PartOfSpeech().Count(); ++i)
                FSense->PartOfSpeech().Add(previous->PartOfSpeech().Items(i)->FLang,
                                           previous->PartOfSpeech().Items(i)->FText);
    }
    FSense->SetSenseNumber(text);
}

void TWdSfmRecordParser::ApplyGloss(TWdWritingSystem* ws, const QString& text) {
    const QString gloss = Underscored(text);
    // A second gloss is joined on, "dog" and "hound" giving "dog ; hound", but only while the
    // sense has no definition. With one, the first gloss stays as it is.
    const QString old = FSense->Gloss().Texts(ws);
    if (old.isEmpty())
        FSense->Gloss().SetTexts(ws, gloss);
    else if (!FSense->HasDefinitions())
        FSense->Gloss().SetTexts(ws, old + u" ; "_s + gloss);
    if (IsMain(ws))
        return;
    // Index words are gathered even when the displayed gloss was left alone above, and they keep
    // their underscores. Main-language glosses are not indexed from here.
    const QString key = FInfo.IndexGlossList().Texts(ws);
    FInfo.IndexGlossList().SetTexts(ws, key.isEmpty() ? text : key + u" ; "_s + text);
}

void TWdSfmRecordParser::ApplyDefinition(TWdWritingSystem* ws, const QString& text) {
    // A second definition of the sense in the same writing system is kept after the first, whether or not
    // other fields came between.
    const QString old = FSense->Definition().Texts(ws);
    FSense->Definition().SetTexts(ws, old.isEmpty() ? text : JoinDefinitions(old, text));
}

void TWdSfmRecordParser::ApplyReversal(TWdWritingSystem* ws, const QString& text) {
    // A lone asterisk is stored as it stands and replaces earlier reversal text instead of being
    // joined to it.
    if (text == u"*") {
        FSense->Reversal().SetTexts(ws, text);
        return;
    }
    const QString old = FSense->Reversal().Texts(ws);
    FSense->Reversal().SetTexts(ws, old.isEmpty() ? Underscored(text) : old + u"; "_s + Underscored(text));
}

void TWdSfmRecordParser::ApplySemanticDomain(MT type, const QString& text) {
    const TWdCategoryStyle style = FDict.Settings().Categories().CategoryStyle();
    const TWdCategoryStyle wanted =
        type == MT::sfmSemanticDomain ? TWdCategoryStyle::csUserDefined : TWdCategoryStyle::csTSQVennic;
    // Only the marker type that matches the chosen category style is used, so a record that
    // carries both kinds does not get both. With any other style neither is kept.
    if (style != wanted)
        return;
    for (const QString& part : SplitFieldText(text, u',', u';'))
        FSense->Fields().AddSemanticDomain(part, style);
}

void TWdSfmRecordParser::ApplyCrossReference(const QString& text) {
    std::vector<TWdRelation*>& current = FInfo.CurrentCrossRefs();
    // Emptied first, so that a gloss attaches only to the references of the field just before it.
    // If each part proves empty, the list stays empty and the gloss is dropped.
    current.clear();
    for (const QString& part : SplitFieldText(text, u';', u',')) {
        const QString target = RemoveFormattingCode(part, u"hm"_s).trimmed();
        if (target.isEmpty())
            continue;
        TWdRelation* relation = FSense->Fields().AddCrossReference();
        relation->SetText(target);
        current.push_back(relation);
    }
}

void TWdSfmRecordParser::ApplyCrossReferenceGloss(TWdWritingSystem* ws, const QString& text) {
    std::vector<TWdRelation*>& current = FInfo.CurrentCrossRefs();
    if (current.empty())
        return;
    // One gloss serves the whole group: for targets A, B and C, the first two are kept with the
    // next, and C carries the gloss and ends the group.
    for (TWdRelation* relation : current)
        relation->SetKeepWithNext(true);
    current.back()->SetKeepWithNext(false);
    current.back()->Gloss().SetTexts(ws, Underscored(text));
}

void TWdSfmRecordParser::ApplyExample(MT type, TWdWritingSystem* ws, const QString& text) {
    const bool refAfterExample = FDict.Settings().RefAfterExample();
    switch (type) {
    case MT::sfmExample:
        // When references come first, the reference has already made the example and this text
        // completes it. An example that has its text is not reused, so a second text starts a new
        // one.
        if (!refAfterExample && FExample && !FExample->Reference().isEmpty() && FExample->Text().isEmpty())
            FExample->SetText(text);
        else
            FExample = FSense->Fields().AddExample(text);
        break;
    case MT::sfmExampleRef:
        // With references first, each reference opens a new example. With references after, it
        // belongs to the example already there and is dropped if there is none.
        if (!refAfterExample) {
            FExample = FSense->Fields().AddExample();
            FExample->SetReference(text);
        } else if (FExample) {
            FExample->SetReference(text);
        }
        break;
    default:
        // Several translations in one writing system are joined with a space; a translation with
        // no example before it is dropped.
        if (FExample) {
            const QString old = FExample->Translations().Texts(ws);
            FExample->Translations().SetTexts(ws, old.isEmpty() ? text : old + u' ' + text);
        }
        break;
    }
}

void TWdSfmRecordParser::ApplyContextSound(const QString& text) {
    // A sound names no owner, so the type of the last applied field decides: lexical function,
    // example or paradigm. After other types it is dropped.
    switch (FPrevType) {
    case MT::sfmAntonym:
    case MT::sfmSynonym:
    case MT::sfmLexFunction:
    case MT::sfmLexFunctionValue:
    case MT::sfmLexFunctionGloss:
        // The list the lexical function went to, which is the sense's own list once it has a gloss.
        if (auto* functions = dynamic_cast<TWdLexicalFunctions*>(FieldList().GetLast()))
            functions->AddSound(text);
        break;
    case MT::sfmExample:
    case MT::sfmExampleRef:
    case MT::sfmExampleGloss:
        // An example keeps its first sound, whereas for a paradigm below a later sound is set over
        // the earlier one.
        if (FExample && FExample->Sound().isEmpty())
            FExample->SetSound(text);
        break;
    case MT::sfmParadigmLabel:
    case MT::sfmParadigmForm:
    case MT::sfmParadigmUserDefined:
        if (FParadigm)
            FParadigm->SetSound(text);
        break;
    default:
        if (IsPersonOrNumberType(FPrevType) && FParadigm)
            FParadigm->SetSound(text);
        break;
    }
}

void TWdSfmRecordParser::ApplyParadigm(const TWdParsedMarker& marker, TWdWritingSystem* ws,
                                       const QString& text) {
    TWdFieldUsageInfo& usage = FUsage;
    const MT type = marker.Type;
    // A label opens the paradigm, and the form and gloss that follow fill it through FParadigm;
    // without a label before them they are dropped. User-defined and person types bring their own
    // caption, so they open and fill it in one step.
    if (type == MT::sfmParadigmLabel) {
        FParadigm = FieldList().AddParadigm(text);
        usage.AddUsedParadigm(text);
    } else if (type == MT::sfmParadigmForm) {
        if (FParadigm)
            FParadigm->SetText(RemoveFormattingCode(text, u"hm"_s));
    } else if (type == MT::sfmParadigmGloss) {
        if (FParadigm)
            FParadigm->Gloss().SetTexts(ws, text);
    } else if (type == MT::sfmParadigmUserDefined) {
        const QString label = marker.Marker->FieldLabel();
        FParadigm = FieldList().AddParadigm(label);
        FParadigm->SetText(RemoveFormattingCode(text, u"hm"_s));
        usage.AddUsedParadigm(label);
    } else if (IsPersonOrNumberType(type)) {
        // A lone comma adds nothing and clears FParadigm, so a sound that follows cannot attach to
        // the paradigm before it.
        if (text == u",") {
            FParadigm = nullptr;
            return;
        }
        const QString caption = ParadigmCaption(type);
        FParadigm = FieldList().AddParadigm(caption);
        FParadigm->SetText(text);
        usage.AddUsedParadigm(caption);
    }
}

void TWdSfmRecordParser::ApplyLexicalFunction(MT type, TWdWritingSystem* ws, const QString& text) {
    if (type == MT::sfmLexFunctionGloss) {
        // A gloss with no function before it has nothing to attach to.
        if (auto* functions = dynamic_cast<TWdLexicalFunctions*>(FieldList().GetLast()))
            functions->AddGloss(text, ws);
        return;
    }
    TWdLexicalFunctions* functions = FieldList().LastLexicalFunctions();
    // A value carries no caption of its own and takes the previous one, so several values after
    // one function all come under its caption.
    if (type == MT::sfmLexFunctionValue) {
        functions->Add(functions->PrevCaption(), text);
        return;
    }
    // Here the text holds the function itself, and Add returns the caption it found; an empty one
    // is not recorded as used.
    const QString caption = functions->Add(text);
    if (!caption.isEmpty())
        FUsage.AddUsedLexFn(caption);
}

void TWdSfmRecordParser::ApplyAttachedFile(MT type, TWdWritingSystem* ws, const QString& text) {
    TWdFieldObjects& fields = FieldList();
    if (type == MT::sfmFile) {
        fields.AddAttachedFile(text);
        return;
    }
    // Caption and image belong to the last file in the current field list and are dropped when
    // that list has none.
    TWdFileField* file = fields.LastAttachedFile();
    if (!file)
        return;
    if (type == MT::sfmFileCaption)
        file->Captions().Add(ws, text);
    else
        file->SetImageFilename(text);
}

bool TWdSfmRecordParser::ApplyOtherField(const TWdParsedMarker& marker, TWdWritingSystem* ws,
                                         const QString& text) {
    TWdFieldUsageInfo& usage = FUsage;
    const MT type = marker.Type;
    switch (type) {
    case MT::sfmPicture:
        FieldList().AddPicture(text);
        return true;
    case MT::sfmBorrowedWord:
        FieldList().AddBorrowedWord(text);
        return true;
    case MT::sfmEtymology:
        FieldList().AddEtymology(text);
        return true;
    case MT::sfmEtymologyGloss:
        FieldList().AddEtymologyGloss(ws, text);
        return true;
    case MT::sfmScientificName:
        FieldList().AddScientificName(text);
        return true;
    case MT::sfmEncyclopedicInfo:
        FieldList().AddEncyclopedicInfo(ws, text);
        return true;
    case MT::sfmBibliography:
        FieldList().AddBibliography(ws, text);
        return true;
    case MT::sfmPhoneticForm:
        FieldList().AddPhoneticForm(text);
        return true;
    case MT::sfmUsage:
        FieldList().AddUsage(ws, text);
        usage.AddWritingSystemUsed(TWdFieldType::wdUsage, ws);
        return true;
    case MT::sfmRestrictions:
        FieldList().AddRestrictions(ws, text);
        usage.AddWritingSystemUsed(TWdFieldType::wdRestrictions, ws);
        return true;
    case MT::sfmVariantForm:
        FieldList().AddVariant(text);
        return true;
    case MT::sfmVariantComment:
        FieldList().AddVariantComment(ws, text);
        return true;
    case MT::sfmNotesAnthro:
    case MT::sfmNotesDiscourse:
    case MT::sfmNotesGrammar:
    case MT::sfmNotesPhonology:
    case MT::sfmNotesQuestions:
    case MT::sfmNotesSocioling:
    case MT::sfmNotesGeneral:
        FieldList().AddNotes(NoteTag(type), text);
        usage.AddUsedNote(NoteTag(type));
        return true;
    // These types are accepted and dropped on purpose: returning true keeps them from being tried
    // as paradigms.
    case MT::sfmAcademicDomain:
    case MT::sfmCVPattern:
    case MT::sfmNone:
        return true;
    default:
        return false;
    }
}
