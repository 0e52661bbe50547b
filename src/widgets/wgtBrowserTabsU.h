#pragma once

#include <QStringList>
#include <QTabBar>
#include <QWidget>

/// The strip of browser tabs above the page view, one tab per history of the navigator. It only shows the
/// tabs it is given and reports what the user did; the navigator decides. The strip hides itself while
/// there is only one tab.
class TWgBrowserTabs : public QWidget {
    Q_OBJECT
public:
    /// Every tab is this wide, its title cut short with "…" when longer.
    static constexpr int kTabWidth = 160;

    explicit TWgBrowserTabs(QWidget* parent = nullptr);

    /// Shows these tabs, `current` the selected one; reports nothing.
    void SetTabs(const QStringList& titles, int current);
    int Count() const;
    int Current() const;
    QString Title(int index) const;
    QTabBar* TabBar() const { return FBar; }

Q_SIGNALS:
    /// The user chose tab `index`.
    void TabChosen(int index);
    /// The user pressed the close button of tab `index`.
    void TabClosed(int index);

private:
    QTabBar* FBar;
    bool FSetting = false;
};
