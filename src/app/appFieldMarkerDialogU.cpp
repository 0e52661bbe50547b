/*
 * Runs a modal dialog in which the user types a marker or picks one from a list, and hands back
 * the trimmed text. The edit box alone holds the answer: clicks in the list copy a marker into it,
 * while typing only moves the list's selection. The list starts with the used choices and is
 * filled again each time the check box toggles.
 */
#include "app/appFieldMarkerDialogU.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

void FillList(QTreeWidget* list, const std::vector<TAppMarkerChoice>& choices, bool all) {
    list->clear();
    for (const TAppMarkerChoice& choice : choices) {
        if (!all && !choice.Used)
            continue;
        // Naming the list as parent appends the row and makes the list its owner, so the clear()
        // above deletes it at the next fill.
        auto* row = new QTreeWidgetItem(list, {choice.Marker, choice.FieldName});
        const QColor colour = choice.Used ? QColor(Qt::darkBlue) : QColor(Qt::gray);
        row->setForeground(0, colour);
        row->setForeground(1, colour);
    }
}

} // namespace

bool ChooseFieldMarker(QWidget* parent, const QString& current, const std::vector<TAppMarkerChoice>& choices,
                       QString& chosen) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("fieldMarkerDialog"));
    dialog.setWindowTitle(current.isEmpty() ? QObject::tr("Insert Field Marker")
                                            : QObject::tr("Edit Field Marker"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QObject::tr("Marker:"), &dialog));
    auto* box = new QLineEdit(current, &dialog);
    // A marker has neither a backslash nor a space.
    box->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^\\\\\\s]*")), box));
    layout->addWidget(box);
    layout->addWidget(new QLabel(QObject::tr("or select a marker from the following list:"), &dialog));
    auto* list = new QTreeWidget(&dialog);
    list->setHeaderLabels({QObject::tr("Marker"), QObject::tr("Field Name")});
    list->setRootIsDecorated(false);
    layout->addWidget(list);
    auto* showAll = new QCheckBox(QObject::tr("&Show all markers"), &dialog);
    layout->addWidget(showAll);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    FillList(list, choices, false);
    // The lambda keeps a reference to the caller's vector. That holds because exec() below returns
    // only once the dialog is closed, and the connection ends with the list.
    QObject::connect(showAll, &QCheckBox::toggled, list,
                     [list, &choices](bool all) { FillList(list, choices, all); });
    // textEdited comes from the user's typing and not from setText, so filling the box by a click
    // starts no search. The first row that begins with the text is selected; without a match the
    // selection stays where it was.
    QObject::connect(box, &QLineEdit::textEdited, list, [list](const QString& typed) {
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0).startsWith(typed, Qt::CaseInsensitive)) {
                list->setCurrentItem(list->topLevelItem(i));
                return;
            }
    });
    QObject::connect(list, &QTreeWidget::itemClicked, box,
                     [box](QTreeWidgetItem* row) { box->setText(row->text(0)); });
    QObject::connect(list, &QTreeWidget::itemDoubleClicked, &dialog, [box, &dialog](QTreeWidgetItem* row) {
        box->setText(row->text(0));
        dialog.accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // The validator accepts an empty box, so OK can be pressed with nothing typed. That counts as
    // a cancel, and `chosen` keeps its old value.
    if (dialog.exec() != QDialog::Accepted || box->text().trimmed().isEmpty())
        return false;
    chosen = box->text().trimmed();
    return true;
}
