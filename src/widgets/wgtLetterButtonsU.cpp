/*
 * Arranges tool buttons by hand in one column or in wrapping rows. Place holds the only layout
 * arithmetic: with move it positions the buttons, without it it just measures, so the size hints
 * agree with what is shown. SetButtons rebuilds the set and resizeEvent places it again for the
 * new width; both call updateGeometry when the parent layout has to ask for the hints anew.
 */
#include "wgtLetterButtonsU.h"

#include <QResizeEvent>
#include <QToolButton>

namespace {
constexpr int Gap = 2;
} // namespace

TWgLetterButtons::TWgLetterButtons(TLayout layout, QWidget* parent) : QWidget(parent), FLayout(layout) {
    setSizePolicy(layout == TLayout::blColumn ? QSizePolicy::Fixed : QSizePolicy::Preferred,
                  layout == TLayout::blColumn ? QSizePolicy::Expanding : QSizePolicy::Fixed);
}

void TWgLetterButtons::Clear() {
    for (QToolButton* button : FButtons)
        delete button;
    FButtons.clear();
    updateGeometry();
}

void TWgLetterButtons::SetButtons(const QStringList& captions, const std::vector<bool>& enabled,
                                  QSize buttonSize, const QFont& font) {
    Clear();
    FButtonSize = buttonSize;
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QToolButton(this);
        button->setText(captions[i]);
        button->setAutoRaise(true);
        button->setFont(font);
        button->setFixedSize(buttonSize);
        // A list shorter than the captions disables the rest: with 3 captions and {true, false}
        // the third cannot be clicked.
        button->setEnabled(enabled.empty() || (std::size_t(i) < enabled.size() && enabled[std::size_t(i)]));
        connect(button, &QToolButton::clicked, this,
                [this, caption = captions[i]] { Q_EMIT Clicked(caption); });
        // A child added to a parent that is already visible stays hidden until shown.
        button->show();
        FButtons.push_back(button);
    }
    Place(width(), true);
    updateGeometry();
}

int TWgLetterButtons::Place(int width, bool move) const {
    int x = Gap;
    int y = FLayout == TLayout::blColumn ? 4 : 0;
    for (QToolButton* button : FButtons) {
        // The first button of a row is never wrapped, so one wider than the panel leaves no empty
        // row. With buttons 20 wide and a width of 50, x runs 2, 24, 46; the third would need 68
        // and starts a new row.
        if (FLayout == TLayout::blRows && x > Gap && x + FButtonSize.width() + Gap > width) {
            x = Gap;
            y += FButtonSize.height() + 1;
        }
        if (move)
            button->move(FLayout == TLayout::blColumn ? 1 : x, y);
        if (FLayout == TLayout::blColumn)
            y += FButtonSize.height() + 1;
        else
            x += FButtonSize.width() + Gap;
    }
    if (FButtons.empty())
        return Gap;
    // In a column y is already past the last button; in rows it is the top of the last row, whose
    // height is still to be added.
    return FLayout == TLayout::blColumn ? y : y + FButtonSize.height() + Gap;
}

QSize TWgLetterButtons::sizeHint() const {
    if (FLayout == TLayout::blColumn)
        return {FButtons.empty() ? 7 : FButtonSize.width() + 3, Place(0, false)};
    return {200, heightForWidth(width() > 0 ? width() : 200)};
}

int TWgLetterButtons::heightForWidth(int width) const {
    return Place(width, false);
}

void TWgLetterButtons::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Place(event->size().width(), true);
    // Asks for a new height only when the wrapping changed it, so that resizing comes to rest.
    if (FLayout == TLayout::blRows && height() != heightForWidth(width()))
        updateGeometry();
}
