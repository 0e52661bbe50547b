#include "core/dictMarkersU.h"
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "files/dictDatabaseTypeU.h"
#include "platform/platDataFolderU.h"
#include "platform/platServicesU.h"
#include "style/classStylesU.h"
#include "style/dictFormatU.h"
#include "style/dictFormatsU.h"
#include "text/dictWritingSystemU.h"
#include "text/dictWritingSystemsU.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kShellHeader = QStringLiteral("\\_sh v3.0");
/// The font every new main writing system starts with; only a distinctive font replaces it.
const QString kBuiltInMainFont = QStringLiteral("Lucida Sans Unicode");

/// The first line of a file without loading the rest; a UTF-8 byte-order mark is dropped.
QString ReadFirstLine(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QByteArray line = file.readLine(4096);
    if (line.startsWith("\xEF\xBB\xBF"))
        line.remove(0, 3);
    return QString::fromLatin1(line).trimmed();
}

/// "\_sh v3.0  400  QRV" names the type "QRV": the text after the version and the number.
QString DatabaseTypeNameFromHeader(const QString& firstLine) {
    if (!firstLine.contains(kShellHeader))
        return QString();
    const QString rest = firstLine.mid(kShellHeader.size()).trimmed();
    const qsizetype space = rest.indexOf(QLatin1Char(' '));
    return space < 0 ? QString() : rest.mid(space + 1).trimmed();
}

/// The marker of the field type in `ws`, or in any language when no writing system is given.
QString MarkerCode(const TWdMarkers& markers, TWdMarkerType type, const TWdWritingSystem* ws) {
    return ws ? markers.GetSfmCodeFromMarkerType(type, ws) : markers.GetSfmCodeFromMarkerType(type);
}

void LoadCaseAndSortOrder(TWdWritingSystem& ws, const TWdLanguageEncoding& encoding) {
    // An encoding without case lists leaves the lists a preset language already has.
    if (!encoding.LowerCase().isEmpty() || !encoding.UpperCase().isEmpty() ||
        !encoding.CaseAssociations().isEmpty())
        ws.CaseInfo().Load(encoding.LowerCase(), encoding.UpperCase(), encoding.CaseAssociations());
    if (!encoding.SortOrder().isEmpty()) {
        ws.Sorting().SetSortingStyle(TMzWritingSystemSortingStyle::ssCustomSimple);
        ws.Sorting().LoadSortOrder(encoding.SortOrder());
    }
    if (!encoding.IgnoreChars().isEmpty())
        ws.Sorting().LoadIgnoreChars(encoding.IgnoreChars());
}

QString ConverterBaseDir() {
    return PlDataFolder();
}
} // namespace

void TWdDictionary::PrepareForFirstTimeConfig() {
    const TPlServicesInUse services(Services());
    if (FFileStrings.IsEmpty()) {
        // Without a configuration nothing says how the file is encoded: well-formed UTF-8 is taken as such.
        if (!FSettings->IsUtf8())
            FDetectingUtf8 = FFirstTimeDefaults.DetectUtf8;
        LoadFileStrings();
        FDetectingUtf8 = false;
    }
    ReadDatabaseType();
}

void TWdDictionary::ReadDatabaseType() {
    if (FDbTypeManager->IsInitialised())
        return;
    QString typFile = FSettings->DbTypeFilename();
    if (!typFile.isEmpty() && QFileInfo(typFile).isRelative() && !DatabaseFileName().isEmpty())
        typFile = QDir(DatabasePath()).filePath(typFile);
    if (!typFile.isEmpty() && QFileInfo::exists(typFile)) {
        FDbTypeManager->Initialise(typFile);
        return;
    }
    if (DatabaseFileName().isEmpty())
        return;
    const QString firstLine =
        FFileStrings.IsEmpty() ? ReadFirstLine(DatabaseFileName()) : FFileStrings.Line(0);
    // Called even without a type name: the folder is still where the language encodings are found.
    FDbTypeManager->Initialise(DatabasePath(), DatabaseTypeNameFromHeader(firstLine));
}

void TWdDictionary::InitialiseMarkers() {
    if (!IsSfm())
        return;
    TWdMarkers& markers = FSettings->FieldMarkers();
    markers.AddDefaultMarkers(FSettings->GetLanguage(), FSettings->WritingSystems());
    const QString recordMarker = FDbTypeManager->RecordMarker();
    if (!recordMarker.isEmpty())
        markers.ChangeMarkerSfmCode(TWdMarkerType::sfmLexeme, recordMarker);
}

bool TWdDictionary::IsCommonFontName(const QString& fontName) {
    static const QStringList common = {QStringLiteral("Times New Roman"), QStringLiteral("Arial"),
                                       QStringLiteral("MS Sans Serif"),   QStringLiteral("Courier New"),
                                       QStringLiteral("Georgia"),         QStringLiteral("Verdana"),
                                       QStringLiteral("Tahoma")};
    return common.contains(fontName.trimmed(), Qt::CaseInsensitive);
}

QString TWdDictionary::GetTrunkettFontName(int markerType, const TWdWritingSystem* writingSystem) {
    const QString code =
        MarkerCode(FSettings->FieldMarkers(), static_cast<TWdMarkerType>(markerType), writingSystem);
    if (code.isEmpty())
        return QString();
    TMzFontStyleInfo font;
    if (!FDbTypeManager->GetMarkerFontInfo(code, font))
        return QString();
    const QString name = font.FontName().trimmed();
    return IsCommonFontName(name) ? QString() : name;
}

void TWdDictionary::InitialiseFonts() {
    TWdFormats& formats = FSettings->Formats();
    TWdWritingSystems& writingSystems = FSettings->WritingSystems();
    const QStringList* locales = &writingSystems.Locales();
    for (int i = 0; i < writingSystems.Count(); ++i) {
        TWdWritingSystem* ws = writingSystems[i];
        const bool isGloss = ws->GetIsGlossLanguage();
        const QString font =
            GetTrunkettFontName(int(isGloss ? TWdMarkerType::sfmGloss : TWdMarkerType::sfmLexeme), ws);
        if (!formats.HasLanguage(ws)) {
            if (!font.isEmpty())
                ws->SetDefaultFontName(font);
            formats.InitialiseWithLangSpecificFields(ws, locales);
        } else if (!font.isEmpty() && ws->LanguageType() == TWdWritingSystemType::ltLexiconMain &&
                   IsFirstTimeConfig() && ws->GetDefaultFontName() == kBuiltInMainFont) {
            // The main writing system is born with formats in the built-in font, so at first
            // configuration the field-data program's distinctive font replaces that font.
            formats.ChangeDefaultFontName(ws, font);
        }
    }
    if (!formats.HasFormat(TWdFormatType::ftPhoneticForm))
        formats.InitialiseWithOtherFields(locales);
}

void TWdDictionary::LoadDefaultCaseAndSortOrders(bool firstTime) {
    TWdWritingSystems& writingSystems = FSettings->WritingSystems();
    const TWdMarkers& markers = FSettings->FieldMarkers();
    const TPlTextConverter* converter = Platform().TextConverter;
    const QString baseDir = ConverterBaseDir();
    for (int i = 0; i < writingSystems.Count(); ++i) {
        TWdWritingSystem* ws = writingSystems[i];
        if (firstTime) {
            QString code;
            if (ws->LanguageType() == TWdWritingSystemType::ltLexiconMain) {
                code = markers.GetSfmCodeFromMarkerType(TWdMarkerType::sfmLexeme, ws);
                if (code.isEmpty())
                    code = markers.GetSfmCodeFromMarkerType(TWdMarkerType::sfmLexeme);
            } else {
                code = markers.GetSfmCodeFromMarkerType(TWdMarkerType::sfmGloss, ws);
                if (code.isEmpty())
                    code = markers.GetSfmCodeFromMarkerType(TWdMarkerType::sfmExampleGloss, ws);
            }
            const TWdLanguageEncoding* encoding =
                code.isEmpty() ? nullptr : FDbTypeManager->GetMarkerLanguageEncoding(code);
            if (encoding) {
                LoadCaseAndSortOrder(*ws, *encoding);
                if (ws->NeedsUnicodeConvert())
                    ws->ConvertCaseAndSortOrder(converter, baseDir);
            }
        } else if (ws->NeedsUnicodeConvert()) {
            // Only a language that has just become legacy-encoded: its former self (the copy the
            // configuration started from) did not need converting yet.
            const TWdWritingSystem* before = ws->AssignLink();
            if (before && !before->NeedsUnicodeConvert())
                ws->ConvertCaseAndSortOrder(converter, baseDir);
        }
        ws->LoadDefaultCaseAndSortOrderIfBlank();
    }
}
