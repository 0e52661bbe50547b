#pragma once

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

/// Answers the next modal dialog once it shows, as a user would, while the code under test waits in it.
inline void WhenDialogShows(std::function<void(QDialog&)> answer) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll->stop();
        poll->deleteLater();
        answer(*dialog);
    });
    poll->start(10);
}

/// Presses the dialog's button that has the given role (Ok, Cancel...).
inline void PressButton(QDialog& dialog, QDialogButtonBox::StandardButton button) {
    auto* box = dialog.findChild<QDialogButtonBox*>();
    if (box && box->button(button))
        box->button(button)->click();
    else
        dialog.reject();
}
