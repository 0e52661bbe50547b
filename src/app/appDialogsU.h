#pragma once

#include <QString>
#include <QStringList>

class QWidget;
struct TAppLexiconProperties;
struct TAppNewLexicon;

/// "Choose Main Language": the index of the chosen label, or -1 when the dialog was cancelled.
int ChooseMainLanguageDialog(QWidget* parent, const QStringList& labels, int current);
void ShowPropertiesDialog(QWidget* parent, const TAppLexiconProperties& properties);
void ShowAboutDialog(QWidget* parent);

/// What the first-time configuration asks of a database without configuration file.
struct TAppFirstTimeAnswers {
    QString LanguageName;
    QString RecordMarker;
};
/// The first-time configuration: false when the user cancelled. `answers` comes in with the defaults.
bool FirstTimeConfigurationDialog(QWidget* parent, const QString& fileName, TAppFirstTimeAnswers& answers);
/// "Create New Lexicon": false when the user cancelled. `lexicon` comes in with the defaults.
bool CreateNewLexiconDialog(QWidget* parent, TAppNewLexicon& lexicon);
