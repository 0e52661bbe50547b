/*
 * Wraps a QTabBar and passes on what the user does as TabChosen and TabClosed. SetTabs makes the
 * bar match the caller's list, and FSetting, true while it runs, keeps the index changes it causes
 * from going out as a user's choice. A press on a close button removes nothing here: the tab stays
 * until a later SetTabs leaves it out.
 */
#include "wgtBrowserTabsU.h"

#include <QHBoxLayout>

namespace {
/// A tab bar whose tabs all have one width, so that many titles stay in view.
class TWgFixedTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    QSize tabSizeHint(int index) const override {
        return {TWgBrowserTabs::kTabWidth, QTabBar::tabSizeHint(index).height()};
    }
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
};
} // namespace

TWgBrowserTabs::TWgBrowserTabs(QWidget* parent) : QWidget(parent), FBar(new TWgFixedTabBar(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FBar);
    layout->addStretch(1);
    FBar->setTabsClosable(true);
    FBar->setElideMode(Qt::ElideRight);
    FBar->setExpanding(false);
    FBar->setUsesScrollButtons(true);
    FBar->setDocumentMode(true);
    connect(FBar, &QTabBar::currentChanged, this, [this](int index) {
        // Qt reports -1 when no tab is current, which is no choice.
        if (!FSetting && index >= 0)
            Q_EMIT TabChosen(index);
    });
    connect(FBar, &QTabBar::tabCloseRequested, this, &TWgBrowserTabs::TabClosed);
    setVisible(false);
}

void TWgBrowserTabs::SetTabs(const QStringList& titles, int current) {
    FSetting = true;
    // Surplus tabs go from the end and the others are renamed in place: from 5 tabs to 3 titles,
    // indexes 4 and 3 are removed.
    while (FBar->count() > titles.size())
        FBar->removeTab(FBar->count() - 1);
    for (int i = 0; i < titles.size(); ++i) {
        if (i < FBar->count())
            FBar->setTabText(i, titles[i]);
        else
            FBar->addTab(titles[i]);
        FBar->setTabToolTip(i, titles[i]);
    }
    // An index out of range leaves the bar's own selection.
    if (current >= 0 && current < FBar->count())
        FBar->setCurrentIndex(current);
    FSetting = false;
    setVisible(FBar->count() > 1);
}

int TWgBrowserTabs::Count() const {
    return FBar->count();
}

int TWgBrowserTabs::Current() const {
    return FBar->currentIndex();
}

QString TWgBrowserTabs::Title(int index) const {
    return FBar->tabText(index);
}
