#include "frmMainU.h"

#include <QDir>
#include <QStatusBar>

using namespace Qt::StringLiterals;

// Interim: the picture window and the sound player are wired in next.
void TfrmMain::ShowPicture(const QString& fileName) {
    statusBar()->showMessage(u"Picture: %1"_s.arg(QDir::toNativeSeparators(fileName)));
}

void TfrmMain::PlaySound(const QString& fileName) {
    statusBar()->showMessage(u"Sound: %1"_s.arg(QDir::toNativeSeparators(fileName)));
}

void TfrmMain::StopMedia() {
}
