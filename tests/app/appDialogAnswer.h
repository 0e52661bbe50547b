#pragma once

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMessageBox>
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

/// Runs `action`, accepting every message box that shows meanwhile; returns the last one's text (empty when
/// none showed). Polls only while the action runs, so that no leftover answers a later test's dialog.
inline QString AcceptMessagesDuring(const std::function<void()>& action) {
    QString text;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&text] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            box->accept();
        }
    });
    poll.start(10);
    action();
    return text;
}
