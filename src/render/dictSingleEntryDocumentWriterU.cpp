/*
 * Builds the HTML page of a single entry: a style sheet drawn from the lexicon's formats, a
 * heading with name and sound, other names, then the body. The body runs through the entry's
 * fields, its senses with their subsenses, and last its subentries. A TWdWriterInfo passes along
 * the output list, links, indent, margin and current sense, and several steps rely on what the
 * step before left in it. FBodyStack holds the entries being written, so that linked entries
 * cannot nest without end. Class names written in the body must match those in the style sheet.
 */
#include "render/dictSingleEntryDocumentWriterU.h"

#include "base/classLogU.h"
#include "core/dictEntryU.h"
#include "core/dictFieldObjectsU.h"
#include "core/dictFieldTextsU.h"
#include "core/dictLangTextListU.h"
#include "core/dictRecordU.h"
#include "core/dictSenseU.h"
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "platform/platDataFolderU.h"
#include "platform/platMeasureU.h"
#include "render/dictWriterHtmlTextU.h"
#include "style/dictFormatsU.h"
#include "text/dictDisplayNamesU.h"
#include "text/dictWritingSystemU.h"
#include "text/dictWritingSystemsU.h"

#include <QDir>

using namespace Qt::StringLiterals;
using namespace WdHtml;

namespace {
// The definition wins over the gloss, language by language. A sense with an English definition and
// only a French gloss gives the definition for English and the gloss for French. Empty means the
// sense has neither in that language.
QString SenseText(const TWdSense& sense, const TWdWritingSystem* ws) {
    QString text;
    if (const TWdLangTextList* definitions = sense.DefinitionOrNull())
        text = definitions->Texts(ws);
    return text.isEmpty() ? sense.Gloss().Texts(ws) : text;
}

// The selector is "span." plus the class, so a rule has no effect on other elements, such as a
// table cell of the same class.
QString ClassLine(const QString& className, const QString& declarations) {
    return u"  span."_s + className + u" {"_s + declarations + u'}';
}
} // namespace

// Only works out the path of the temporary folder; nothing is created on disk here.
TWdSingleEntryDocumentWriter::TWdSingleEntryDocumentWriter()
    : FProgramFolder(PlDataFolder()), FTempFolder(QDir::temp().filePath(u"Glossmere"_s)) {
}

// Appends to `html` and `links` without clearing them, so callers pass empty lists for a fresh
// page. With no entry or no open dictionary nothing is added; the helpers below rely on that check
// and use Dictionary() without testing it.
void TWdSingleEntryDocumentWriter::BuildLexicalEntryPage(QStringList& html, TWdEntry* entry,
                                                         TWdLinkList& links, TWdFieldTypes displayItems) {
    SetDisplayMode(TWdDisplayMode::dmInternalEntry);
    FMainEntry = entry;
    FDisplayItems = displayItems;
    // Starts with no open entries, or a leftover one would make WriteEntryBody skip it without a
    // word.
    FBodyStack.clear();
    if (!entry || !Dictionary())
        return;
    if (TMzLog::IsEnabled())
        TMzLog::Write(u"BuildLexicalEntryPage: Entry ("_s + QString::number(entry->EntryIndex()) + u") "_s +
                      entry->Name());
    html << u"<html>"_s << QString() << u"<head>"_s;
    WriteStyleSheet(html);
    html << u"</head>"_s << QString() << u"<body>"_s;
    html << StartParagraph()
         << u"<table cellspacing=\"0\" cellpadding=\"0\" style='margin-left:"_s + FormatCentimetres(0) +
                u"cm'>"_s
         << u"<tr>"_s;
    QString name =
        u" <td>"_s + WriteDirectedSpan(u"lex_EntryName"_s, VernacularRtl(), entry->NameWithFormatting());
    // The homonym index is kept by the record and belongs to its main entry, so a subentry shown
    // on its own page gets none.
    const TWdEntryRecord* record = entry->ParentRecord();
    if (entry->IsMainEntry() && record && record->HasHomonymIndex())
        name += StartSubscript() + WriteSpan(u"lex_HomonymIndex"_s, QString::number(record->HomonymIndex())) +
                EndSubscript();
    html << name + u"</td>"_s;
    // SoundCell needs only the link list here, so a small info of its own serves the heading; the
    // body sets up another with indent and state.
    TWdWriterInfo nameInfo;
    nameInfo.Html = &html;
    nameInfo.Links = &links;
    html << SoundCell(nameInfo, entry->SoundFileName(), u"<td valign=bottom>&nbsp;&nbsp;"_s,
                      u"&nbsp;</td>"_s);
    html << u"</tr></table>"_s << EndParagraph() << QString();
    // Each further name gets a paragraph of its own, indented by 0.2, with the class and direction
    // of its own language. The style sheet writes these suffixed classes for the lexicon's
    // alternative writing systems.
    if (const TWdEntryNames* names = entry->NamesOrNull()) {
        for (int i = 0; i < names->Count(); ++i) {
            const TWdEntryName* form = names->Items(i);
            html << StartIndentedParagraph(0.2, 0) +
                        WriteDirectedSpan(u"lex_EntryName"_s + LanguageClassSuffix(form->Language()),
                                          IsRightToLeft(form->Language()), form->NameWithFormatting()) +
                        EndParagraph();
        }
    }
    // Indent 0 does more than place the text: WriteEntryBody takes it as the sign that the entry
    // is the page's own subject.
    WriteEntryBody(html, &links, entry, 0);
    html << u"</body>"_s << u"</html>"_s;
}

// Writes one rule for each class the body may use. Formats that depend on a language are asked for
// with a writing system, the others with null. A new class in the body needs its line here, or its
// text falls back to the browser's default look.
void TWdSingleEntryDocumentWriter::WriteStyleSheet(QStringList& html) {
    const TWdWritingSystem* vern = Vernacular();
    using F = TWdFormatType;
    html << u"<style>"_s << u"  a:link    {text-decoration: none;}"_s
         << u"  a:visited {text-decoration: none;}"_s << u"  a:active  {text-decoration: none;}"_s
         << u"  a:hover   {text-decoration: underline;}"_s << QString();
    html << ClassLine(u"lex_EntryName"_s, FormatCssForType(F::ftEntryName, vern))
         << ClassLine(u"lex_SubEntryName"_s, FormatCssForType(F::ftSubEntry, vern))
         << ClassLine(u"lex_PartOfSpeech"_s, FormatCssForType(F::ftPartOfSpeech, nullptr)) << QString();
    html << ClassLine(u"lex_Example"_s, FormatCssForType(F::ftExample, vern))
         << ClassLine(u"lex_Morphology"_s, FormatCssForType(F::ftMorph, vern))
         << ClassLine(u"lex_MorphologySub"_s, FormatSubCssForType(F::ftMorph, vern))
         << ClassLine(u"lex_CrossRef"_s, FormatCssForType(F::ftCrossRef, vern))
         // The page's subscripts are class + "Sub"; the sheet uses the same name.
         << ClassLine(u"lex_CrossRefSub"_s, FormatSubCssForType(F::ftCrossRef, vern))
         << ClassLine(u"lex_MainEntryCrossRef"_s, FormatCssForType(F::ftMainEntryCrossRef, vern))
         << ClassLine(u"lex_MainEntryCrossRefSub"_s, FormatSubCssForType(F::ftMainEntryCrossRef, vern))
         << ClassLine(u"lex_Gloss"_s, FormatCssForType(F::ftGloss, vern))
         << ClassLine(u"lex_EncycInfo"_s, FormatCssForType(F::ftEncycInfo, vern)) << QString();
    // These formats are the same for all languages, so each is asked for with a null writing
    // system.
    const struct {
        const char16_t* Class;
        F Type;
    } plain[] = {
        {u"lex_Category", F::ftCategory},
        {u"lex_Label", F::ftMiniHeading},
        {u"lex_LanguageLabel", F::ftLanguageLabel},
        {u"lex_ScientificName", F::ftScientific},
        {u"lex_ExampleReference", F::ftExampleReference},
        {u"lex_BorrowedWord", F::ftBorrowedWord},
        {u"lex_Etymology", F::ftEtymology},
        {u"lex_PhoneticForm", F::ftPhoneticForm},
        {u"lex_HomonymIndex", F::ftHomonymIndex},
    };
    for (const auto& item : plain)
        html << ClassLine(QString::fromUtf16(item.Class), FormatCssForType(item.Type, nullptr));
    html << QString() << ClassLine(u"lex_LexFunction"_s, FormatCssForType(F::ftLexicalFunction, vern))
         << ClassLine(u"lex_LexFunctionSub"_s, FormatSubCssForType(F::ftLexicalFunction, vern));
    const TWdFormats& formats = Dictionary()->Settings().Formats();
    // Gives null when a format has no view for single entries; its class is then left out of the
    // sheet.
    auto singleStyle = [](const TWdFormat* format) -> const TMzFontStyleInfo* {
        const TWdFormatView* view = format->Views().GetView(TWdFormatViewType::fvtSingle);
        return view ? &view->Style() : nullptr;
    };
    // Tags are typed freely in the lexicon, so they are reduced to what a class name may hold
    // before the prefix and tag are joined.
    auto taggedClass = [](const char16_t* prefix, const QString& tag) {
        return CssClassName(QString::fromUtf16(prefix) + TWdLexiconConfig::GetAlphaOnlyTag(tag));
    };
    // Runs `write` for each format of one type that has both a tag and a single-entry style.
    // Formats without a tag are passed over, as the general class of their type covers them where
    // there is one.
    auto eachTagged = [&](F type, auto&& write) {
        for (int i = 0; i < formats.Count(); ++i) {
            const TWdFormat* format = formats.Item(i);
            if (format->FormatType() == type && !format->Tag().isEmpty())
                if (const TMzFontStyleInfo* style = singleStyle(format))
                    write(format->Tag(), *style);
        }
    };
    // Each tag gets two rules, one for the text and one for its subscripts.
    eachTagged(F::ftLexicalFunction, [&](const QString& tag, const TMzFontStyleInfo& style) {
        html << ClassLine(taggedClass(u"lex_LexFunction_", tag), FormatCssForStyle(style))
             << ClassLine(taggedClass(u"lex_LexFunctionSub_", tag), FormatSubCssForStyle(style));
    });
    html << QString() << ClassLine(u"lex_Paradigm"_s, FormatCssForType(F::ftParadigm, vern));
    eachTagged(F::ftParadigm, [&](const QString& tag, const TMzFontStyleInfo& style) {
        html << ClassLine(taggedClass(u"lex_Paradigm_", tag), FormatCssForStyle(style));
    });
    html << QString();
    eachTagged(F::ftNotes, [&](const QString& tag, const TMzFontStyleInfo& style) {
        html << ClassLine(taggedClass(u"lex_Notes_", tag), FormatCssForStyle(style));
    });
    eachTagged(F::ftCustomField, [&](const QString& tag, const TMzFontStyleInfo& style) {
        html << ClassLine(taggedClass(u"lex_CustomField_", tag), FormatCssForStyle(style));
    });
    // Glosses and encyclopedic information get one class per writing system, built with the same
    // suffix as GlossClass. The vernacular's own gloss uses the plain "lex_Gloss" from above.
    const TWdWritingSystems& systems = Dictionary()->Settings().WritingSystems();
    for (int i = 0; i < systems.Count(); ++i) {
        const TWdWritingSystem* ws = systems.Item(i);
        const QString suffix = LanguageClassSuffix(ws);
        html << ClassLine(u"lex_Gloss"_s + suffix, FormatCssForType(F::ftGloss, ws))
             << ClassLine(u"lex_EncycInfo"_s + suffix, FormatCssForType(F::ftEncycInfo, ws));
        // Only alternative writing systems of the lexicon can give an entry further names, so only
        // they need name classes.
        if (ws->LanguageType() == TWdWritingSystemType::ltLexiconAlternative)
            html << ClassLine(u"lex_EntryName"_s + suffix, FormatCssForType(F::ftEntryName, ws))
                 << ClassLine(u"lex_SubEntryName"_s + suffix, FormatCssForType(F::ftSubEntry, ws));
    }
    html << QString();
    for (int i = 0; i < formats.Count(); ++i) {
        // The cast gives null for formats of other classes, which share this list. The tag goes
        // into the class name whole, not cut down as in taggedClass, so the body has to form
        // user-style names in the same way.
        const auto* style = dynamic_cast<const TWdUserStyleFormat*>(formats.Item(i));
        if (style && style->FormatType() == F::ftUserStyle && !style->Tag().isEmpty())
            if (const TMzFontStyleInfo* font = singleStyle(style))
                html << ClassLine(CssClassName(u"lex_UserStyle"_s + style->Tag()), FormatCssForStyle(*font));
    }
    html << u"  span.wdHighlight {background-color: #FFFFFF00}"_s << u"</style>"_s;
}

// Writes the body in a fixed order: fields, senses, subentries, then the pointer to the main
// entry. It is entered again for nested entries, so each call has an info of its own, while
// FBodyStack and FDisplayItems are shared.
void TWdSingleEntryDocumentWriter::WriteEntryBody(QStringList& html, TWdLinkList* links, TWdEntry* entry,
                                                  double leftIndent) {
    // A subentry of a lexicon that links entries freely could lead back to an entry being written.
    for (const TWdEntry* open : FBodyStack)
        if (open == entry)
            return;
    // Only entries still being written are held. If A has subentry B and B leads back to A, the
    // stack is A, B and the second A writes nothing. The pop at the end lets the same entry appear
    // again elsewhere on the page.
    FBodyStack.push_back(entry);
    TWdWriterInfo info;
    info.Html = &html;
    info.Links = links;
    info.LeftIndent = leftIndent;
    info.DisplayItems = FDisplayItems;
    entry->CheckIfImagesAndSoundsExist(Dictionary()->DatabasePath());
    info.State = TWdWriterState::wsBeforeSense;
    info.ParentEntry = entry;
    WriteFields(info, entry->Fields());
    WriteSenses(info, entry->Senses());
    // WriteSenses leaves the last sense here; the subentries below belong to the entry, not to
    // that sense.
    info.ParentSense = nullptr;
    // A second pass over the same fields puts the subentries after the senses, wherever they stand
    // in the field list. The type test is what makes the static_cast valid.
    for (int i = 0; i < entry->Fields().Count(); ++i) {
        const TWdFieldObject* field = entry->Fields().Items(i);
        if (field->FieldType() == TWdFieldType::wdSubEntry)
            WriteSubEntry(info, static_cast<const TWdSubEntry&>(*field));
    }
    // An indented subentry stands inside another entry's page and needs no pointer; one at indent
    // 0 is the subject of the page, and the reader has to be told where it belongs.
    if (entry->IsSubEntry() && leftIndent == 0)
        WriteSeeMainEntry(info, entry);
    FBodyStack.pop_back();
}

void TWdSingleEntryDocumentWriter::WriteSeeMainEntry(TWdWriterInfo& info, TWdEntry* entry) {
    TWdEntry* parent = entry->ParentRecord() ? entry->ParentRecord()->Entry() : nullptr;
    if (!parent)
        return;
    info.Add(StartIndentedParagraph(0, 0.3));
    // An empty label is a valid setting and leaves the link without one.
    const QString label = FieldLabel(TWdFormatType::ftMainEntryCrossRef, {}, u"See main entry:"_s);
    if (!label.isEmpty())
        info.Add(LabelSpan(label));
    const bool linking = IsLinking(info, TWdFormatType::ftMainEntryCrossRef, {});
    if (linking) {
        // StartLink is given only the list, so the target has to be added before it. The list gets
        // the full name, while the text shown goes through WithoutTrailingDigits.
        info.Links->Add(parent->Name(), parent);
        info.Add(StartLink(*info.Links));
    }
    info.Add(WriteDirectedSpan(u"lex_MainEntryCrossRef"_s, VernacularRtl(),
                               WithoutTrailingDigits(parent->Name())));
    if (linking)
        info.Add(EndLink());
    info.Add(EndParagraph());
}

void TWdSingleEntryDocumentWriter::WriteFields(TWdWriterInfo& info, const TWdFieldObjects& fields) {
    for (int i = 0; i < fields.Count(); ++i) {
        const TWdFieldObject* field = fields.Items(i);
        WriteField(info, *field);
        // Set after each field, so that WriteField sees the one before it and WriteSenses sees the
        // last one written.
        info.PreviousObject = field;
    }
}

// Writes each sense as an optional part of speech, the fields before the definition, the glosses
// without labels, those with labels, the remaining fields and then the subsenses. The number and
// bullet in `prefix` and the part of speech in `inlinePos` go to the first paragraph written and
// are then cleared, so they appear once however many languages have text.
void TWdSingleEntryDocumentWriter::WriteSenses(TWdWriterInfo& info, const TWdSenses& senses) {
    using Mode = TWdPartOfSpeechSenseNumberMode;
    const Mode listMode = senses.PartOfSpeechSenseNumberMode();
    const double l = info.LeftIndent;
    const int n = senses.Count();
    for (int i = 0; i < n; ++i) {
        TWdSense* sense = senses.Items(i);
        // A top-level sense gets 0.3 above it, or 0 when the entry is indented, and a deeper one
        // 0.15. The cases below may replace this.
        info.TopMargin = l > 0 && sense->Level() == 0 ? 0 : (sense->Level() == 0 ? 0.3 : 0.15);
        // A lone sense has no number, so everything below that tests for an empty number also
        // means "the only sense here".
        const QString number = n == 1 ? QString() : sense->SenseNumber();
        info.ParentSense = sense;
        // No separate line for the part of speech is written when the mode puts it beside the
        // gloss, or when a number other than 1 shows that the sense continues the group above.
        // Such a sense then follows without a gap.
        if (listMode == Mode::psmOneSNOnePS || (!number.isEmpty() && number != u"1")) {
            if (i > 0)
                info.TopMargin = 0;
        } else if (i > 0) {
            // A number 1 after the first sense means that numbering has started again, so a part
            // of speech that differs from the previous sense's is written.
            if (sense->PartOfSpeechText() != senses.Items(i - 1)->PartOfSpeechText())
                WritePartOfSpeech(info, sense->PartOfSpeechText());
        } else if (!info.IsPartOfSpeechAlreadyWritten && !sense->PartOfSpeechText().isEmpty()) {
            WritePartOfSpeech(info, sense->PartOfSpeechText());
        } else if (info.IsPartOfSpeechAlreadyWritten && info.PreviousObject &&
                   info.PreviousObject->FieldType() == TWdFieldType::wdPartOfSpeech) {
            // The part of speech was the last field written, so the first sense closes up to it.
            info.TopMargin = 0;
        }
        const QString bullet = EscapeText(BulletSymbol());
        QString prefix;
        double glossIndent = 0;
        if (!number.isEmpty()) {
            prefix = u" <font face=\"Times New Roman\"><b>"_s + FormatText(number) + u"</b> "_s + bullet +
                     u"</font> "_s;
        } else {
            prefix = u"  <font face=\"Times New Roman\">"_s + bullet + u"</font> "_s;
            glossIndent = 0.1;
        }
        // Comes after the cases above on purpose: a sense numbered 1 gets the wide gap even where
        // they chose 0.
        if (number == u"1")
            info.TopMargin = 0.4;
        QString inlinePos;
        const QString pos = sense->PartOfSpeechText();
        // In this mode the part of speech stands in the gloss line and has to end in a full stop:
        // "n" becomes "n.", while "n." stays as it is.
        if (listMode == Mode::psmOneSNOnePS && !pos.isEmpty()) {
            QString formatted = Dictionary()->Settings().FormatPartOfSpeech(pos);
            if (!formatted.endsWith(u'.'))
                formatted += u'.';
            inlinePos =
                HardSpaces(1) + StartSpan(u"lex_PartOfSpeech"_s) + EscapeText(formatted) + u' ' + EndSpan();
        }
        // Remembered now because inlinePos is cleared after the first paragraph, while the indent
        // of the later ones still depends on it.
        const bool hadInlinePos = !inlinePos.isEmpty();
        // These fields come out above the number and bullet, which are still waiting in `prefix`.
        if (sense->HasFieldsBeforeDef()) {
            info.State = TWdWriterState::wsInSenseBeforeDef;
            WriteFields(info, *sense->FieldsBeforeDefOrNull());
        }
        // Glosses without labels: the vernacular first, then the gloss languages.
        std::vector<std::pair<TWdWritingSystem*, QString>> unlabelled{{Vernacular(), u"lex_Gloss"_s}};
        for (TWdWritingSystem* ws : ShownWritingSystems(true))
            if (!ws->IsDisplayedWithLabel())
                unlabelled.emplace_back(ws, GlossClass(ws));
        for (const auto& [ws, className] : unlabelled) {
            const QString text = SenseText(*sense, ws);
            // Skipping here keeps the number and bullet for the next language that has text.
            if (text.isEmpty())
                continue;
            info.Add(StartIndentedParagraph(glossIndent + l, info.TopMargin));
            info.Add(u' ' + prefix + inlinePos + WriteDirectedSpan(className, IsRightToLeft(ws), text) +
                     EndParagraph());
            info.TopMargin = 0;
            prefix.clear();
            inlinePos.clear();
            // Later glosses hang in line with the text of the first. A numbered sense with three
            // glosses is indented 0, 0.7, 0.7; an unnumbered one 0.1, 0.5, 0.5; with the part of
            // speech in the line the later ones get 0.9. Once at 0.5 or more the indent stays.
            if (glossIndent < 0.5)
                glossIndent = hadInlinePos ? 0.9 : (number.isEmpty() ? 0.5 : 0.7);
        }
        info.TopMargin = number.isEmpty() ? 0.4 : 0.2;
        // Labelled glosses of a lone sense carry no bullet. A number not yet written is kept for
        // the first of them.
        if (number.isEmpty())
            prefix.clear();
        double extra = 0;
        for (TWdWritingSystem* ws : ShownWritingSystems(true)) {
            const QString text = SenseText(*sense, ws);
            if (!ws->IsDisplayedWithLabel() || text.isEmpty())
                continue;
            info.Add(StartIndentedParagraph(info.LeftMargin() + extra, info.TopMargin));
            info.Add(u' ' + prefix + inlinePos +
                     WriteSpan(u"lex_LanguageLabel"_s, LanguageLabel(ws) + HardSpaces(1)));
            info.Add(u' ' + WriteDirectedSpan(GlossClass(ws), IsRightToLeft(ws), text));
            info.Add(EndParagraph());
            info.TopMargin = 0;
            // Only the line that carries the number starts at the margin; labelled glosses after
            // it move in by 0.6 to clear the number.
            if (!prefix.isEmpty())
                extra = 0.6;
            prefix.clear();
            inlinePos.clear();
        }
        // No shown language had text, but a number or part of speech is still waiting and gets a
        // line of its own, so the numbering has no hole. An unnumbered sense without an inline
        // part of speech writes nothing here.
        if (!prefix.isEmpty() || !inlinePos.isEmpty()) {
            info.Add(StartIndentedParagraph(glossIndent + l, info.TopMargin));
            info.Add(u' ' + prefix + inlinePos + EndParagraph());
        }
        info.Add(QString());
        // The fields after the definition start afresh, so the first of them is not taken as
        // following a field that stood before it.
        info.PreviousObject = nullptr;
        info.State = TWdWriterState::wsInSenseAfterDef;
        if (const TWdFieldObjects* fields = sense->FieldsOrNull())
            WriteFields(info, *fields);
        if (const TWdSenses* subsenses = sense->SubsensesOrNull(); subsenses && subsenses->Count() > 0) {
            // Each level adds 0.5, so a subsense of a subsense of an unindented entry stands at
            // 1.0. The same info is used throughout, so the indent must be taken back before the
            // next sense.
            info.LeftIndent += 0.5;
            WriteSenses(info, *subsenses);
            info.LeftIndent -= 0.5;
        }
    }
}

// A format found in the settings decides alone, even if its label is empty; the translated default
// is used only when there is no such format.
QString TWdSingleEntryDocumentWriter::FieldLabel(TWdFormatType type, const QString& tag,
                                                 const QString& defaultLabel, TWdFormatViewType view) const {
    const TWdFormats& formats = Dictionary()->Settings().Formats();
    const TWdFieldFormat* format =
        tag.isEmpty() ? formats.GetFieldFormat(type) : formats.GetFieldFormat(type, tag);
    if (format)
        return format->GetLabel(view, InterfaceLanguage());
    return ActiveTranslator().Translate(InterfaceLanguage(), defaultLabel);
}

// Without a link list nothing is linked. A type with no format of its own is linked for any style
// asked; otherwise the format's style has to be the one asked for.
bool TWdSingleEntryDocumentWriter::IsLinking(const TWdWriterInfo& info, TWdFormatType type,
                                             const QString& tag, TWdFieldLinkStyle style) const {
    if (!info.Links)
        return false;
    const TWdFormats& formats = Dictionary()->Settings().Formats();
    const TWdFieldFormat* format =
        tag.isEmpty() ? formats.GetFieldFormat(type) : formats.GetFieldFormat(type, tag);
    return !format || format->LinkStyle() == style;
}

QString TWdSingleEntryDocumentWriter::LabelSpan(const QString& label) {
    return WriteSpan(u"lex_Label"_s, label);
}

QString TWdSingleEntryDocumentWriter::Translate(const char* text) const {
    return ActiveTranslator().Translate(InterfaceLanguage(), QString::fromUtf8(text));
}

QString TWdSingleEntryDocumentWriter::SoundIconUrl() const {
    return EscapeAttribute(FileUrl(QDir(FProgramFolder).filePath(u"Display/Icons/sound-icon.png"_s)));
}

QString TWdSingleEntryDocumentWriter::SoundCell(TWdWriterInfo& info, const QString& soundFile,
                                                const QString& open, const QString& close) {
    const QString full = PlayableSoundFile(soundFile);
    // An empty cell instead of nothing keeps the number of cells in the row the same.
    if (full.isEmpty() || !info.Links)
        return u"<td></td>"_s;
    // The target is the full path behind a "#SOUND#" mark, and has to be in the list before
    // StartLink is called.
    info.Links->Add(u"#SOUND#"_s + full);
    return open + StartLink(*info.Links) + u"<img border=\"0\" src=\""_s + SoundIconUrl() + u"\"/>"_s +
           EndLink() + close;
}

QString TWdSingleEntryDocumentWriter::GlossClass(const TWdWritingSystem* ws) {
    return u"lex_Gloss"_s + LanguageClassSuffix(ws);
}

// Keeps the order of the lexicon's settings, which is therefore the order of the glosses on the
// page. With `glossOnly` the vernacular and alternative systems are left out, which is why
// WriteSenses puts the vernacular in itself.
std::vector<TWdWritingSystem*> TWdSingleEntryDocumentWriter::ShownWritingSystems(bool glossOnly) const {
    std::vector<TWdWritingSystem*> result;
    const TWdWritingSystems& systems = Dictionary()->Settings().WritingSystems();
    for (int i = 0; i < systems.Count(); ++i) {
        TWdWritingSystem* ws = systems.Item(i);
        if ((!glossOnly || ws->LanguageType() == TWdWritingSystemType::ltGloss) && IsLanguageShown(ws))
            result.push_back(ws);
    }
    return result;
}

TWdWritingSystem* TWdSingleEntryDocumentWriter::Vernacular() const {
    return Dictionary()->Language();
}

bool TWdSingleEntryDocumentWriter::VernacularRtl() const {
    return IsRightToLeft(Vernacular());
}

// Measures with the font the type has in the single-entry view, so that the result fits what the
// style sheet asks for; Times New Roman at 10 stands in when the settings give no font.
int TWdSingleEntryDocumentWriter::TextHeight(TWdFormatType type, const TWdWritingSystem* ws,
                                             const QString& text) const {
    TPlFontSpec font{u"Times New Roman"_s, 10, 0};
    if (const TMzFontStyleInfo* style =
            Dictionary()->Settings().Formats().GetFontInfo(type, {}, TWdFormatViewType::fvtSingle, ws))
        font = {style->FontName(), style->Size(), style->Style()};
    return Measure().TextHeight(font, text);
}

// Opens a cell that centres its content by padding and leaves the closing tag to the caller. The
// division drops the remainder: a text 16 high in a row of 21 gets 2px, not 2.5.
QString TWdSingleEntryDocumentWriter::PaddingCell(int rowHeight, int height) {
    return u"<td valign=\"top\" style='padding-top="_s + QString::number((rowHeight - height) / 2) +
           u"px'>"_s;
}
