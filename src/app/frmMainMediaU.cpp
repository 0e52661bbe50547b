/*
 * Connects the window with its sound player, picture window and browser tabs. Choosing or closing
 * a tab changes the navigator first and then calls ShowPage, which reads the page to show from the
 * navigator. A file that cannot be shown or played only leaves a message in the status bar.
 */
#include "appDataModuleU.h"
#include "frmMainU.h"
#include "render/dictPageNavigatorU.h"
#include "widgets/wgtBrowserTabsU.h"
#include "widgets/wgtPictureWindowU.h"
#include "widgets/wgtSoundPlayerU.h"

#include <QDir>
#include <QFileInfo>
#include <QStatusBar>

using namespace Qt::StringLiterals;

void TfrmMain::CreateMediaWidgets() {
    FSoundPlayer = new TWgSoundPlayer(this);
    statusBar()->addPermanentWidget(FSoundPlayer);
    FSoundPlayer->hide();
    connect(FTabs, &TWgBrowserTabs::TabChosen, this, [this](int index) {
        FNavigator->SetTab(index);
        ShowPage();
    });
    connect(FTabs, &TWgBrowserTabs::TabClosed, this, [this](int index) {
        FNavigator->CloseTab(index);
        ShowPage();
    });
}

void TfrmMain::ShowPicture(const QString& fileName) {
    if (!QFileInfo(fileName).isFile()) {
        statusBar()->showMessage(FDataModule->Translate(u"The picture %1 is not there."_s)
                                     .arg(QDir::toNativeSeparators(fileName)));
        return;
    }
    // Made at the first picture and used again while the pointer is set.
    if (!FPictureWindow)
        FPictureWindow = new TWgPictureWindow(this);
    FPictureWindow->ShowPicture(fileName, FNavigator->Page().Title, font());
}

void TfrmMain::PlaySound(const QString& fileName) {
    if (!FSoundPlayer->PlayFile(fileName))
        statusBar()->showMessage(FDataModule->Translate(u"The sound %1 cannot be played here."_s)
                                     .arg(QDir::toNativeSeparators(fileName)));
}

void TfrmMain::StopMedia() {
    // ShowPage and CloseLexicon call this freely, so a player not yet created must be accepted.
    if (FSoundPlayer)
        FSoundPlayer->StopAndHide();
}

void TfrmMain::ReleasePicture() {
    if (FPictureWindow)
        FPictureWindow->close();
}

void TfrmMain::UpdateTabs() {
    FTabs->SetTabs(FNavigator->TabTitles(), FNavigator->Tabs().TabIndex());
}
