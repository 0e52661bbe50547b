#include "cliInitU.h"

#include "cliLoadU.h"
#include "core/dictDictionaryU.h"
#include "core/dictFirstTimeGlossU.h"
#include "core/dictMarkersU.h"
#include "files/dictDatabaseTypeU.h"
#include "files/dictSettingsU.h"
#include "files/dictSfmLineU.h"
#include "text/classTextEncodingU.h"
#include "text/dictIsoLanguageCodesU.h"
#include "text/dictWritingSystemU.h"
#include "text/dictWritingSystemsU.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString kRecordMarker = QStringLiteral("record-marker");
const QString kLanguage = QStringLiteral("language");

/// The marker of the first field line, header markers such as "\_sh" aside: what starts the records when
/// nothing else says so (the same rule that reads an unconfigured lexicon).
QString FirstFieldMarker(const TWdDictionary& dict) {
    const TWdFileLines& lines = dict.FileStrings();
    for (int i = 0; i < lines.Count(); ++i) {
        QStringView marker;
        QStringView contents;
        if (SfmLine::SplitField(lines.At(i), &marker, &contents) && !marker.isEmpty() &&
            !marker.startsWith(u'_'))
            return marker.toString();
    }
    return QString();
}

/// The database's file name, or its folder's when the file name says nothing ("db.sfm", "lexicon.db"),
/// with a capital first letter.
QString NameFromFileName(const QString& databaseFileName) {
    static const QStringList generic = {QStringLiteral("db"),         QStringLiteral("dict"),
                                        QStringLiteral("dictionary"), QStringLiteral("lex"),
                                        QStringLiteral("lexicon"),    QStringLiteral("database")};
    const QFileInfo info(databaseFileName);
    QString name = info.completeBaseName();
    if (generic.contains(name, Qt::CaseInsensitive) && !info.absoluteDir().dirName().isEmpty())
        name = info.absoluteDir().dirName();
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name;
}

/// The main language takes the name given, else the language of the record marker in the database type,
/// else the database file's name, and the ISO code of that name when the code table knows it.
void NameMainLanguage(TWdDictionary& dict, const QString& given, const TWdIsoLanguageCodes& isoCodes) {
    TWdWritingSystem* main = dict.Settings().GetLanguage();
    QString name = given.trimmed();
    if (name.isEmpty())
        name = dict.DbTypeManager().GetMarkerLanguageName(dict.DbTypeManager().RecordMarker());
    if (name.isEmpty())
        name = NameFromFileName(dict.DatabaseFileName());
    const QString oldName = main->GetOutputName();
    main->DisplayNames().Add(QStringLiteral("en"), name);
    const QString code = isoCodes.GetCodeFromLanguageName(name);
    if (!code.isEmpty())
        main->SetCode(code);
    dict.Settings().FieldMarkers().ChangeVernacularLanguageName(oldName, main->GetOutputName());
    dict.Settings().SetUseLangNameAsTabTitle(true);
}

QString ChooseRecordMarker(TWdDictionary& dict, const QString& given) {
    if (!given.isEmpty())
        return given;
    const QString fromType = dict.DbTypeManager().RecordMarker();
    return fromType.isEmpty() ? FirstFieldMarker(dict) : fromType;
}

/// Everything the first-time configuration sets up before its pages are shown, then the configuration.
bool Configure(TWdDictionary& dict, const QCommandLineParser& parser, QString* error) {
    dict.PrepareForFirstTimeConfig();
    if (dict.Errors().HasFatalError()) {
        *error = dict.Errors().Text().split(QStringLiteral("\r\n")).join(QLatin1Char(' '));
        return false;
    }
    if (!dict.HasFieldLines()) {
        *error = QStringLiteral("not a lexicon database (no marker lines)");
        return false;
    }
    if (!dict.Settings().IsUtf8() && dict.DbTypeManager().IncludesUnicode()) {
        dict.Settings().SetIsUtf8(true);
        dict.ConvertFileStringsFromUTF8();
    }
    TWdIsoLanguageCodes isoCodes;
    isoCodes.Load(TWdLanguageCodeSources::Defaults());
    NameMainLanguage(dict, parser.value(kLanguage), isoCodes);
    AddFirstTimeGlossLanguages(dict, isoCodes);
    dict.InitialiseMarkers();
    const QString recordMarker = ChooseRecordMarker(dict, parser.value(kRecordMarker));
    if (!recordMarker.isEmpty())
        dict.Settings().FieldMarkers().ChangeMarkerSfmCode(TWdMarkerType::sfmLexeme, recordMarker);
    dict.InitialiseFonts();
    dict.LoadDefaultCaseAndSortOrders(true);
    dict.ReadForLabels();
    dict.ReadForCategories();
    return dict.WriteConfigFile(QString(), false, error);
}
} // namespace

int RunInitCommand(const QStringList& arguments) {
    QCommandLineParser parser;
    AddLoadOptions(parser);
    parser.addOption({QStringLiteral("utf8"), QStringLiteral("The database is UTF-8 (default: detected).")});
    parser.addOption({QStringLiteral("force"), QStringLiteral("Replace an existing configuration file.")});
    parser.addOption(
        {kLanguage,
         QStringLiteral("Name of the lexicon language (default: from the database type, else the "
                        "file name)."),
         QStringLiteral("NAME")});
    parser.addPositionalArgument(QStringLiteral("DB"), QStringLiteral("The lexicon database."));
    if (const int code = ParseCommand(
            parser, arguments, QStringLiteral("Write the configuration of a lexicon that has none."), 1);
        code >= 0)
        return code;
    const QFileInfo info(parser.positionalArguments().at(0));
    const QString shown = QDir::toNativeSeparators(info.filePath());
    if (!info.isFile()) {
        PrintError(shown + QStringLiteral(": no such file"));
        return 1;
    }
    if (parser.isSet(QStringLiteral("codepage"))) {
        const QString codePage = parser.value(QStringLiteral("codepage"));
        if (!TMzTextEncoding::IsKnownCodePage(codePage)) {
            PrintError(QStringLiteral("unknown code page: ") + codePage);
            return 2;
        }
        TMzTextEncoding::SetSystemCodePageName(codePage);
    }
    TWdDictionary dict;
    dict.SetDatabaseFileName(info.absoluteFilePath());
    if (dict.IsKovaFilename()) {
        PrintError(shown + QStringLiteral(": Kova lexicons are configured when they are opened"));
        return 1;
    }
    if (dict.ConfigFileExists() && !parser.isSet(QStringLiteral("force"))) {
        PrintError(shown + QStringLiteral(": has a configuration file already (use --force to replace it)"));
        return 1;
    }
    dict.Settings().SetIsUtf8(parser.isSet(QStringLiteral("utf8")));
    QString error;
    if (!Configure(dict, parser, &error)) {
        PrintError(shown + QStringLiteral(": ") +
                   (error.isEmpty() ? QStringLiteral("could not be configured") : error));
        return 1;
    }
    PrintLine(QDir::toNativeSeparators(dict.BuildConfigFileName(dict.DatabaseFileName())));
    return 0;
}
