#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class TWdDictionary;
class TWdLexiconConfig;
class TWdWritingSystem;

/// The writing systems a Kova lexicon could be shown by, main one first, each with the label the
/// choose-main-language dialog gives it: its output name and, when it has a code, "  [code]".
struct TAppLanguageChoices {
    std::vector<TWdWritingSystem*> Languages;
    QStringList Labels;
    int Current = 0;
};
TAppLanguageChoices MainLanguageChoices(const TWdLexiconConfig& settings);
/// A Kova lexicon opened for the first time, read without errors, that has more than one lexicon
/// language: the user is asked which one is the main one.
bool NeedsMainLanguageChoice(const TWdDictionary& dictionary, bool hadConfiguration);
/// Makes the chosen writing system the main one and writes the configuration; false, with `error`, when
/// it could not be written. Nothing happens (true) when the choice is the main one already.
bool ApplyMainLanguageChoice(TWdDictionary& dictionary, TWdWritingSystem* chosen, bool* changed,
                             QString* error);

/// What the Properties dialog shows of the open lexicon.
struct TAppLexiconProperties {
    QString LanguageName;
    QString FileName;
    QString Folder;
    QString Created;
    QString Modified;
    QString Size;
    QString Records;
};
TAppLexiconProperties LexiconProperties(const TWdDictionary& dictionary);

/// What the Create New Lexicon dialog asks for.
struct TAppNewLexicon {
    QString LanguageName;
    QString LanguageCode;
    /// The database to create; its folder is created when missing.
    QString FileName;
    QString GlossLanguage = QStringLiteral("English");
    QString GlossCode = QStringLiteral("en");
};
/// Creates the database and its configuration; every write is checked. False, with `error`, when any
/// step failed; a database file that exists already is never replaced.
bool CreateNewLexicon(TWdDictionary& dictionary, const TAppNewLexicon& lexicon, QString* error);
/// The message that tells the user the lexicon was created.
QString CreatedMessage(const QString& languageName);
