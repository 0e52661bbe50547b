// One entry of a multi-entry page or document: head, entry fields, senses with their glosses, subentries
// and the placement of pictures between the paragraphs.
#include "core/dictEntryU.h"
#include "core/dictFieldObjectsU.h"
#include "core/dictRecordU.h"
#include "core/dictSenseU.h"
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "export/dictMultipleEntryDocumentWriterU.h"
#include "render/dictDocumentWriterSettingsU.h"
#include "text/dictWritingSystemU.h"
#include "text/dictWritingSystemsU.h"

using namespace Qt::StringLiterals;
using TMode = TWdPartOfSpeechSenseNumberMode;

// Lays out one entry as a run of paragraphs in a list of HTML lines. BuildEntryLine starts a
// paragraph with the head and the entry's fields, WriteSense extends it for each sense, and
// FlushParagraph moves it to the list whenever a new sense or a subentry begins. Subentries go
// through BuildEntryLine again with a TEntryState of their own, while the pictures waiting in
// FPictureOutput are shared by the whole writer. Info.Text has to be set from P before the field
// writers run, since some of them check it for a trailing space.
struct TWdMultipleEntryDocumentWriter::TEntryState {
    TWdEntry* Entry = nullptr;
    QStringList* Lines = nullptr;
    TWdLinkList* Links = nullptr;
    bool IsSubEntry = false;
    /// The paragraph being built.
    QString P;
    /// Where pictures placed before the entry go.
    qsizetype InsertionPoint = 0;
    TWdWriterInfo Info;
    TMode Mode = TMode::psmNoSN;
    QString PreviousPartOfSpeech;
};

TWdWritingSystem* TWdMultipleEntryDocumentWriter::Vernacular() const {
    return Dictionary() ? Dictionary()->Language() : nullptr;
}

bool TWdMultipleEntryDocumentWriter::VernacularRtl() const {
    return IsRightToLeft(Vernacular());
}

QString TWdMultipleEntryDocumentWriter::WriteHeadword(TWdLinkList* links, TWdEntry* entry) {
    QString out;
    if (links) {
        links->Add(entry->Name(), entry);
        out += StartLink(*links);
    }
    // The id is the letter e and the entry's index, so the entry with index 12 gets e12.
    out += WriteSpanWithId(u"wdLexEntryName"_s, VernacularRtl(), entry->NameWithFormatting(),
                           u"e"_s + QString::number(entry->EntryIndex()));
    if (links)
        out += EndLink();
    return out;
}

void TWdMultipleEntryDocumentWriter::EndEntry(QStringList& lines) {
    lines << QString();
}

void TWdMultipleEntryDocumentWriter::BuildEntryLine(TWdEntry* entry, QStringList& lines,
                                                    const QString& lexPath, TWdFieldTypes displayItems,
                                                    bool isSubEntry, TWdLinkList* links) {
    if (!entry || !Dictionary())
        return;
    TEntryState state;
    state.Entry = entry;
    state.Lines = &lines;
    state.Links = links;
    state.IsSubEntry = isSubEntry;
    // Taken before the entry adds a line, and moved only past pictures that FlushParagraph inserts
    // there, so it keeps pointing ahead of the entry's first paragraph.
    state.InsertionPoint = lines.size();
    state.Info.Html = &lines;
    state.Info.Links = links;
    state.Info.DisplayItems = displayItems;
    state.Info.LexPath = lexPath;
    state.Info.ParentEntry = entry;

    state.P = WriteAudioLink(entry->SoundFileName()) + WriteHeadword(links, entry);
    if (entry->IsMainEntry() && entry->ParentRecord() && entry->ParentRecord()->HasHomonymIndex())
        state.P += StartSubscript() +
                   WriteSpan(u"wdHomonymIndex"_s, QString::number(entry->ParentRecord()->HomonymIndex())) +
                   EndSubscript();
    // Short names are padded towards eight characters: a three-letter name asks for 5 hard spaces,
    // followed by the two plain ones.
    if (links)
        state.P += FormatText(HardSpaces(8 - static_cast<int>(entry->Name().size()))) + u"  "_s;
    else
        state.P += HeadwordSeparator();
    if (const TWdEntryNames* names = entry->NamesOrNull(); names && names->Count() > 0) {
        for (int i = 0; i < names->Count(); ++i) {
            const TWdEntryName* name = names->Items(i);
            state.P += WriteSpanForLanguage(LanguageStyleName(u"wdLexEntryName"_s, name->Language()),
                                            name->Language(), name->NameWithFormatting());
        }
        state.P += SpaceText();
    }

    state.Info.Text = state.P;
    QString fields = WriteFields(state.Info, entry->Fields());
    // The head already ends with a separator, so the first field's leading space would double it.
    if (fields.startsWith(SpaceText()))
        fields.remove(0, SpaceText().size());
    state.P += fields;

    state.Mode = entry->Senses().PartOfSpeechSenseNumberMode();
    const int count = entry->Senses().Count();
    for (int i = 0; i < count; ++i)
        WriteSense(state, entry->Senses().Items(i), i);
    // An entry without senses gives -1 here, which FlushParagraph treats as a first paragraph, so
    // the head is still written.
    FlushParagraph(state, count - 1);
    // Catches pictures whose position FlushParagraph does not handle; they go after the last
    // paragraph.
    if (!FPictureOutput.isEmpty())
        FlushPictures(lines);
    EndEntry(lines);
}

void TWdMultipleEntryDocumentWriter::WriteSense(TEntryState& state, TWdSense* sense, int i) {
    // The previous sense's paragraph is closed with that sense's index, so the head and first
    // sense get the first-paragraph style. If subentries already caused a flush, P is empty and no
    // paragraph is added.
    if (i > 0)
        FlushParagraph(state, i - 1);
    const QString number = state.Entry->Senses().Count() == 1 ? QString() : sense->SenseNumber();
    state.Info.ParentSense = sense;
    const QString partOfSpeech = sense->PartOfSpeechText();
    // A part of speech is due only where numbering starts. With senses n 1, n 2, v 1 the second is
    // skipped for its number and the third gets v, as it differs from n. The first sense writes
    // one unless the entry's fields already did.
    if (state.Mode != TMode::psmOneSNOnePS && (number.isEmpty() || number == u"1")) {
        const bool write =
            i > 0 ? partOfSpeech != state.PreviousPartOfSpeech : !state.Info.IsPartOfSpeechAlreadyWritten;
        if (write && !partOfSpeech.isEmpty()) {
            state.Info.Text = state.P;
            state.P += WritePartOfSpeechField(state.Info, partOfSpeech);
        }
    }
    state.PreviousPartOfSpeech = partOfSpeech;
    state.Info.Text = state.P;
    if (const TWdFieldObjects* before = sense->FieldsBeforeDefOrNull())
        state.P += WriteFields(state.Info, *before);
    if (state.Info.DisplayItems.Contains(TWdFieldType::wdGloss))
        WriteGlosses(state, sense, number);
    state.Info.Text = state.P;
    if (const TWdFieldObjects* after = sense->FieldsOrNull())
        state.P += WriteFields(state.Info, *after);
    if (state.Info.DisplayItems.Contains(TWdFieldType::wdSubEntry) && sense->HasSubEntries()) {
        // The parent's paragraph must be in the list before the subentries add theirs, or it would
        // appear below them.
        FlushParagraph(state, i);
        for (const TWdFieldObjects* list : sense->FieldLists())
            if (list)
                list->ForEachSubEntry([&](TWdEntry* sub) {
                    BuildEntryLine(sub, *state.Lines, state.Info.LexPath, state.Info.DisplayItems, true,
                                   state.Links);
                });
    }
}

// Unlabelled glosses come first as one list, then the labelled languages, each with its label. The
// sense number and part of speech go before whichever gloss is written first.
void TWdMultipleEntryDocumentWriter::WriteGlosses(TEntryState& state, TWdSense* sense,
                                                  const QString& number) {
    QString ns = number.isEmpty()
                     ? QString()
                     : WriteSpan(u"wdSenseNumber"_s, number + HardSpaces(1) + BulletSymbol() + HardSpaces(1));
    QString ps;
    const QString partOfSpeech = sense->PartOfSpeechText();
    if (state.Mode == TMode::psmOneSNOnePS && !partOfSpeech.isEmpty()) {
        QString text = Dictionary()->Settings().FormatPartOfSpeech(partOfSpeech);
        if (!text.endsWith(u'.'))
            text += u'.';
        ps = WriteSpan(u"wdPartOfSpeech"_s, text + u' ');
    }
    QString g;
    QString pending;
    QString pendingStyle;
    bool pendingRtl = false;
    // Clearing ns and ps after the first use keeps them from being repeated before later glosses.
    auto writePending = [&](const QString& text) {
        g += ns + ps + WriteDirectedSpan(pendingStyle, pendingRtl, text);
        ns.clear();
        ps.clear();
    };
    TWdWritingSystem* vern = Vernacular();
    if (state.Info.DisplayItems.Contains(TWdFieldType::wdVernacularGloss) &&
        !sense->Gloss().Texts(vern).isEmpty()) {
        pending = sense->Gloss().Texts(vern);
        pendingStyle = u"wdGloss"_s;
        pendingRtl = VernacularRtl();
    }
    const TWdWritingSystems& systems = Dictionary()->Settings().WritingSystems();
    for (int k = 0; k < systems.Count(); ++k) {
        TWdWritingSystem* ws = systems.Item(k);
        const QString gloss = sense->Gloss().Texts(ws);
        if (ws->IsDisplayedWithLabel() || !ws->GetIsGlossLanguage() || !IsLanguageShown(ws) ||
            gloss.isEmpty())
            continue;
        // Each gloss is held back until it is known whether another follows. With "dog." and
        // "chien", the period is cut and "dog; " is written, then chien ends the list with a
        // period of its own: "dog; chien."
        if (pending.endsWith(u'.'))
            pending.chop(1);
        if (!pending.isEmpty())
            writePending(pending + u"; "_s);
        pending = gloss;
        pendingStyle = LanguageStyleName(u"wdGloss"_s, ws);
        pendingRtl = IsRightToLeft(ws);
    }
    if (!pending.isEmpty())
        writePending(EndsWithPunctuation(RemoveFormatting(pending)) ? pending : pending + u'.');
    if (!g.isEmpty()) {
        if (state.Links || (!state.P.isEmpty() && !EndsWithSpace(state.P)))
            state.P += SpaceText();
        state.P += g;
    }
    for (int k = 0; k < systems.Count(); ++k) {
        TWdWritingSystem* ws = systems.Item(k);
        const QString gloss = sense->Gloss().Texts(ws);
        if (!ws->IsDisplayedWithLabel() || !IsLanguageShown(ws) || gloss.isEmpty())
            continue;
        QString separator;
        if (!ns.isEmpty())
            state.P += ns + ps;
        else if (!EndsWithSpace(state.P))
            separator = u" "_s;
        state.P += WriteSpan(u"wdLanguageLabel"_s, separator + LanguageLabel(ws) + HardSpaces(1)) +
                   WriteSpanForLanguage(LanguageStyleName(u"wdGloss"_s, ws), ws, gloss);
        if (!EndsWithPunctuation(RemoveFormatting(gloss)))
            state.P += WriteSpan(u"wdPunctuation"_s, u"."_s);
        ns.clear();
        ps.clear();
    }
    // These are still filled only when no gloss was written, and a numbered sense then shows its
    // number and part of speech alone.
    state.P += ns + ps;
}

void TWdMultipleEntryDocumentWriter::FlushParagraph(TEntryState& state, int k) {
    QStringList& lines = *state.Lines;
    const TWdImagePosition position =
        Settings() ? Settings()->ImagePosition() : TWdImagePosition::impBeforeSense;
    if (!FPictureOutput.isEmpty()) {
        if (position == TWdImagePosition::impBeforeEntry) {
            // Moving the point along keeps picture blocks in order: if the first goes in at 4, the
            // next goes in at 5.
            lines.insert(state.InsertionPoint++, FPictureOutput);
            FPictureOutput.clear();
        } else if (position == TWdImagePosition::impBeforeSense) {
            FlushPictures(lines);
        }
    }
    if (!state.P.isEmpty()) {
        QString style = state.IsSubEntry ? (k <= 0 ? u"wdLexSubEntryPara"_s : u"wdLexSubEntryPara2"_s)
                                         : (k <= 0 ? u"wdLexEntryPara"_s : u"wdLexEntryPara2"_s);
        // Pictures still pending at this point are placed after this paragraph, and the style ties
        // the two together on the page.
        if (!state.IsSubEntry && !FPictureOutput.isEmpty())
            style += u"_KeepWithNext"_s;
        lines << StartClassParagraph(style) + state.P + EndParagraph();
        state.P.clear();
    }
    if (position == TWdImagePosition::impAfterSense && !FPictureOutput.isEmpty())
        FlushPictures(lines);
}
