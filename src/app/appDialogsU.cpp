/*
 * Builds the program's modal dialogs in code and turns the user's input into plain values. Each
 * dialog lives on the stack of its function, which blocks in exec() until the user closes it, and
 * the child widgets are deleted with it. The two dialogs that fill a structure read their defaults
 * from it and write back only after acceptance, so cancelling leaves the caller's data as it was.
 * Wrapped and Buttons give them a common look and the same way of closing.
 */
#include "appDialogsU.h"

#include "appLexiconRulesU.h"
#include "appLogoU.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// The parent owns the label, so callers need not keep or delete it.
QLabel* Wrapped(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// Ties the buttons to the result of exec(): OK yields Accepted and Cancel yields Rejected.
// Renaming a button later does not alter this, because its role stays the same.
QDialogButtonBox* Buttons(QDialog& dialog, QDialogButtonBox::StandardButtons buttons) {
    auto* box = new QDialogButtonBox(buttons, &dialog);
    QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return box;
}
} // namespace

int ChooseMainLanguageDialog(QWidget* parent, const QStringList& labels, int current) {
    QDialog dialog(parent);
    dialog.setWindowTitle(u"Choose Main Language"_s);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(Wrapped(u"Glossmere has found more than one lexicon language. "_s +
                                  u"Please select the one you consider to be the main language."_s,
                              &dialog));
    // Only maps buttons to numbers; the dialog owns the buttons themselves.
    QButtonGroup group;
    for (int i = 0; i < labels.size(); ++i) {
        auto* choice = new QRadioButton(labels[i], &dialog);
        choice->setChecked(i == current);
        // The id is the label's index, so choosing the third label makes checkedId() return 2.
        group.addButton(choice, i);
        layout->addWidget(choice);
    }
    layout->addWidget(
        Wrapped(u"If you are not sure, just select the default. You can change the main language "
                u"later on the Language Properties page of the configuration."_s,
                &dialog));
    layout->addWidget(Buttons(dialog, QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
    // checkedId() is itself -1 when nothing is selected, which can happen if `current` matches no
    // label. Callers therefore need to handle -1 even after OK.
    return dialog.exec() == QDialog::Accepted ? group.checkedId() : -1;
}

void ShowPropertiesDialog(QWidget* parent, const TAppLexiconProperties& properties) {
    QDialog dialog(parent);
    dialog.setWindowTitle(u"Properties"_s);
    auto* layout = new QVBoxLayout(&dialog);
    auto* tabs = new QTabWidget(&dialog);
    auto* page = new QWidget(tabs);
    auto* form = new QFormLayout(page);
    // Values are labels rather than edit fields: they cannot be changed, but the mouse can select
    // them for copying, which is handy for the folder.
    const auto row = [&](const QString& label, const QString& value) {
        auto* text = new QLabel(value, page);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(label, text);
    };
    row(u"Language:"_s, properties.LanguageName);
    row(u"File name:"_s, properties.FileName);
    row(u"Folder:"_s, properties.Folder);
    row(u"Created:"_s, properties.Created);
    row(u"Modified:"_s, properties.Modified);
    row(u"Size:"_s, properties.Size);
    row(u"Records:"_s, properties.Records);
    tabs->addTab(page, u"Properties"_s);
    layout->addWidget(tabs);
    layout->addWidget(Buttons(dialog, QDialogButtonBox::Ok));
    dialog.exec();
}

void ShowAboutDialog(QWidget* parent) {
    QDialog dialog(parent);
    dialog.setWindowTitle(u"About Glossmere"_s);
    auto* layout = new QHBoxLayout(&dialog);
    auto* logo = new QLabel(&dialog);
    logo->setPixmap(AppLogo(96, 128));
    // Keeps the logo level with the title; otherwise it would be centred against the taller text
    // column.
    logo->setAlignment(Qt::AlignTop);
    layout->addWidget(logo);
    // Created without a parent; addLayout below hands it to the outer layout, which then owns it.
    auto* column = new QVBoxLayout;
    auto* title = new QLabel(u"<h2>Glossmere</h2>"_s, &dialog);
    column->addWidget(title);
    column->addWidget(new QLabel(u"Version %1"_s.arg(QCoreApplication::applicationVersion()), &dialog));
    column->addWidget(new QLabel(AppLegalNotice(), &dialog));
    column->addWidget(
        Wrapped(u"Glossmere shows, searches and publishes the lexicon of a language: backslash-marker "
                u"databases and Kova XML lexicons, sorted by each language's own alphabet."_s,
                &dialog));
    column->addWidget(
        Wrapped(u"The lexicon data shown belong to their provider, who is responsible for them."_s, &dialog));
    // qVersion() reports the Qt library in use at run time, which may differ from the one the
    // program was compiled against.
    column->addWidget(
        Wrapped(u"Built with Qt %1, ICU and PCRE2."_s.arg(QString::fromLatin1(qVersion())), &dialog));
    auto* link = new QLabel(u"<a href=\"https://glossmere.org\">glossmere.org</a>"_s, &dialog);
    // Without this a click would only emit a signal and no browser would open.
    link->setOpenExternalLinks(true);
    column->addWidget(link);
    column->addWidget(Buttons(dialog, QDialogButtonBox::Ok));
    layout->addLayout(column);
    dialog.exec();
}

// Only the language name is required; the record marker may come back empty.
bool FirstTimeConfigurationDialog(QWidget* parent, const QString& fileName, TAppFirstTimeAnswers& answers) {
    QDialog dialog(parent);
    dialog.setWindowTitle(u"Configure Lexicon"_s);
    auto* layout = new QVBoxLayout(&dialog);
    auto* heading = new QLabel(u"<b>Welcome to the<br>Configure Lexicon Wizard</b>"_s, &dialog);
    layout->addWidget(heading);
    layout->addWidget(
        Wrapped(u"Before you can view this lexicon, \nplease tell Glossmere how the database is "
                u"configured."_s,
                &dialog));
    layout->addWidget(Wrapped(QDir::toNativeSeparators(fileName), &dialog));
    auto* form = new QFormLayout;
    auto* name = new QLineEdit(answers.LanguageName, &dialog);
    auto* marker = new QLineEdit(answers.RecordMarker, &dialog);
    marker->setToolTip(u"The marker that begins every record, without its backslash"_s);
    form->addRow(u"Language Name:"_s, name);
    form->addRow(u"Record marker:"_s, marker);
    layout->addLayout(form);
    layout->addWidget(
        Wrapped(u"Note: Glossmere will not make any changes\nto the database file itself."_s, &dialog));
    QDialogButtonBox* buttons = Buttons(dialog, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // The button reads "Open" but is still the standard OK button, so it is looked up as Ok and
    // accepts the dialog.
    buttons->button(QDialogButtonBox::Ok)->setText(u"Open"_s);
    // Captures locals by reference, which works because they outlive exec(). A name of nothing but
    // spaces counts as empty, matching the trimming at the end.
    const auto check = [&] {
        buttons->button(QDialogButtonBox::Ok)->setEnabled(!name->text().trimmed().isEmpty());
    };
    QObject::connect(name, &QLineEdit::textChanged, &dialog, check);
    // textChanged does not fire for the text given to the constructor, so without this call an
    // empty default name would leave the button enabled.
    check();
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    answers.LanguageName = name->text().trimmed();
    // Users may type the marker as it stands in the database: "\lx" is stored as "lx".
    answers.RecordMarker = marker->text().trimmed().remove(u'\\');
    return true;
}

// Needs a language name and a file; both codes and the gloss language may be left empty. It only
// collects the answers and creates no database itself.
bool CreateNewLexiconDialog(QWidget* parent, TAppNewLexicon& lexicon) {
    QDialog dialog(parent);
    dialog.setWindowTitle(u"Create New Lexicon"_s);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(u"<b>Welcome to the<br>Create New Lexicon Wizard</b>"_s, &dialog));
    layout->addWidget(Wrapped(u"Use this wizard to create a new lexicon database."_s, &dialog));
    auto* form = new QFormLayout;
    auto* name = new QLineEdit(lexicon.LanguageName, &dialog);
    auto* code = new QLineEdit(lexicon.LanguageCode, &dialog);
    code->setPlaceholderText(u"This is a locale code, like 'en', 'fr', 'taq', 'myk', 'zh-cmn'."_s);
    auto* gloss = new QLineEdit(lexicon.GlossLanguage, &dialog);
    auto* glossCode = new QLineEdit(lexicon.GlossCode, &dialog);
    auto* file = new QLineEdit(QDir::toNativeSeparators(lexicon.FileName), &dialog);
    auto* browse = new QPushButton(u"&Browse..."_s, &dialog);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(file);
    fileRow->addWidget(browse);
    form->addRow(u"Language Name:"_s, name);
    form->addRow(u"&Language Code:"_s, code);
    form->addRow(u"Gloss language:"_s, gloss);
    form->addRow(u"Gloss language code:"_s, glossCode);
    form->addRow(u"Database file:"_s, fileRow);
    layout->addLayout(form);
    // The picker starts from the path now in the field. Cancelling it returns an empty string,
    // which must not wipe out that path. Setting a new one fires textChanged and so runs the check
    // below again.
    QObject::connect(browse, &QPushButton::clicked, &dialog, [&] {
        const QString chosen = QFileDialog::getSaveFileName(&dialog, u"Select where to create the database"_s,
                                                            file->text(), u"Lexicon Databases (*.db)"_s);
        if (!chosen.isEmpty())
            file->setText(QDir::toNativeSeparators(chosen));
    });
    QDialogButtonBox* buttons = Buttons(dialog, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(u"Create"_s);
    // Both required fields share this check, so each change tests the two together, and filling in
    // one alone does not enable Create.
    const auto check = [&] {
        buttons->button(QDialogButtonBox::Ok)
            ->setEnabled(!name->text().trimmed().isEmpty() && !file->text().trimmed().isEmpty());
    };
    QObject::connect(name, &QLineEdit::textChanged, &dialog, check);
    QObject::connect(file, &QLineEdit::textChanged, &dialog, check);
    check();
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    lexicon.LanguageName = name->text().trimmed();
    lexicon.LanguageCode = code->text().trimmed();
    lexicon.GlossLanguage = gloss->text().trimmed();
    lexicon.GlossCode = glossCode->text().trimmed();
    // The field shows the platform's separators, but the caller gets forward slashes: on Windows
    // "C:\lex\a.db" becomes "C:/lex/a.db".
    lexicon.FileName = QDir::fromNativeSeparators(file->text().trimmed());
    return true;
}
