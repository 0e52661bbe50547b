/*
 * Holds the work behind the main-language, Properties and Create New Lexicon dialogs, without any
 * widgets. For the main language, one function says whether to ask, one lists the choices and one
 * applies the answer. Creating a lexicon checks the request first, then sets up the dictionary in
 * memory and writes the database before the configuration. The functions that write return false
 * on failure and pass the reason back through `error`.
 */
#include "appLexiconRulesU.h"

#include "core/dictRecordsU.h"
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "text/dictWritingSystemU.h"
#include "text/dictWritingSystemsU.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

using namespace Qt::StringLiterals;

TAppLanguageChoices MainLanguageChoices(const TWdLexiconConfig& settings) {
    TAppLanguageChoices choices;
    const TWdWritingSystems& languages = settings.WritingSystems();
    const TWdWritingSystemTypes lexicon{TWdWritingSystemType::ltLexiconMain,
                                        TWdWritingSystemType::ltLexiconAlternative};
    for (int i = 0; i < languages.CountByType(lexicon); ++i) {
        TWdWritingSystem* language = languages.GetByType(lexicon, i);
        const QString code = language->GetCode();
        // The size before the push is the position this language is about to get. Current stays 0
        // if the main language never turns up in the list.
        if (language == settings.GetLanguage())
            choices.Current = int(choices.Languages.size());
        choices.Languages.push_back(language);
        // A language named "Name" with code "en" is labelled "Name  [en]"; without a code it is
        // just "Name".
        choices.Labels << language->GetOutputName() + (code.isEmpty() ? QString() : u"  ["_s + code + u']');
    }
    return choices;
}

bool NeedsMainLanguageChoice(const TWdDictionary& dictionary, bool hadConfiguration) {
    return !hadConfiguration && dictionary.IsKova() && dictionary.Errors().IsEmpty() &&
           dictionary.Settings().WritingSystems().AlternativeLanguageCount() > 0;
}

bool ApplyMainLanguageChoice(TWdDictionary& dictionary, TWdWritingSystem* chosen, bool* changed,
                             QString* error) {
    *changed = false;
    // No choice, or the present main language, counts as success without rewriting the
    // configuration.
    if (!chosen || chosen == dictionary.Settings().GetLanguage())
        return true;
    dictionary.Settings().WritingSystems().UseAsMainLexiconLanguage(chosen);
    *changed = true;
    // `changed` is true even if this write fails, because the settings in memory have been altered
    // by then.
    return dictionary.WriteConfigFile(QString(), false, error);
}

TAppLexiconProperties LexiconProperties(const TWdDictionary& dictionary) {
    TAppLexiconProperties properties;
    const QFileInfo file(dictionary.DatabaseFileName());
    const QLocale locale;
    // An invalid time, such as that of a file that does not exist, becomes an empty text.
    const auto when = [&locale](const QDateTime& time) {
        return time.isValid() ? locale.toString(time, u"dd MMMM yyyy, hh:mm"_s) : QString();
    };
    if (const TWdWritingSystem* language = dictionary.Settings().GetLanguage())
        properties.LanguageName = language->DisplayNames().GetDisplayName(u"en"_s);
    properties.FileName = file.fileName();
    properties.Folder = QDir::toNativeSeparators(file.absolutePath());
    // Not every file system records when a file was born; the time of the last metadata change
    // then stands in for it.
    properties.Created = when(file.birthTime().isValid() ? file.birthTime() : file.metadataChangeTime());
    properties.Modified = when(file.lastModified());
    properties.Size = locale.formattedDataSize(file.size());
    properties.Records = locale.toString(qlonglong(dictionary.Records().Count()));
    return properties;
}

namespace {
// Returns false so that a caller can report and leave in one statement; `error` may be null.
bool Fail(QString* error, const QString& text) {
    if (error)
        *error = text;
    return false;
}

void DescribeLanguages(TWdLexiconConfig& settings, const TAppNewLexicon& lexicon) {
    TWdWritingSystem* main = settings.GetLanguage();
    main->DisplayNames().Add(u"en"_s, lexicon.LanguageName.trimmed());
    main->SetCode(lexicon.LanguageCode.trimmed());
    // An alphabet that is already there is kept; a to z is only the fallback.
    if (main->Alphabet().isEmpty())
        main->LoadAlphabet(u"a b c d e f g h i j k l m n o p q r s t u v w x y z"_s);
    // A gloss language that the settings already have is not added a second time, and its code and
    // index flag stay as they are.
    if (!lexicon.GlossLanguage.isEmpty() && !settings.WritingSystems().HasLanguage(lexicon.GlossLanguage)) {
        TWdWritingSystem* gloss = settings.AddGlossLanguage(lexicon.GlossLanguage);
        gloss->SetCode(lexicon.GlossCode);
        gloss->SetIsIndexed(true);
    }
    // Everything a new lexicon holds is typed here, in any script.
    settings.SetIsUtf8(true);
}
} // namespace

bool CreateNewLexicon(TWdDictionary& dictionary, const TAppNewLexicon& lexicon, QString* error) {
    // Every check down to the folder comes before Clear(), so a refused request leaves the
    // dictionary's present contents alone.
    if (lexicon.LanguageName.trimmed().isEmpty())
        return Fail(error, u"The lexicon needs the name of its language."_s);
    const QFileInfo file(lexicon.FileName);
    if (lexicon.FileName.isEmpty() || file.fileName().isEmpty())
        return Fail(error, u"The lexicon needs a file name."_s);
    if (file.exists())
        return Fail(error, u"%1 exists already; choose another name."_s.arg(
                               QDir::toNativeSeparators(file.filePath())));
    if (!QDir().mkpath(file.absolutePath()))
        return Fail(error, u"The folder %1 could not be created."_s.arg(
                               QDir::toNativeSeparators(file.absolutePath())));
    dictionary.Clear();
    // The flag covers the setup and both writes, and is dropped below whether or not they succeed.
    dictionary.SetIsCreateNew(true);
    dictionary.SetDatabaseFileName(file.absoluteFilePath());
    DescribeLanguages(dictionary.Settings(), lexicon);
    dictionary.InitialiseMarkers();
    QString reason;
    bool written = dictionary.WriteNewLexicon(&reason);
    if (written) {
        written = dictionary.WriteConfigFile(QString(), false, &reason);
        // The file was absent when this call began, so this takes away only what the first write
        // made. Left in place, it would make a second try stop at the "exists already" check.
        if (!written)
            QFile::remove(file.absoluteFilePath());
    }
    dictionary.SetIsCreateNew(false);
    if (!written) {
        // A lexicon that did not reach the disk whole is not left in memory either.
        dictionary.Clear();
        return Fail(error, reason.isEmpty() ? u"The lexicon could not be written."_s : reason);
    }
    return true;
}

QString CreatedMessage(const QString& languageName) {
    return u"The '%1' lexicon database has been created successfully."_s.arg(languageName) + u'\n' +
           u"It is now ready for you to add records to it."_s + u"\n\n"_s +
           u"If you need to change the configuration, select 'Tools' > 'Configure' from the main menu."_s;
}
