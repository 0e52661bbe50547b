/*
 * Loads a database type file of backslash-marked lines, answers questions about its markers, fonts
 * and languages, and writes it back with changed marker definitions. One of the two Initialise
 * calls must come first: it fills FLines and the folder, from which the markers, gloss languages
 * and language encodings are parsed at first request and then kept until Clear. Read problems are
 * collected as warnings and loading goes on where it can. On saving, the raw lines are kept and
 * only the marker definitions in them are replaced by the current ones.
 */
#include "files/dictDatabaseTypeU.h"

#include "base/dictConfigValuesU.h"
#include "core/dictDatabaseLinesU.h"
#include "files/dictSfmRecordsU.h"
#include "text/classAccentFoldingU.h"
#include "text/classAtomicFileU.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// The context is a fixed string, so the free functions and the classes here all look up their
// translations under the same name.
QString Tr(const char* text) {
    return QCoreApplication::translate("TWdDatabaseTypeManager", text);
}

QString NativeName(const QString& path) {
    return QDir::toNativeSeparators(path);
}

bool SameAscii(const QString& a, const QString& b) {
    return CompareAsciiCaseInsensitive(a, b) == 0;
}

// The file at path, or one in the same folder whose name differs only in letter case: settings written
// on a system that ignores case may name a file in another case than it has here.
QString FindFileIgnoringCase(const QString& path) {
    const QFileInfo info(path);
    // An exact match wins, so where two files differ only in case, the one actually named is
    // taken.
    if (info.isFile())
        return info.absoluteFilePath();
    const QDir folder = info.absoluteDir();
    // Only the file name is compared without regard to case; the folder must exist as written.
    // Sorting by name makes the choice repeatable when several files match.
    for (const QFileInfo& candidate : folder.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (candidate.fileName().compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return candidate.absoluteFilePath();
    }
    return {};
}

// Files of the folder with that extension in any letter case, by name so the order is stable.
QStringList FilesWithSuffix(const QString& folder, const QString& suffix) {
    QStringList files;
    // QDir takes an empty path as the current directory, so without this test the files of an
    // unrelated folder would be listed.
    if (folder.isEmpty())
        return files;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (info.suffix().compare(suffix, Qt::CaseInsensitive) == 0)
            files << info.absoluteFilePath();
    }
    return files;
}

// On failure the reason is added to warnings and false is returned; bytes may then hold part of
// the file and must not be used.
bool ReadBytes(const QString& path, QByteArray* bytes, TMzErrors& warnings) {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        *bytes = file.readAll();
        // readAll has no way to report a failure through its result, so a read that broke off
        // shows only in the file's error state.
        if (file.error() == QFileDevice::NoError)
            return true;
    }
    warnings.Add(TMzErrorType::erWarning,
                 Tr("Cannot read \"%1\": %2").arg(NativeName(path), file.errorString()));
    return false;
}

QStringList DecodeLines(QByteArrayView bytes, const TMzTextEncoding& encoding) {
    TWdDatabaseLines lines;
    lines.SetText(encoding.Decode(bytes));
    return lines.ToStringList();
}

// Decodes by the byte-order mark, else the system code page.
QStringList DecodeWithMark(const QByteArray& bytes, TMzTextEncoding* encoding) {
    TWdDatabaseLines lines;
    lines.SetText(TMzTextEncoding::DecodeWithByteOrderMark(bytes, encoding));
    return lines.ToStringList();
}

// Trims as the marker-record reader does: spaces and control characters only.
QString TrimField(QStringView text) {
    // Unlike QString::trimmed, this keeps a no-break space (U+00A0), which lies above the plain
    // space in the code table and may be real data.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= u' ')
        ++begin;
    while (end > begin && text[end - 1].unicode() <= u' ')
        --end;
    return text.mid(begin, end - begin).toString();
}

// The marker-record reader joins continuation lines with a space; some blocks need another join text.
// Joining here beforehand gives the same fields. Blank lines add nothing, as they do with a space,
// rather than an empty group.
QStringList JoinContinuationLines(const QStringList& lines, const QString& joinText) {
    // Holds one field at a time: head is the marker, contents the text gathered so far, and open
    // says that a field is waiting to be written out.
    QStringList joined;
    QString head;
    QString contents;
    bool open = false;
    // Must run before each new marker and once more after the loop, or the last field would be
    // lost. A marker without contents is written without a trailing space.
    const auto flush = [&] {
        if (open)
            joined << (contents.isEmpty() ? head : head + u' ' + contents);
        open = false;
    };
    for (const QString& line : lines) {
        if (line.startsWith(u'\\')) {
            flush();
            const qsizetype space = line.indexOf(u' ');
            head = space < 0 ? line : line.left(space);
            contents = space < 0 ? QString() : TrimField(QStringView(line).mid(space + 1));
            open = true;
        } else if (!open) {
            // Lines before the first marker belong to no field and pass through unchanged.
            joined << line;
        } else if (!TrimField(line).isEmpty()) {
            // With " | " as the join text, the line "\primary a A" followed by "b B" becomes
            // "\primary a A | b B", so the line groups can still be told apart. The outer trim
            // keeps the contents free of spaces at the ends.
            contents = TrimField(QString(contents + joinText + TrimField(line)));
        }
    }
    flush();
    return joined;
}

// Fills font from the fields of a record. The style is replaced as a whole, while the colour and
// character set keep their earlier values when their fields are missing or malformed.
void ReadFont(const TSFMFields& fields, const QString& context, TMzFontStyleInfo& font, TMzErrors& warnings) {
    font.SetFontName(fields.GetFieldValue(QStringLiteral("Name")));
    // A size that is missing or not a number becomes 10.
    font.SetSize(ConfigIntFromString(fields.GetFieldValue(QStringLiteral("Size")), 10));
    int style = 0;
    // The style markers are switches: their presence counts and their contents are ignored.
    if (fields.Find(QStringLiteral("Bold")))
        style |= fsBold;
    if (fields.Find(QStringLiteral("Italic")))
        style |= fsItalic;
    if (fields.Find(QStringLiteral("Underline")))
        style |= fsUnderline;
    font.SetStyle(style);
    const QStringList rgb = fields.GetFieldValue(QStringLiteral("rgbColor")).split(u',');
    // The colour needs exactly three parts separated by commas, as in "255,0,0". Within three
    // parts, one that is not a number counts as 0.
    if (rgb.size() == 3)
        font.SetColor(MzRgb(ConfigIntFromString(rgb[0], 0), ConfigIntFromString(rgb[1], 0),
                            ConfigIntFromString(rgb[2], 0)));
    if (const TSFMField* charset = fields.Find(QStringLiteral("charset"))) {
        int value = 0;
        const QString text = charset->Contents().trimmed();
        // The file holds the character set in hexadecimal without a prefix, and the "$" tells the
        // conversion so: "A1" is read as "$A1", which is 161. Values beyond one byte are refused
        // with a warning.
        if (TryConfigIntFromString(u'$' + text, &value) && value >= 0 && value <= 255)
            font.SetCharset(value);
        else
            warnings.Add(TMzErrorType::erWarning,
                         Tr("%1: the character set \"%2\" is not a hexadecimal byte; the default is used.")
                             .arg(context, text));
    }
}

// The counterpart of the character set reading in ReadFont: always at least two digits in
// capitals, so 10 becomes "0A" and 161 becomes "A1".
QString HexByte(int value) {
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

// ---- Marker definitions

void TWdFieldkeepMarker::WriteToTypFile(QStringList& lines) const {
    // Writes what LoadFromLines reads, so a setting added to one must be added to the other or it
    // is lost on saving. The marker and its name are always written; the other lines appear only
    // when there is something to say.
    lines << u"\\+mkr "_s + Marker << u"\\nam "_s + Name;
    if (!Description.isEmpty())
        lines << u"\\desc "_s + Description;
    if (!LanguageName.isEmpty())
        lines << u"\\lng "_s + LanguageName;
    if (!RangeSet.isEmpty()) {
        QString line = u"\\rngset "_s;
        for (const QString& item : RangeSet)
            line += item + u' ';
        lines << line;
    }
    if (HasFontInfo()) {
        lines << u"\\+fnt"_s << u"\\Name "_s + FontInfo.FontName()
              << u"\\Size "_s + QString::number(FontInfo.Size());
        if (FontInfo.Style() & fsBold)
            lines << u"\\Bold"_s;
        if (FontInfo.Style() & fsItalic)
            lines << u"\\Italic"_s;
        if (FontInfo.Style() & fsUnderline)
            lines << u"\\Underline"_s;
        // The stored colour is converted first, because the file wants separate red, green and
        // blue numbers.
        const TMzColor rgb = MzColorToRgb(FontInfo.Color());
        lines << u"\\charset "_s + HexByte(FontInfo.Charset())
              << QStringLiteral("\\rgbColor %1,%2,%3").arg(MzRed(rgb)).arg(MzGreen(rgb)).arg(MzBlue(rgb))
              << u"\\-fnt"_s;
    }
    // The file states the exceptions and the fields hold the permissions, so the tests are
    // negated: MustHaveData stands for AllowEmpty being false, and NoWordWrap for AllowWordWrap
    // being false.
    if (!AllowEmpty)
        lines << u"\\MustHaveData"_s;
    if (!AllowWordWrap)
        lines << u"\\NoWordWrap"_s;
    if (!ParentMarker.isEmpty())
        lines << u"\\mkrOverThis "_s + ParentMarker;
    if (!NextMarker.isEmpty())
        lines << u"\\mkrFollowingThis "_s + NextMarker;
    if (Style == TWdFieldkeepFieldStyle::esCharacter)
        lines << u"\\CharStyle"_s;
    // Nothing is written for dtOneWordItems, which is what the reader assumes when it finds
    // neither line.
    if (DataType == TWdFieldkeepFieldDataType::dtSingleWord)
        lines << u"\\SingleWord"_s;
    else if (DataType == TWdFieldkeepFieldDataType::dtMultipleWordItems)
        lines << u"\\MultipleWordItems"_s;
    lines << u"\\-mkr"_s;
}

// Replaces any earlier definitions with one marker for each "\+mkr" block, in file order. The
// context text only serves to say in warnings where a bad value was found.
void TWdFieldkeepMarkers::LoadFromLines(const QStringList& lines, const QString& context,
                                        TMzErrors& warnings) {
    Clear();
    TSFMRecords records(QStringLiteral("+mkr"), QStringLiteral("-mkr"));
    records.LoadFromStrings(lines);
    for (int i = 0; i < records.Count(); ++i) {
        const TSFMFields& fields = records[i]->Fields();
        TWdFieldkeepMarker* marker = Add(records[i]->RecName());
        marker->Name = fields.GetFieldValue(QStringLiteral("nam"));
        marker->Description = fields.GetFieldValue(QStringLiteral("desc"));
        marker->ParentMarker = fields.GetFieldValue(QStringLiteral("mkrOverThis"));
        marker->NextMarker = fields.GetFieldValue(QStringLiteral("mkrFollowingThis"));
        marker->LanguageName = fields.GetFieldValue(QStringLiteral("lng"));
        marker->AllowEmpty = !fields.Find(QStringLiteral("MustHaveData"));
        marker->AllowWordWrap = !fields.Find(QStringLiteral("NoWordWrap"));
        marker->Style = fields.Find(QStringLiteral("CharStyle")) ? TWdFieldkeepFieldStyle::esCharacter
                                                                 : TWdFieldkeepFieldStyle::esParagraph;
        // If a definition has both lines, SingleWord wins.
        if (fields.Find(QStringLiteral("SingleWord")))
            marker->DataType = TWdFieldkeepFieldDataType::dtSingleWord;
        else if (fields.Find(QStringLiteral("MultipleWordItems")))
            marker->DataType = TWdFieldkeepFieldDataType::dtMultipleWordItems;
        else
            marker->DataType = TWdFieldkeepFieldDataType::dtOneWordItems;
        if (const TSFMField* rangeSet = fields.Find(QStringLiteral("rngset"))) {
            for (const QString& item : rangeSet->Contents().split(u' '))
                marker->RangeSet << item.trimmed();
        }
        // The font block is nested in the marker's own block, so its lines are fields of the same
        // record and ReadFont gets that record's fields. The "+fnt" field only shows that such a
        // block is there.
        if (fields.Find(QStringLiteral("+fnt")))
            ReadFont(fields, context + u" \\"_s + marker->Marker, marker->FontInfo, warnings);
    }
}

// The list owns the new marker and the caller gets a plain pointer to fill in. It stays valid
// while the list grows, since only the owning pointers move. Nothing checks for a marker of the
// same name.
TWdFieldkeepMarker* TWdFieldkeepMarkers::Add(const QString& marker) {
    FList.push_back(std::make_unique<TWdFieldkeepMarker>());
    FList.back()->Marker = marker;
    return FList.back().get();
}

// Markers compare without regard to ASCII case; of several definitions for one marker, the first
// in the file is returned, and null when there is none.
TWdFieldkeepMarker* TWdFieldkeepMarkers::GetMarker(const QString& marker) const {
    for (const auto& item : FList) {
        if (SameAscii(item->Marker, marker))
            return item.get();
    }
    return nullptr;
}

void TWdFieldkeepMarkers::WriteToTypFile(QStringList& lines) const {
    for (const auto& item : FList) {
        item->WriteToTypFile(lines);
        lines << QString();
    }
}

// Changes only the markers' references to the language; the language encodings loaded from their
// own files keep their names.
void TWdFieldkeepMarkers::ChangeLanguageName(const QString& oldName, const QString& newName) {
    for (const auto& item : FList) {
        if (SameAscii(item->LanguageName, oldName))
            item->LanguageName = newName;
    }
}

// ---- Language encodings

TWdLanguageEncoding::TWdLanguageEncoding(const QString& filename, TMzErrors& warnings) : FFilename(filename) {
    QByteArray bytes;
    // The object stays usable after a failed read, only without a name, font or characters; the
    // warning has already been added.
    if (!ReadBytes(filename, &bytes, warnings))
        return;
    TMzTextEncoding encoding = TMzTextEncoding::SystemCodePage();
    QStringList lines = DecodeWithMark(bytes, &encoding);
    for (const QString& line : lines) {
        // The flag may stand on any line, so the whole text has to be decoded once before it is
        // known whether that decoding was right.
        if (line.trimmed().compare(u"\\UnicodeLang", Qt::CaseInsensitive) == 0)
            FIsUnicode = true;
    }
    // Without a byte-order mark the file was read in the code page; "\UnicodeLang" says it is UTF-8.
    if (FIsUnicode && !encoding.IsUnicode()) {
        // The bytes are checked before they are decoded again, so that text in a code page is not
        // damaged by a wrong flag. In that case the first decoding is kept and a warning names it.
        if (TMzTextEncoding::IsValidUtf8(bytes))
            lines = DecodeLines(bytes, TMzTextEncoding::Utf8());
        else
            warnings.Add(TMzErrorType::erWarning,
                         Tr("\"%1\" is marked as Unicode but is not UTF-8; it is read as %2.")
                             .arg(NativeName(filename), encoding.Name()));
    }
    ReadLines(lines, warnings);
}

// Works on two forms of the same lines. Case pairs and sort orders need their line groups kept
// apart, so they are read from the joined form; fonts and variables are read from the lines as
// they are.
void TWdLanguageEncoding::ReadLines(const QStringList& lines, TMzErrors& warnings) {
    const QStringList groupedLines = JoinContinuationLines(lines, QStringLiteral(" | "));

    TSFMRecords encodings(QStringLiteral("+LanguageEncoding"), QStringLiteral("-LanguageEncoding"));
    encodings.LoadFromStrings(groupedLines);
    QString defaultSortOrder;
    // Only the first language block of the file is used.
    if (encodings.Count() > 0) {
        FLanguageName = encodings[0]->RecName();
        FCaseAssociations = encodings[0]->Fields().GetFieldValue(QStringLiteral("case"));
        defaultSortOrder = encodings[0]->Fields().GetFieldValue(QStringLiteral("srtDefault"));
    }

    TSFMRecords fonts(QStringLiteral("+fnt"), QStringLiteral("-fnt"));
    fonts.LoadFromStrings(lines);
    if (fonts.Count() > 0)
        ReadFont(fonts[0]->Fields(), NativeName(FFilename), FFontInfo, warnings);

    TSFMRecords variables(QStringLiteral("+var"), QStringLiteral("-var"));
    variables.LoadFromStrings(lines);
    // The variables named "L" and "U" hold the lower-case and upper-case characters; either may be
    // missing.
    if (const TSFMRecord* lower = variables.FindRecord(QStringLiteral("L")))
        FLowerCase = lower->Fields().GetFieldValue(QStringLiteral("chars"));
    if (const TSFMRecord* upper = variables.FindRecord(QStringLiteral("U")))
        FUpperCase = upper->Fields().GetFieldValue(QStringLiteral("chars"));

    // A file can hold several sort orders and only the one named as default is wanted. Without
    // that name, the sort order and the ignored characters stay empty.
    if (defaultSortOrder.isEmpty())
        return;
    TSFMRecords sortOrders(QStringLiteral("+srt"), QStringLiteral("-srt"));
    sortOrders.LoadFromStrings(groupedLines);
    if (const TSFMRecord* sortOrder = sortOrders.FindRecord(defaultSortOrder)) {
        FSortOrder = sortOrder->Fields().GetFieldValue(QStringLiteral("primary"));
        FIgnoreChars = sortOrder->Fields().GetFieldValue(QStringLiteral("ignore"));
    }
}

// Each ".lng" file gives one entry, in order of file name, even if it could not be read.
void TWdLanguageEncodings::Initialise(const QString& folder, TMzErrors& warnings) {
    Clear();
    for (const QString& file : FilesWithSuffix(folder, QStringLiteral("lng")))
        FList.push_back(std::make_unique<TWdLanguageEncoding>(file, warnings));
}

bool TWdLanguageEncodings::IncludesUnicode() const {
    for (const auto& item : FList) {
        if (item->IsUnicode())
            return true;
    }
    return false;
}

// ---- Manager

void TWdDatabaseTypeManager::Clear() {
    // Everything derived from the lines or the folder has to go together with them: the three
    // caches are built only while they are null, so one left standing would answer for the
    // previous file.
    FLines.clear();
    FEncoding = TMzTextEncoding::SystemCodePage();
    FTypFilename.clear();
    FDatabaseFolder.clear();
    FMarkers.reset();
    FGlossLangNames.reset();
    FLangEncodings.reset();
    FWarnings.Clear();
}

// Also records in FEncoding how the file was decoded, which SaveWithChanges needs to write it back
// the same way. On failure the old lines are left alone.
bool TWdDatabaseTypeManager::LoadTypFile(const QString& path) {
    QByteArray bytes;
    if (!ReadBytes(path, &bytes, FWarnings))
        return false;
    FLines = DecodeWithMark(bytes, &FEncoding);
    return true;
}

// Loads a file by its name without checking that it starts as a database type file. A file that is
// not found gives false with no warning; one that cannot be read adds a warning, which is kept.
bool TWdDatabaseTypeManager::Initialise(const QString& typFileName) {
    Clear();
    const QString path = FindFileIgnoringCase(typFileName);
    if (path.isEmpty() || !LoadTypFile(path)) {
        FLines.clear();
        return false;
    }
    FTypFilename = path;
    FDatabaseFolder = QFileInfo(path).absolutePath();
    return true;
}

// Looks through the folder's ".typ" files in order of name and stops at the first whose type name
// matches without regard to ASCII case. The folder is remembered even if none does, so its
// language encodings can still be asked for.
bool TWdDatabaseTypeManager::Initialise(const QString& folder, const QString& databaseTypeName) {
    Clear();
    FDatabaseFolder = folder;
    const QString typeStart = QStringLiteral("\\+DatabaseType");
    for (const QString& path : FilesWithSuffix(folder, QStringLiteral("typ"))) {
        if (LoadTypFile(path) && !FLines.isEmpty() && FLines.first().startsWith(typeStart)) {
            // For a first line "\+DatabaseType Word List" this leaves "Word List".
            const QString typeName = QString(FLines.first()).remove(typeStart).trimmed();
            if (SameAscii(typeName, databaseTypeName)) {
                FTypFilename = path;
                return true;
            }
        }
        // A rejected file must leave nothing behind, since lines that stay in FLines would be
        // taken for the loaded type.
        FLines.clear();
        FEncoding = TMzTextEncoding::SystemCodePage();
    }
    return false;
}

// The first matching line counts: "\mkrRecord lx" gives "lx". The result is empty when there is no
// such line.
QString TWdDatabaseTypeManager::RecordMarker() const {
    const QString recordLine = QStringLiteral("\\mkrRecord");
    for (const QString& line : FLines) {
        if (line.startsWith(recordLine))
            return line.mid(recordLine.size()).trimmed();
    }
    return {};
}

// Parses the definitions at the first call and returns the same object afterwards, so changes made
// through the pointer are what LinesWithChanges writes. The result is null while no lines are
// loaded, and the pointer must not be kept beyond the next Initialise or Clear.
TWdFieldkeepMarkers* TWdDatabaseTypeManager::Markers() {
    if (FLines.isEmpty())
        return nullptr;
    if (!FMarkers) {
        FMarkers = std::make_unique<TWdFieldkeepMarkers>();
        FMarkers->LoadFromLines(FLines, NativeName(FTypFilename), FWarnings);
    }
    return FMarkers.get();
}

// An empty result can mean that nothing is loaded, that the marker is unknown or that it names no
// language.
QString TWdDatabaseTypeManager::GetMarkerLanguageName(const QString& marker) {
    const TWdFieldkeepMarkers* markers = Markers();
    const TWdFieldkeepMarker* definition = markers ? markers->GetMarker(marker) : nullptr;
    return definition ? definition->LanguageName : QString();
}

// The marker's own font comes first and the font of its language second. When neither can be found
// the result is false and fontInfo is left as it was.
bool TWdDatabaseTypeManager::GetMarkerFontInfo(const QString& marker, TMzFontStyleInfo& fontInfo) {
    const TWdFieldkeepMarkers* markers = Markers();
    const TWdFieldkeepMarker* definition = markers ? markers->GetMarker(marker) : nullptr;
    if (!definition)
        return false;
    if (definition->HasFontInfo()) {
        fontInfo.Assign(definition->FontInfo);
        return true;
    }
    const TWdLanguageEncoding* encoding = GetLanguageEncoding(definition->LanguageName);
    if (!encoding)
        return false;
    const TMzFontStyleInfo& font = encoding->FontInfo();
    // Only the listed attributes are taken from the language's font, whereas a marker's own font
    // is assigned as a whole.
    fontInfo.SetAttributes(font.FontName(), font.Size(), font.Style(), font.Color());
    fontInfo.SetCharset(font.Charset());
    return true;
}

QString TWdDatabaseTypeManager::GetNextMarker(const QString& marker) {
    const TWdFieldkeepMarkers* markers = Markers();
    const TWdFieldkeepMarker* definition = markers ? markers->GetMarker(marker) : nullptr;
    return definition ? definition->NextMarker : QString();
}

// Collects the languages of markers whose name begins with "gloss" in any case, leaving out the
// language of the record marker. Two such markers in one language list it twice. The list is built
// once, from the markers as they are at the first call.
const QStringList& TWdDatabaseTypeManager::GlossLangNames() {
    if (!FGlossLangNames) {
        FGlossLangNames = std::make_unique<QStringList>();
        if (const TWdFieldkeepMarkers* markers = Markers()) {
            const QString recordLanguage = GetMarkerLanguageName(RecordMarker());
            for (int i = 0; i < markers->Count(); ++i) {
                const TWdFieldkeepMarker* marker = markers->Items(i);
                if (marker->Name.toLower().startsWith(u"gloss") && !marker->LanguageName.isEmpty() &&
                    marker->LanguageName != recordLanguage)
                    *FGlossLangNames << marker->LanguageName;
            }
        }
    }
    return *FGlossLangNames;
}

// The first call reads every ".lng" file in the folder, and its warnings join those of the type
// file.
TWdLanguageEncodings& TWdDatabaseTypeManager::LangEncodings() {
    if (!FLangEncodings) {
        FLangEncodings = std::make_unique<TWdLanguageEncodings>();
        FLangEncodings->Initialise(FDatabaseFolder, FWarnings);
    }
    return *FLangEncodings;
}

// Returns the first encoding with that name, or null; the manager keeps ownership, so the pointer
// ends with the next Clear.
TWdLanguageEncoding* TWdDatabaseTypeManager::GetLanguageEncoding(const QString& languageName) {
    TWdLanguageEncodings& encodings = LangEncodings();
    for (int i = 0; i < encodings.Count(); ++i) {
        if (SameAscii(encodings[i]->LanguageName(), languageName))
            return encodings[i];
    }
    return nullptr;
}

TWdLanguageEncoding* TWdDatabaseTypeManager::GetMarkerLanguageEncoding(const QString& marker) {
    const QString language = GetMarkerLanguageName(marker);
    // A marker without a language is answered here, so that no encoding is looked up under an
    // empty name.
    return language.isEmpty() ? nullptr : GetLanguageEncoding(language);
}

// Builds the lines of a new record: the record marker first, then the "fld" fields of the first
// template block.
bool TWdDatabaseTypeManager::GetTemplate(QStringList& lines) const {
    lines.clear();
    lines << u'\\' + RecordMarker() + u' ';
    TSFMRecords templates(QStringLiteral("+template"), QStringLiteral("-template"));
    templates.LoadFromStrings(FLines);
    if (templates.Count() > 0) {
        const TSFMFields& fields = templates[0]->Fields();
        for (int i = 0; i < fields.Count(); ++i) {
            if (!SameAscii(fields[i]->Marker(), QStringLiteral("fld")))
                continue;
            QString contents = fields[i]->Contents();
            int emptyLines = 0;
            // This looks for a backslash and the letter n as two characters, not for a line break.
            // Each pair at the end stands for one empty line after the field: "\ge\n\n" gives
            // "\ge" and two empty lines.
            while (contents.endsWith(u"\\n")) {
                contents.chop(2);
                ++emptyLines;
            }
            lines << contents;
            for (int j = 0; j < emptyLines; ++j)
                lines << QString();
        }
    }
    // The record marker line is always there, so only a second line shows that the template added
    // something.
    return lines.size() > 1;
}

QStringList TWdDatabaseTypeManager::LinesWithChanges() {
    // Without any definition block the definitions go where the marker set closes, else at the end.
    const auto firstFrom = [this](qsizetype from, const QString& prefix) {
        for (qsizetype i = from; i < FLines.size(); ++i) {
            if (FLines[i].startsWith(prefix))
                return i;
        }
        return qsizetype(-1);
    };
    const QString setEnd = QStringLiteral("\\-mkrset");
    // The space at the end of the prefix matters: without it "\+mkrset", which opens the whole
    // set, would match too.
    qsizetype first = firstFrom(0, QStringLiteral("\\+mkr "));
    if (first < 0)
        first = firstFrom(0, setEnd);
    if (first < 0)
        first = FLines.size();
    // The search starts at first, so the closing line found cannot lie before the place of
    // insertion. The old definitions between the two are dropped, because the current ones replace
    // them.
    qsizetype rest = firstFrom(first, setEnd);
    if (rest < 0)
        rest = first;

    QStringList lines = FLines.mid(0, first);
    if (const TWdFieldkeepMarkers* markers = Markers())
        markers->WriteToTypFile(lines);
    lines << FLines.mid(rest);
    return lines;
}

// Uses the encoding found on loading, so saving does not change how the text is stored. The error
// pointer is optional for the check made here.
bool TWdDatabaseTypeManager::SaveWithChanges(QString* error) {
    if (!IsInitialised()) {
        if (error)
            *error = Tr("No database type file is loaded.");
        return false;
    }
    return SaveLinesAtomically(FTypFilename + u".tmp"_s, LinesWithChanges(), FEncoding, error);
}
