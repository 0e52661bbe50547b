#pragma once

#include <QFont>
#include <QStringList>
#include <QWidget>
#include <vector>

class QToolButton;

/// Flat buttons that each stand for a letter or character: the alphabet strip beside the lists (one column,
/// top to bottom) and the input buttons over a list (rows that wrap at the panel's width). They only report
/// which caption was clicked.
class TWgLetterButtons : public QWidget {
    Q_OBJECT
public:
    enum class TLayout { blColumn, blRows };

    TWgLetterButtons(TLayout layout, QWidget* parent = nullptr);

    /// Replaces the buttons; `enabled` (may be empty: all enabled) says which captions can be clicked.
    void SetButtons(const QStringList& captions, const std::vector<bool>& enabled, QSize buttonSize,
                    const QFont& font);
    void Clear();
    int Count() const { return int(FButtons.size()); }
    QToolButton* Button(int i) const { return FButtons[std::size_t(i)]; }
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return FLayout == TLayout::blRows; }
    int heightForWidth(int width) const override;

Q_SIGNALS:
    void Clicked(const QString& caption);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    /// Places the buttons for a width and returns the height they take.
    int Place(int width, bool move) const;

    TLayout FLayout;
    QSize FButtonSize;
    std::vector<QToolButton*> FButtons;
};
