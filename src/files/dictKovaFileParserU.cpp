/*
 * Reads a Kova XML lexicon, enciphered or plain, into the dictionary in one streaming pass. Each
 * open element has a frame on FStack; start handlers create entries, senses, fields and ranges and
 * note the current ones in FInfo, which tells later handlers where to attach things, and closing
 * handlers index finished objects and reset those notes. Text is gathered only inside a text
 * element and handed over when that closes. Links between entries may point forwards, so
 * FinishReading builds the identifier table after the pass and only then connects the sub-entries.
 */
#include "files/dictKovaFileParserU.h"

#include "core/dictCategoryU.h"
#include "core/dictCompanionFilesU.h"
#include "core/dictEntryU.h"
#include "core/dictFieldObjectsU.h"
#include "core/dictFieldRelationsU.h"
#include "core/dictFieldTextsU.h"
#include "core/dictFieldTypesU.h"
#include "core/dictLexiconU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "core/dictSenseU.h"
#include "core/dictSettingsU.h"
#include "files/dictEncrypterU.h"
#include "files/dictKovaValuesU.h"
#include "style/dictFormatsU.h"
#include "text/dictLanguageDefinitionU.h"
#include "text/dictWritingSystemsU.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <algorithm>

using namespace Qt::StringLiterals;

TWdKovaFileParser::TWdKovaFileParser(TWdLexicon* dictionary) : TWdDatabaseFileParser(dictionary) {
    // Both spellings are listed because EndElement looks up the name exactly as written, whereas
    // StartElement compares the lower-cased name. A name without a handler here simply closes
    // without further action.
    const std::pair<QString, THandler> handlers[] = {
        {u"entry"_s, &TWdKovaFileParser::EndEntry},
        {u"Entry"_s, &TWdKovaFileParser::EndEntry},
        {u"sense"_s, &TWdKovaFileParser::EndSense},
        {u"Sense"_s, &TWdKovaFileParser::EndSense},
        {u"subsense"_s, &TWdKovaFileParser::EndSubsense},
        {u"example"_s, &TWdKovaFileParser::EndExample},
        {u"Example"_s, &TWdKovaFileParser::EndExample},
        {u"relation"_s, &TWdKovaFileParser::EndRelation},
        {u"Relation"_s, &TWdKovaFileParser::EndRelation},
        {u"range"_s, &TWdKovaFileParser::EndRange},
        {u"Range"_s, &TWdKovaFileParser::EndRange},
        {u"range-element"_s, &TWdKovaFileParser::EndRangeElement},
        {u"Range-Element"_s, &TWdKovaFileParser::EndRangeElement},
        {u"ranges"_s, &TWdKovaFileParser::EndRanges},
        {u"Ranges"_s, &TWdKovaFileParser::EndRanges},
    };
    for (const auto& [name, handler] : handlers)
        FClosing.insert(name, handler);
    SetFilename(dictionary->DatabaseFileName());
    SetDatabasePath(dictionary->DatabasePath());
}

TWdKovaFileParser::~TWdKovaFileParser() = default;

bool TWdKovaFileParser::Execute(TWdProgress*) {
    const QString fileName = Dictionary()->DatabaseFileName();
    // A database file that does not exist counts as an empty lexicon and succeeds; one that exists
    // but cannot be opened or deciphered is an error.
    if (!QFileInfo::exists(fileName))
        return true;
    QByteArray data;
    if (TWdCompanionFiles::IsEncrypted(fileName)) {
        QString error;
        if (!TWdEncrypter::Decrypt(fileName, &data, &error)) {
            FXmlError.Message = error;
            Errors() << error;
            return false;
        }
    } else {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly)) {
            FXmlError.Message = file.errorString();
            Errors() << file.errorString();
            return false;
        }
        data = file.readAll();
    }
    return ExecuteOnData(data);
}

bool TWdKovaFileParser::ExecuteOnData(const QByteArray& data) {
    FInfo = {};
    if (const TWdWritingSystem* main = Dictionary()->Language())
        FInfo.MainLanguageCode = main->ISOLangCode();
    QXmlStreamReader xml(data);
    ReadXml(xml);
    const bool ok = !FXmlError.IsSet();
    if (!ok) {
        Errors() << u"Error reading XML file \"%1\":"_s.arg(QFileInfo(Filename()).fileName());
        Errors() << u"- "_s + FXmlError.Message;
    }
    // Runs after a failure too, so that the entries read before the error still get their
    // sub-entries connected and the formats are set up. Only the return value and Errors() tell
    // the caller that the lexicon is incomplete.
    FinishReading(xml.documentEncoding().toString());
    return ok;
}

void TWdKovaFileParser::ReadXml(QXmlStreamReader& xml) {
    bool rootSeen = false;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            // Only the first element is checked, with exact case. Returning before StartElement is
            // called means that a foreign XML file adds no entries.
            if (!rootSeen && xml.name() != u"kova") {
                FXmlError = {u"this is not a Kova lexicon (its root element is <%1>)"_s.arg(xml.name()),
                             xml.lineNumber(), xml.columnNumber()};
                return;
            }
            rootSeen = true;
            StartElement(xml);
            break;
        case QXmlStreamReader::EndElement:
            EndElement();
            break;
        case QXmlStreamReader::Characters:
            // Characters outside a text element, such as the indentation between tags, are
            // dropped. The reader may deliver one text in several pieces, hence the appending;
            // inside nested markup they go to the innermost frame.
            if (FTextDepth >= 0)
                FStack.back().Text += xml.text();
            break;
        default:
            break;
        }
    }
    if (xml.hasError())
        FXmlError = {xml.errorString(), xml.lineNumber(), xml.columnNumber()};
    else if (!rootSeen)
        FXmlError = {u"the file holds no XML element"_s, xml.lineNumber(), xml.columnNumber()};
}

const TWdKovaFileParser::TFrame* TWdKovaFileParser::Parent(int up) const {
    // Counts outwards from the innermost frame: with three frames open and up = 1 the index is 3 -
    // 1 - 1 = 1, the element around the innermost one. The result is null when the stack is not
    // that deep, and a frame pointer is good only until the stack changes.
    const qsizetype i = qsizetype(FStack.size()) - 1 - up;
    return i >= 0 ? &FStack[size_t(i)] : nullptr;
}

void TWdKovaFileParser::StartElement(QXmlStreamReader& xml) {
    TFrame frame{xml.name().toString(), xml.name().toString().toLower(), xml.attributes(), {}};
    // Pushed before the checks below, so skipped elements get a frame as well: EndElement pops one
    // frame per closing tag, and FTextDepth and FDeletedDepth are indexes into this stack.
    FStack.push_back(std::move(frame));
    const TFrame& f = FStack.back();
    // Marks the outermost open text element; -1 means none is open. A text element nested in
    // another leaves the mark where it is and is treated as inline markup.
    if (f.Lower == u"text" && FTextDepth < 0)
        FTextDepth = int(FStack.size()) - 1;
    if (FDeletedDepth >= 0 || FTextDepth >= 0)
        return;
    const QString& name = f.Lower;
    if (name == u"entry")
        StartEntry(f);
    else if (name == u"sense")
        StartSense(f);
    else if (name == u"subsense")
        StartSubsense(f);
    else if (name == u"example")
        StartExample(f);
    else if (name == u"field")
        StartField(f);
    else if ((name == u"grammatical-info" || name == u"grammi") && FInfo.Sense)
        FInfo.Sense->PartOfSpeech().Add(nullptr, f.Attr("value"));
    else if (name == u"illustration")
        StartIllustration(f);
    else if (name == u"media")
        StartMedia(f);
    else if (name == u"relation")
        StartRelation(f);
    else if (name == u"trait")
        StartTrait(f);
    else if (name == u"range-element")
        StartRangeElement(f);
    else if (name == u"range")
        StartRange(f);
}

void TWdKovaFileParser::EndElement() {
    if (FStack.empty())
        return;
    // The stack index of the element being closed. With kova, entry, lexical-unit, form, text and
    // span open, the indexes run from 0 to 5: the span closes at 5, which is greater than the
    // text's 4, so its content joins the text; the text itself then closes at exactly FTextDepth.
    const int depth = int(FStack.size()) - 1;
    TFrame frame = std::move(FStack.back());
    FStack.pop_back();
    if (FTextDepth >= 0 && depth > FTextDepth) {
        // Inline markup inside a text: its text joins the text around it, wrapped when it is a span.
        FStack.back().Text +=
            frame.Name == u"span" ? InlineSpanMarkup(frame.Attr("class"), frame.Text) : frame.Text;
        return;
    }
    if (depth == FTextDepth) {
        FTextDepth = -1;
        if (FDeletedDepth < 0) {
            // The frame goes back on the stack for the duration of the call, so that Parent()
            // counts from the text element just as it does in the start handlers.
            FStack.push_back(std::move(frame));
            TextEnded(FStack.back().Text);
            FStack.pop_back();
        }
        return;
    }
    // No closing handler runs inside a deleted entry, nor for the entry itself, so nothing of it
    // is indexed. Normal handling resumes after its own end tag.
    if (FDeletedDepth >= 0) {
        if (depth == FDeletedDepth)
            FDeletedDepth = -1;
        return;
    }
    if (const auto handler = FClosing.constFind(frame.Name); handler != FClosing.constEnd())
        (this->*handler.value())();
}

// --- Element starts ---------------------------------------------------------------------------------------

void TWdKovaFileParser::StartEntry(const TFrame& frame) {
    // A deleted entry is left out with everything inside it.
    if (!frame.Attr("dateDeleted").isEmpty()) {
        // The index of the entry's own frame, by which EndElement recognises where the skipped
        // part ends.
        FDeletedDepth = int(FStack.size()) - 1;
        FInfo.Recrd = nullptr;
        FInfo.Entry = nullptr;
        return;
    }
    TWdEntryRecord* record = Dictionary()->Records().Add();
    // Shown unless an excludeasheadword trait with a true value, met later inside the entry, hides
    // it in StartTrait.
    record->SetDisplayed(true);
    FInfo.Recrd = record;
    FInfo.Entry = record->Entry();
    FInfo.Sense = nullptr;
    FInfo.Example = nullptr;
    FInfo.Relation = nullptr;
    TWdEntry* entry = FInfo.Entry;
    entry->SetKovaId(frame.Attr("id"));
    if (frame.Attributes.hasAttribute(QLatin1String("guid")))
        entry->SetGuid(ReadKovaGuid(frame.Attr("guid")));
    if (frame.Attributes.hasAttribute(QLatin1String("order")))
        record->SetHomonymIndex(frame.Attr("order").trimmed().toInt());
    entry->SetDateModified(ReadKovaDate(frame.Attr("dateModified")));
    entry->SetDateCreated(ReadKovaDate(frame.Attr("dateCreated")));
}

void TWdKovaFileParser::StartSense(const TFrame& frame) {
    if (!FInfo.Entry)
        return;
    TWdSenses& senses = FInfo.Entry->Senses();
    // A lone sense stays unnumbered. When the second one arrives, the first gets "1" after the
    // fact and the new one "2"; from then on each sense takes the count that includes itself.
    if (senses.Count() == 1)
        senses.Items(0)->SetSenseNumber(u"1"_s);
    FInfo.Sense = senses.Add();
    FInfo.Sense->SetKovaId(frame.Attr("id"));
    if (senses.Count() > 1)
        FInfo.Sense->SetSenseNumber(QString::number(senses.Count()));
}

void TWdKovaFileParser::StartSubsense(const TFrame& frame) {
    if (!FInfo.Sense)
        return;
    // The subsense becomes the current sense, so everything up to its end tag attaches to it and a
    // further subsense nests below it. EndSubsense climbs back to the parent.
    FInfo.Sense = FInfo.Sense->Subsenses().Add();
    FInfo.Sense->SetKovaId(frame.Attr("id"));
}

void TWdKovaFileParser::StartExample(const TFrame& frame) {
    if (!FInfo.Sense || !FInfo.Entry)
        return;
    // An example belongs to its sense even when the sense has nothing else yet, never to the entry.
    TWdSense* sense = FInfo.Sense;
    // Fields that come before any gloss or definition are kept in a list of their own, which
    // preserves their place relative to the definition. FieldList is not used here because it may
    // answer with the entry's list.
    TWdFieldObjects& list = sense->HasGlossOrDefinitions() ? sense->Fields() : sense->FieldsBeforeDef();
    FInfo.Example = list.AddExample();
    // The reference other tools (and our own export) keep on the example.
    FInfo.Example->SetReference(frame.Attr("source"));
}

void TWdKovaFileParser::StartField(const TFrame& frame) {
    const QString tag = frame.Attr("tag");
    if (tag.isEmpty() || TWdCustomFieldSettings::IsScientificNameType(tag))
        return;
    // The setting is created on first sight of the tag, so the custom field settings are complete
    // only after the whole file has been read; FinishReading relies on that when it sets up the
    // formats.
    TWdCustomFieldSetting* setting = Dictionary()->Settings().CustomFieldSettings().FindOrAdd(tag);
    FInfo.CustomField = setting;
    // Left over from an import: never worth showing.
    if (tag == u"ImportResidue" || tag == u"import-residue")
        setting->SetEnabled(false);
}

void TWdKovaFileParser::StartIllustration(const TFrame& frame) {
    if (TWdFieldObjects* list = FieldList())
        list->AddPicture(
            ResolveKovaMediaReference(frame.Attr("href"), DatabasePath(), TWdKovaMediaKind::kmPicture));
}

void TWdKovaFileParser::StartMedia(const TFrame& frame) {
    const TFrame* parent = Parent();
    if (!parent)
        return;
    const QString sound =
        ResolveKovaMediaReference(frame.Attr("href"), DatabasePath(), TWdKovaMediaKind::kmSound);
    if (parent->Lower == u"pronunciation" && FInfo.Entry) {
        // The first sound found wins; later media elements of the same entry do not replace it.
        // The example below follows the same rule.
        if (FInfo.Entry->SoundFileName().isEmpty())
            FInfo.Entry->SetSoundFileName(sound);
    } else if (parent->Lower == u"example" && FInfo.Example) {
        if (FInfo.Example->Sound().isEmpty())
            FInfo.Example->SetSound(sound);
    }
}

void TWdKovaFileParser::StartRelation(const TFrame& frame) {
    TWdFieldObjects* list = FieldList();
    if (!list)
        return;
    QString type = frame.Attr("type").toLower();
    if (type.isEmpty())
        type = frame.Attr("name").toLower();
    const QString ref = frame.Attr("ref");
    // Records each object that holds references. Successive relations may land in the same lexical
    // functions object, and comparing with the last one recorded keeps such a run from being
    // listed repeatedly.
    const auto remember = [&](TWdFieldObject* object) {
        if (FRelations.empty() || FRelations.back() != object)
            FRelations.push_back(object);
    };
    if (type == u"ref" || type == u"llcr" || type == u"main" || type == u"_component-lexeme") {
        const bool main = type == u"main" || type == u"_component-lexeme";
        TWdRelation* relation = main ? list->AddMainCrossRef(ref) : list->AddCrossReference();
        relation->SetKovaId(ref.trimmed());
        relation->SetRelationType(type);
        // Only cross-references become the current relation, so the traits nested in a sub-entry
        // or lexical function relation find none to attach to.
        FInfo.Relation = relation;
        remember(list->GetLast());
    } else if (type == u"subentry") {
        // Only noted for now: the entry referred to may come later in the file, so
        // ResolveSubEntries makes the connection after the pass.
        FSubEntries.push_back(list->AddSubEntry(ref));
    } else {
        // Any other type is taken as a lexical function and is also registered as used, under its
        // lower-cased name.
        TWdLexicalFunctions* functions = list->LastLexicalFunctions();
        functions->AddKova(type, ref);
        remember(functions);
        Dictionary()->FieldUsageInfo().AddUsedLexFn(type);
    }
}

void TWdKovaFileParser::StartTrait(const TFrame& frame) {
    const QString name = frame.Attr("name").toLower();
    const QString value = frame.Attr("value");
    const TFrame* parent = Parent();
    const QString parentName = parent ? parent->Lower : QString();
    TWdLexiconConfig& settings = Dictionary()->Settings();
    if (name == u"semantic-domain" || name == u"semantic_domain" || name == u"semantic-domain-tsq4" ||
        name == u"semantic_domain-tsq4") {
        if (TWdFieldObjects* list = FieldList())
            list->AddSemanticDomain(value, settings.Categories().CategoryStyle());
    } else if (name == u"domaintype" || name == u"domain-type" || name == u"academic-domain") {
        // Academic domains are not categories of this lexicon.
    } else if (name == u"usagetype" || name == u"usage-type") {
        if (TWdFieldObjects* list = FieldList())
            list->AddUsage(settings.WritingSystems().GetFirstGlossLanguage(), value);
    } else if (name == u"excludeasheadword" && IsKovaTrueValue(value)) {
        if (FInfo.Recrd)
            FInfo.Recrd->SetDisplayed(false);
    } else if (name != u"audio") {
        // Traits not handled above are kept by name on the entry or relation directly around them
        // and dropped under any other parent. An excludeasheadword trait whose value is not true
        // also ends up here.
        if (parentName == u"entry" && FInfo.Entry)
            FInfo.Entry->Traits().Add(name, value);
        else if (parentName == u"relation" && FInfo.Relation)
            FInfo.Relation->Traits().Add(name, value);
    } else if (parentName == u"lexical-unit" && FInfo.Entry) {
        if (FInfo.Entry->SoundFileName().isEmpty())
            FInfo.Entry->SetSoundFileName(value);
    } else if (parentName == u"example" && FInfo.Example) {
        if (FInfo.Example->Sound().isEmpty())
            FInfo.Example->SetSound(value);
    }
}

void TWdKovaFileParser::StartRangeElement(const TFrame& frame) {
    if (!FInfo.Range)
        return;
    // Becomes the current range element until its end tag; one that stands outside a range has
    // been ignored above.
    FInfo.RangeElement = FInfo.Range->Add(frame.Attr("id"));
    if (frame.Attributes.hasAttribute(QLatin1String("guid")))
        FInfo.RangeElement->SetGuid(ReadKovaGuid(frame.Attr("guid")));
    FInfo.RangeElement->SetParentId(frame.Attr("parent"));
}

void TWdKovaFileParser::StartRange(const TFrame& frame) {
    FInfo.Range = Dictionary()->Settings().Ranges().Add(frame.Attr("id"));
    FInfo.RangeElement = nullptr;
    const QString href = frame.Attr("href");
    if (!href.isEmpty()) {
        FInfo.Range->SetLocation(href);
        // Several ranges may name the same file. Listing it once keeps ReadRangesFiles from
        // reading it again for each of them.
        if (!FRangesFilenames.contains(href))
            FRangesFilenames << href;
    }
}

// --- Closing handlers -------------------------------------------------------------------------------------

void TWdKovaFileParser::EndEntry() {
    // Has to come before the reset below, and at the end tag rather than the start, when the
    // entry's contents have been read.
    Dictionary()->AddAltFormsToIndexRecords(FInfo.Entry);
    FInfo.Entry = nullptr;
    FInfo.Recrd = nullptr;
    FInfo.Sense = nullptr;
    FInfo.Example = nullptr;
    FInfo.Relation = nullptr;
}

void TWdKovaFileParser::EndSense() {
    // The gloss is indexed at the end tag because it is not known when the sense starts. By now
    // any subsenses have handed the current sense back to this one.
    if (FInfo.Sense)
        Dictionary()->AddToIndexRecords(FInfo.Sense->Gloss(), FInfo.Recrd, FInfo.Sense);
    FInfo.Sense = nullptr;
    FInfo.Example = nullptr;
}

void TWdKovaFileParser::EndSubsense() {
    if (!FInfo.Sense)
        return;
    Dictionary()->AddToIndexRecords(FInfo.Sense->Gloss(), FInfo.Recrd, FInfo.Sense);
    // Back to the enclosing sense, so that fields after the subsense attach there and EndSense
    // indexes the right gloss.
    FInfo.Sense = FInfo.Sense->ParentSense();
    FInfo.Example = nullptr;
}

void TWdKovaFileParser::EndExample() {
    FInfo.Example = nullptr;
}

void TWdKovaFileParser::EndRelation() {
    FInfo.Relation = nullptr;
}

void TWdKovaFileParser::EndRange() {
    FInfo.Range = nullptr;
    FInfo.RangeElement = nullptr;
}

void TWdKovaFileParser::EndRangeElement() {
    FInfo.RangeElement = nullptr;
}

void TWdKovaFileParser::EndRanges() {
    // All range elements inside this block have been seen by now, so the list of referenced files
    // is complete for it. The files are read while the main document is still being parsed, ahead
    // of the category loading in FinishReading.
    ReadRangesFiles();
}

// --- The field list ---------------------------------------------------------------------------------------

TWdFieldObjects* TWdKovaFileParser::FieldList() {
    TWdEntry* entry = FInfo.Entry;
    if (!entry)
        return nullptr;
    TWdSense* sense = FInfo.Sense;
    const TWdSenses& senses = entry->Senses();
    // While an entry's only sense is still empty, fields go to the entry itself. Thus a semantic
    // domain ahead of all content in a single sense lands in the entry's list, but in an empty
    // second sense, or in a subsense, it goes to that sense's FieldsBeforeDef. The answer can
    // change as the sense fills, so callers ask afresh for each element.
    if (!sense || (senses.Count() == 1 && senses.Items(0) == sense && sense->IsEmpty()))
        return &entry->Fields();
    if (sense->HasGlossOrDefinitions())
        return &sense->Fields();
    return &sense->FieldsBeforeDef();
}

// --- After reading ----------------------------------------------------------------------------------------

void TWdKovaFileParser::FinishReading(const QString& declaredEncoding) {
    TWdLexicon& dict = *Dictionary();
    // A document that declares no encoding, or another one, leaves the setting as it was.
    if (declaredEncoding.compare(u"UTF-8"_s, Qt::CaseInsensitive) == 0)
        dict.Settings().SetIsUtf8(true);
    TWdRanges& ranges = dict.Settings().Ranges();
    // The identifiers are tried in this order and the first range that exists supplies the
    // categories; the others are then not looked at.
    for (const QString& id : {u"semantic-domain"_s, u"semantic-domain-tsq4"_s, u"semantic_domain"_s}) {
        if (const TWdRange* range = ranges.GetRangeFromId(id)) {
            dict.Settings().Categories().LoadFromRange(*range);
            break;
        }
    }
    // The table must be built first, since ResolveSubEntries looks its targets up there, and only
    // now does it cover every entry read.
    BuildEntryTable();
    ResolveSubEntries();
    std::vector<TWdCustomFieldFormatSource> sources;
    const TWdCustomFieldSettings& custom = dict.Settings().CustomFieldSettings();
    for (int i = 0; i < custom.Count(); ++i) {
        const TWdCustomFieldSetting* setting = custom.Items(i);
        sources.push_back({setting->Enabled(), setting->FieldTag(),
                           setting->DisplayNames().GetDisplayName(u"en"_s), setting->Description(),
                           TWdCustomFieldSettings::IsScientificNameType(setting->FieldTag()),
                           TWdCustomFieldSettings::IsLiteralMeaningType(setting->FieldTag())});
    }
    dict.Settings().Formats().InitialiseWithCustomFields(sources);
}

void TWdKovaFileParser::BuildEntryTable() {
    const TWdEntryRecords& records = Dictionary()->Records();
    FEntryTable.clear();
    FEntryTable.reserve(records.Count());
    for (int i = 0; i < records.Count(); ++i) {
        TWdEntry* entry = records.Items(i)->Entry();
        // The first of two entries with one identifier is the one meant.
        if (!entry->KovaId().isEmpty() && !FEntryTable.contains(entry->KovaId()))
            FEntryTable.insert(entry->KovaId(), entry);
    }
}

void TWdKovaFileParser::ResolveSubEntries() {
    for (TWdSubEntry* sub : FSubEntries) {
        TWdEntry* target = FEntryTable.value(sub->KovaId());
        // With no entry of that identifier the sub-entry stays as StartRelation created it.
        if (!target)
            continue;
        const TWdFieldObjects* list = sub->Parent();
        // A field list belongs either to an entry or to a sense; in the second case the holder is
        // the entry that the sense is part of.
        const TWdEntry* holder = list->Entry() ? list->Entry() : SenseOf(sub->Parent())->ParentEntry();
        // Links made earlier in this loop count as well, so of several references that would close
        // a circle, the one resolved last is skipped and counted.
        if (WouldMakeCycle(holder, target)) {
            ++FSkippedCycles;
            continue;
        }
        // The target is also the entry of its own record in the lexicon, so destroying the
        // sub-entry must not free it.
        sub->SetFreeEntryOnDestroy(false);
        sub->SetEntry(target);
    }
}

TWdSense* TWdKovaFileParser::SenseOf(TWdFieldObjects* list) const {
    return list->Sense();
}

// Searches everything below child for parent. If A already holds B as a sub-entry and B now refers
// to A, the call has parent B and child A: the walk starts at A, reaches B and answers true. An
// entry that refers to itself is caught at the first step.
bool TWdKovaFileParser::WouldMakeCycle(const TWdEntry* parent, const TWdEntry* child) {
    if (!parent || !child)
        return false;
    // `child` must not reach `parent` through the sub-entries already hung under it.
    std::vector<const TWdEntry*> pending{child};
    std::vector<const TWdEntry*> seen;
    while (!pending.empty()) {
        const TWdEntry* entry = pending.back();
        pending.pop_back();
        if (entry == parent)
            return true;
        // An entry can be reached by several ways; visiting it once saves work and guarantees that
        // the walk ends even if the links already contain a circle.
        if (std::find(seen.begin(), seen.end(), entry) != seen.end())
            continue;
        seen.push_back(entry);
        for (TWdEntry* sub : entry->SubEntries())
            pending.push_back(sub);
    }
    return false;
}

void TWdKovaFileParser::ReadRangesFiles() {
    QStringList names = FRangesFilenames;
    names.sort();
    for (QString name : names) {
        name.replace(u'/', u'\\');
        QString path = name;
        if (path.startsWith(u"file:\\\\\\"_s, Qt::CaseInsensitive))
            path = path.mid(8);
        else if (path.startsWith(u"file:"_s, Qt::CaseInsensitive))
            path = path.mid(5);
        QString native = path;
        native.replace(u'\\', u'/');
        // A relative reference is taken from the database folder. The path is joined without a
        // separator, so DatabasePath() has to end in one.
        if (QFileInfo(native).isRelative())
            native = DatabasePath() + native;
        if (!QFileInfo::exists(native)) {
            // Ranges files travel with the lexicon, whatever folder the reference names.
            const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u':'));
            // Keeps only what follows the last backslash or colon, so "C:\lex\a.xml" is sought as
            // "a.xml" beside the database. With neither present both searches give -1, and mid(0)
            // keeps the whole name.
            native = DatabasePath() + path.mid(cut + 1);
        }
        // The contents go into the same ranges list that the main file fills, which is how
        // elements kept in a separate file reach the lexicon's settings.
        TLingKovaRangesFileParser parser(native, &Dictionary()->Settings().Ranges());
        parser.Execute(nullptr);
    }
}
