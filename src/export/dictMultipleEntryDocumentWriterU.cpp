/*
 * Supplies the base HTML forms for writing many entries in a row: style names, section blocks,
 * picture and sound markup, and the saving of finished lines. A section start writes a closed
 * title block and then leaves a columns block open, which FBlockOpen records until CloseBlock ends
 * it. Pictures take two steps: BuildPicturesOutput parks their markup in FPictureOutput, and
 * FlushPictures later moves it into the lines. Pictures and sounds both go through CopyMediaFile,
 * whose two tables last as long as the writer, so a repeated source reuses its first copy. Failed
 * saves are reported through Errors.
 */
#include "export/dictMultipleEntryDocumentWriterU.h"

#include "core/dictFieldMediaU.h"
#include "core/dictFieldTypesU.h"
#include "core/dictIndexesU.h"
#include "core/dictMediaPathsU.h"
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "render/dictDocumentWriterSettingsU.h"
#include "render/dictWriterHtmlTextU.h"
#include "style/dictFormatsU.h"
#include "text/classAtomicFileU.h"
#include "text/classTextEncodingU.h"
#include "text/dictWritingSystemU.h"
#include "text/dictWritingSystemsU.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <mutex>

using namespace Qt::StringLiterals;

// The size is repeated in the header's extern declaration, so a new row means changing both. Too
// many rows do not compile, while too few leave zero-filled entries at the end that the lookup
// below would still visit.
const TLingStyleInfo kLingStyleInfo[41] = {
    {u"wdLexEntryPara", u"WD Lex Entry Para"},
    {u"wdLexEntryPara2", u"WD Lex Entry Para 2"},
    {u"wdLexSubEntryPara", u"WD Lex SubEntry Para"},
    {u"wdLexSubEntryPara2", u"WD Lex SubEntry Para 2"},
    {u"wdTitlePara", u"WD Title Para"},
    {u"wdTitle2Para", u"WD Title 2 Para"},
    {u"wdTitle", u"WD Title"},
    {u"wdTitle2", u"WD Title 2"},
    {u"wdPicturePara", u"WD Picture Para"},
    {u"wdSectionTitle", u"WD Section Title"},
    {u"wdSectionColumns", u"WD Section Columns"},
    {u"wdHeaderEntry", u"WD Header Entry"},
    {u"wdGuideLeft", u"WD Guide Left"},
    {u"wdGuideRight", u"WD Guide Right"},
    {u"wdLexEntryName", u"WD Lexical Entry"},
    {u"wdIndexEntryName", u"WD Index Entry"},
    {u"wdMiniHeading", u"WD Mini Heading"},
    {u"wdLanguageLabel", u"WD Language Label"},
    {u"wdItalic", u"WD Italic"},
    {u"wdUnderline", u"WD Underline"},
    {u"wdItalicUnderline", u"WD Italic Underline"},
    {u"wdSenseNumber", u"WD Sense Number"},
    {u"wdPartOfSpeech", u"WD Part of Speech"},
    {u"wdParadigm", u"WD Paradigm"},
    {u"wdEncycInfo", u"WD Encyc Info"},
    {u"wdExample", u"WD Example"},
    {u"wdExampleRef", u"WD Example Reference"},
    {u"wdMorph", u"WD Morphology"},
    {u"wdMainCrossRef", u"WD Main Cross Ref"},
    {u"wdCrossRef", u"WD Cross Ref"},
    {u"wdLexicalFunction", u"WD Lexical Function"},
    {u"wdCategory", u"WD Category"},
    {u"wdCategoryDescription", u"WD Category Description"},
    {u"wdBorrowedWord", u"WD Borrowed Word"},
    {u"wdEtymology", u"WD Etymology"},
    {u"wdPunctuation", u"WD Punctuation"},
    {u"wdPhonetic", u"WD Phonetic"},
    {u"wdHomonymIndex", u"WD Homonym Index"},
    {u"wdScientific", u"WD Scientific Name"},
    {u"wdBold", u"WD Bold"},
    {u"wdBoldUnderline", u"WD Bold Underline"},
};

QString LingStyleDisplayName(const QString& name) {
    for (const TLingStyleInfo& info : kLingStyleInfo)
        if (StyleNamesEqual(QString::fromUtf16(info.Name), name))
            return QString::fromUtf16(info.DisplayName);
    // The prefix is seven characters long, so "wdGlossEnglish" gives "WD Gloss (English)". Unlike
    // the table lookup above, this test is case-sensitive.
    if (name.startsWith(u"wdGloss"_s))
        return u"WD Gloss ("_s + name.mid(7) + u')';
    return {};
}

QString SafeStyleName(const QString& name) {
    QString out = name;
    // Works on UTF-16 units, so the length never changes: a character outside the basic plane is
    // two surrogates and becomes "__". Combining marks are neither letters nor numbers and are
    // replaced too.
    for (QChar& ch : out)
        if (!(ch.isLetterOrNumber() || ch == u'_') || ch.isSurrogate())
            ch = u'_';
    return out;
}

namespace {
// Whether a picture or sound passes the export's choice: all, none, or those whose text holds (or does not
// hold) the choice text.
bool PassesChoice(TWdImageChoice choice, const QString& choiceText, const QString& text) {
    // The text match is case-sensitive. An empty choice text is contained in every text, so the
    // include choice then keeps everything and the omit choice drops everything.
    switch (choice) {
    case TWdImageChoice::imcNone:
        return false;
    case TWdImageChoice::imcIncludeMatchingText:
        return text.contains(choiceText);
    case TWdImageChoice::imcOmitMatchingText:
        return !text.contains(choiceText);
    default:
        return true;
    }
}

// Export output is saved under one lock, so two writers never interleave their files.
std::mutex& SaveLock() {
    // Created on the first call, which C++ makes thread-safe. The mutex is not recursive, so code
    // that holds it must not call another save method that takes it.
    static std::mutex lock;
    return lock;
}
} // namespace

TWdMultipleEntryDocumentWriter::TWdMultipleEntryDocumentWriter() = default;

TWdMultipleEntryDocumentWriter::~TWdMultipleEntryDocumentWriter() = default;

// Without a writing system the result is the cleaned base alone. A base "wdGloss" with the output
// name "Old Norse" gives "wdGlossOld_Norse".
QString TWdMultipleEntryDocumentWriter::LanguageStyleName(const QString& base, const TWdWritingSystem* ws) {
    return SafeStyleName(base + (ws ? ws->GetOutputName().replace(u' ', u'_') : QString()));
}

QString TWdMultipleEntryDocumentWriter::TagStyleName(const QString& base, const QString& tag) {
    return SafeStyleName(base + TWdLexiconConfig::GetAlphaOnlyTag(tag));
}

QString TWdMultipleEntryDocumentWriter::HardSpaces(int count) {
    return count > 0 ? QString(count, QChar(0x00A0)) : QString();
}

bool TWdMultipleEntryDocumentWriter::EndsWithSpace(const QString& text) {
    // The text is finished markup, so a trailing space may sit just inside a closing span. Only
    // one span is looked through: "x </span>" counts, "x </span></span>" does not.
    return text.endsWith(u' ') || text.endsWith(u"&#9;"_s) || text.endsWith(u" </span>"_s) ||
           text.endsWith(u"&#9;</span>"_s) || text.endsWith(u"&nbsp;</span>"_s);
}

bool TWdMultipleEntryDocumentWriter::EndsWithPunctuation(const QString& text) {
    static const QString punctuation = u".,;:!?\u2026\u3002"_s;
    static const QString closers = u"\"\u201D)]"_s;
    if (text.isEmpty())
        return false;
    if (punctuation.contains(text.back()))
        return true;
    // Peels off one closer at a time and asks again. For a text ending in .") the bracket goes,
    // then the quote, and the full stop gives true; "(word)" stops at the "d" and gives false. A
    // lone closer has nothing before it and gives false.
    return text.size() >= 2 && closers.contains(text.back()) &&
           EndsWithPunctuation(text.left(text.size() - 1));
}

QString TWdMultipleEntryDocumentWriter::LetterTitle(const QString& letter, const TWdWritingSystem* ws) const {
    // A writing system passed in wins over the lexicon's language; with neither, Qt's general case
    // mapping is used. The choice matters because case pairs can differ between languages.
    if (!ws && Dictionary())
        ws = Dictionary()->Language();
    const QString upper = ws ? ws->ToUpperCase(letter) : letter.toUpper();
    const QString lower = ws ? ws->ToLowerCase(letter) : letter.toLower();
    // "a" gives "A  -  a", while a letter of a script without case comes out the same both ways
    // and is shown once.
    return upper != lower ? upper + u"  -  "_s + lower : lower;
}

QString TWdMultipleEntryDocumentWriter::GetCharsetName() const {
    const bool utf8 = Dictionary() && Dictionary()->Source().Encoding.Kind() == TMzTextEncoding::TKind::Utf8;
    return utf8 ? u"UTF-8"_s : u"iso-8859-1"_s;
}

int TWdMultipleEntryDocumentWriter::SaveLinesInLexiconEncoding(const QString& fileName,
                                                               const QStringList& lines) {
    // Without a dictionary the lines are saved as UTF-8.
    const TMzTextEncoding encoding = Dictionary() ? Dictionary()->Source().Encoding : TMzTextEncoding::Utf8();
    std::lock_guard guard(SaveLock());
    if (!SaveLinesAtomically(fileName, lines, encoding))
        Errors() << u"Failed to write file %s"_s.replace(u"%s"_s, fileName);
    return 0;
}

// Tells the caller about a failure through the result as well as through Errors, unlike the
// lexicon-encoding variant.
bool TWdMultipleEntryDocumentWriter::SaveLinesUtf8(const QString& fileName, const QStringList& lines) {
    std::lock_guard guard(SaveLock());
    if (SaveLinesAtomically(fileName, lines, TMzTextEncoding::Utf8()))
        return true;
    Errors() << u"Failed to write file %s"_s.replace(u"%s"_s, fileName);
    return false;
}

// --- Sections.

QString TWdMultipleEntryDocumentWriter::StartSectionBlock(const QString& sectionName, const QString&, int) {
    return StartBlock(sectionName);
}

// Calling this twice is harmless, because the flag is cleared with the first EndBlock. A derived
// writer that opens its own section through StartSectionBlock does not set the flag.
void TWdMultipleEntryDocumentWriter::CloseBlock(QStringList& lines) {
    if (!FBlockOpen)
        return;
    lines << EndBlock();
    FBlockOpen = false;
}

void TWdMultipleEntryDocumentWriter::AppendTitleAndColumns(QStringList& lines, int titleSection,
                                                           const QString& title) {
    lines << QString()
          << StartSectionBlock(u"Section"_s + QString::number(titleSection), u"wdSectionTitle"_s, 1);
    lines << StartAlignedParagraph(u"wdTitlePara"_s, u"center"_s) + WriteSpan(u"wdTitle"_s, title) +
                 EndParagraph();
    // The title block is ended directly, not through CloseBlock, because FBlockOpen stands only
    // for the columns block opened next.
    lines << EndBlock() << QString();
    const int columns = Settings() ? static_cast<int>(Settings()->PageSettings().NumColumns()) : 1;
    lines << StartSectionBlock(u"Section"_s + QString::number(titleSection + 1), u"wdSectionColumns"_s,
                               columns);
    FBlockOpen = true;
}

void TWdMultipleEntryDocumentWriter::StartLetterSection(QStringList& lines, int n, const QString& title) {
    // Whatever the caller's list held is dropped, so earlier lines must have been used before this
    // call. Sections are numbered in pairs: n = 0 gives Section1 and Section2, n = 1 gives
    // Section3 and Section4.
    lines.clear();
    AppendTitleAndColumns(lines, 2 * n + 1, title);
}

void TWdMultipleEntryDocumentWriter::StartCategorySection(QStringList& lines, int n, const QString& title) {
    // The first category has no earlier columns block to end. Later ones must close theirs before
    // the new title, or the sections would nest.
    if (n > 0 && FBlockOpen) {
        CloseBlock(lines);
        lines << QString();
    }
    // StartLetterSection clears the list it is given, so the heading is built in a list of its own
    // and then appended; passing `lines` would lose the categories already written. The call is
    // virtual, so a format that replaces the letter heading changes this one too.
    QStringList heading;
    StartLetterSection(heading, n, title);
    lines << heading;
}

void TWdMultipleEntryDocumentWriter::StartIndexLetterSection(QStringList& lines, int& sectionCounter, bool,
                                                             const QString& title) {
    // The counter holds the number of sections written so far. From 0 the call writes Section1 and
    // Section2 and leaves 2, so the next letter first closes Section2 and then starts at Section3.
    if (sectionCounter > 0)
        CloseBlock(lines);
    AppendTitleAndColumns(lines, sectionCounter + 1, title);
    sectionCounter += 2;
}

// The base adds no closing text here and leaves FBlockOpen as it is; derived formats can put their
// ending in this hook.
void TWdMultipleEntryDocumentWriter::EndDocumentBody(QStringList&) {
}

void TWdMultipleEntryDocumentWriter::EndIndexBody(QStringList&) {
}

// --- Pictures and sounds.

QString TWdMultipleEntryDocumentWriter::PercentEncodeName(const QString& name) {
    // Encodes a single path part: "a b.mp3" becomes "a%20b.mp3", but a "/" would become "%2F".
    // Paths are therefore joined from parts that are encoded separately.
    return QString::fromLatin1(QUrl::toPercentEncoding(name));
}

QString TWdMultipleEntryDocumentWriter::CopyMediaFile(const QString& fullFileName, const QString& folder) {
    const QString source = QFileInfo(fullFileName).absoluteFilePath();
    // The same source may be copied into several folders, so the folder is part of the key; the
    // line break keeps the two parts apart.
    const QString key = folder + u'\n' + source;
    if (auto found = FCopiedFiles.constFind(key); found != FCopiedFiles.constEnd())
        return found.value();
    // Only the base name: a name from the data never reaches another folder.
    const QFileInfo info(MediaBareFileName(fullFileName));
    QString base = info.completeBaseName();
    const QString suffix = info.suffix();
    // A name such as ".png" has an empty base and would otherwise give a file without a stem; it
    // becomes "file.png".
    if (base.isEmpty() || base == u"." || base == u"..")
        base = u"file"_s;
    QSet<QString>& taken = FTakenNames[folder];
    auto nameFor = [&](int n) {
        const QString stem = n > 1 ? base + u'-' + QString::number(n) : base;
        return suffix.isEmpty() ? stem : stem + u'.' + suffix;
    };
    int n = 1;
    // Names are compared in lower case, so copies stay distinct on file systems that ignore case.
    // If "Dog.png" is taken, "dog.png" from another folder becomes "dog-2.png", and the next one
    // "dog-3.png".
    while (taken.contains(nameFor(n).toLower()))
        ++n;
    const QString name = nameFor(n);
    // With an empty folder nothing is copied, but the name is still reserved and returned, so
    // links can be written all the same.
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        const QString target = QDir(folder).filePath(name);
        // QFile::copy refuses to overwrite, so a file already under this name has to go first.
        QFile::remove(target);
        if (!QFile::copy(source, target))
            return {};
    }
    // Recorded only after the copy succeeded: a failed copy leaves the name free, and a later call
    // for the same source tries again.
    taken.insert(name.toLower());
    FCopiedFiles.insert(key, name);
    return name;
}

bool TWdMultipleEntryDocumentWriter::IsAudioChosen(const QString& fileName) const {
    const TWdDocumentWriterSettings* settings = Settings();
    if (!settings || fileName.isEmpty() ||
        !PassesChoice(settings->AudioChoice(), settings->AudioChoiceText(), fileName))
        return false;
    // Only mp3 and wav have a type setting of their own. A file with another suffix is accepted
    // once it has passed the choice above.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == u"mp3")
        return settings->AudioToInclude().Contains(TWdAudioFileType::audMp3);
    if (suffix == u"wav")
        return settings->AudioToInclude().Contains(TWdAudioFileType::audWav);
    return true;
}

QString TWdMultipleEntryDocumentWriter::WriteAudioLink(const QString& soundFile) {
    const TWdDisplayMode mode = DisplayMode();
    if (mode != TWdDisplayMode::dmExportToWebPageFramed && mode != TWdDisplayMode::dmExportToWebPageFrameless)
        return {};
    if (!IsAudioChosen(soundFile))
        return {};
    const QString full = PlayableSoundFile(soundFile);
    if (full.isEmpty())
        return {};
    // Comes after the cheaper tests, so a sound that is not chosen or not found is never copied.
    // Each early return is empty, and the count rises only for a link that is really written.
    const QString name = CopyMediaFile(full, AudioDir);
    if (name.isEmpty())
        return {};
    ++FAudioCount;
    // Percent-encoding makes the name valid in a URL, and escaping then makes the whole URL valid
    // inside the attribute, so the order matters.
    const QString href = WdHtml::EscapeAttribute(u"../audio/"_s + PercentEncodeName(name));
    return u"<a href=\""_s + href +
           u"\" target=\"_blank\" onclick=\"javascript:KolboAudioPop('Glossmere Audio',"
           u"this.href,'1'); return false\"><img border=\"0\" src=\""
           u"../images/sound-icon.png\" /></a>"_s +
           SpaceText();
}

bool TWdMultipleEntryDocumentWriter::IsPictureChosen(const TWdPictureField& field) const {
    const TWdDocumentWriterSettings* settings = Settings();
    // The choice text is looked for in the field's raw data, not just in a file name. A picture
    // must pass this test and also have an included image type.
    if (!settings || !PassesChoice(settings->ImageChoice(), settings->ImageChoiceText(), field.RawData()))
        return false;
    return settings->ImagesToInclude().Contains(field.ImageType());
}

QString TWdMultipleEntryDocumentWriter::BuildPicturesOutput(TWdWriterInfo&,
                                                            const TWdPictureFields& pictureFields) {
    QString output;
    for (int i = 0; i < pictureFields.Count(); ++i) {
        const TWdPictureField* field = pictureFields.Items(i);
        if (!IsPictureChosen(*field))
            continue;
        // A dictionary must be set by the time a chosen picture gets here. Settings need no test
        // in this loop, because IsPictureChosen turns every picture down without them.
        const QString full = field->GetFullImagePath(Dictionary()->DatabasePath());
        if (full.isEmpty() || !QFileInfo::exists(full))
            continue;
        ++FPictureCount;
        // The picture's own width replaces the default only if it is given and the mode allows it.
        // With a default of 6, a picture marked 4 is written at 4 in that mode and at 6 in any
        // other.
        double width = Settings()->ImageWidthDefault();
        if (!field->WidthString().isEmpty() &&
            Settings()->ImageWidthMode() == TWdImageWidthMode::imwUseDefaultIfWidthNotSpecified)
            width = field->WidthInCm();
        output += WritePicture(full, *field, width);
    }
    // Replaces the pending output instead of adding to it, so pictures of an earlier field must be
    // flushed before the next call. The empty return value keeps the pictures out of the running
    // entry text.
    FPictureOutput = output;
    return {};
}

QString TWdMultipleEntryDocumentWriter::WritePicture(const QString& fullFileName, const TWdPictureField&,
                                                     double widthCm) {
    const QString name = CopyMediaFile(fullFileName, PictureDir);
    if (name.isEmpty())
        return {};
    const QString exportBase =
        Settings() ? QFileInfo(Settings()->ExportFileName()).completeBaseName() : QString();
    // The path is relative to the exported page and is not derived from PictureDir, so the two
    // must name the same folder. For "My Book.html" it starts with "My%20Book_files/Pictures/".
    const QString src =
        PercentEncodeName(exportBase + u"_files"_s) + u"/Pictures/"_s + PercentEncodeName(name);
    // The width is rounded to a whole number: 5 gives 140, and 3.3 gives 92 from 92.4. No height
    // is written, so the browser keeps the proportions.
    return StartClassParagraph(u"wdPicturePara"_s) + u"<img width=\""_s +
           QString::number(qRound(widthCm * 28)) + u"\" src=\""_s + WdHtml::EscapeAttribute(src) +
           u"\" />"_s + EndParagraph();
}

void TWdMultipleEntryDocumentWriter::FlushPictures(QStringList& lines) {
    // An entry without pictures still adds an empty line here. Clearing afterwards keeps the next
    // entry from repeating these pictures.
    lines << FPictureOutput;
    FPictureOutput.clear();
}

QString TWdMultipleEntryDocumentWriter::HeadwordSeparator() {
    // Ends in the tab entity that EndsWithSpace recognises, so text ending with this separator
    // already counts as spaced.
    return FormatText(HardSpaces(2)) + u"&#9;"_s;
}
