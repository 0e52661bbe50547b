#include "core/dictMarkersU.h"
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "document/dictFirstTimeGlossU.h"
#include "document/dictFirstTimeMarkersU.h"
#include "files/dictDatabaseTypeU.h"
#include "platform/platServicesU.h"
#include "text/dictIsoLanguageCodesU.h"
#include "text/dictWritingSystemU.h"
#include "text/dictWritingSystemsU.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

namespace {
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
    return fromType.isEmpty() ? dict.FindFirstMarker() : fromType;
}

/// The code table is the same for every lexicon of a run; reading it once saves every later load the time.
const TWdIsoLanguageCodes& DefaultIsoCodes() {
    static const std::unique_ptr<TWdIsoLanguageCodes> codes = [] {
        auto table = std::make_unique<TWdIsoLanguageCodes>();
        table->Load(TWdLanguageCodeSources::Defaults());
        return table;
    }();
    return *codes;
}
} // namespace

bool TWdDictionary::ApplyFirstTimeConfiguration(const QString& languageName, const QString& recordMarker,
                                                QString* error) {
    const TPlServicesInUse services(Services());
    if (!MayWriteLexiconFiles(error))
        return false;
    PrepareForFirstTimeConfig();
    if (FErrors.HasFatalError()) {
        if (error)
            *error = FErrors.Text().split(QStringLiteral("\r\n")).join(QLatin1Char(' '));
        return false;
    }
    if (!HasFieldLines()) {
        if (error)
            *error = QStringLiteral("not a lexicon database (no marker lines)");
        return false;
    }
    if (!FSettings->IsUtf8() && FDbTypeManager->IncludesUnicode()) {
        FSettings->SetIsUtf8(true);
        ConvertFileStringsFromUTF8();
    }
    const TWdIsoLanguageCodes& isoCodes = DefaultIsoCodes();
    const QString marker = ChooseRecordMarker(*this, recordMarker);
    NameMainLanguage(*this, languageName, isoCodes);
    AddFirstTimeGlossLanguages(*this, isoCodes, marker);
    InitialiseMarkers();
    if (!marker.isEmpty())
        FSettings->FieldMarkers().ChangeMarkerSfmCode(TWdMarkerType::sfmLexeme, marker);
    if (IsSfm())
        MapFirstTimeMarkers(*this, marker);
    InitialiseFonts();
    LoadDefaultCaseAndSortOrders(true);
    ReadForLabels();
    ReadForCategories();
    // The field-data program's files are read as they are needed; a bad value in them is the user's to
    // mend, never a reason to refuse the lexicon.
    FErrors.Add(FDbTypeManager->Warnings());
    return true;
}
