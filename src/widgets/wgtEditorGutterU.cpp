/*
 * Paints a label beside each visible editor line and turns mouse actions into signals. No line
 * positions are stored: painting and hit testing both walk from the editor's first visible line
 * and ask LineRect, so its y values are used directly as gutter coordinates. Press, move and
 * release share FDragStart, the line a left-button drag began on. The gutter changes only its own
 * mode and the focus; selecting, cutting, copying and editing a marker are left to the receivers
 * of its signals.
 */
#include "widgets/wgtEditorGutterU.h"

#include "widgets/wgtRichEditU.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace {

const QColor CurrentLineColour(188, 223, 254);
constexpr int LabelLeft = 3;
constexpr int NameLeft = 30;

QFont LabelFont() {
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    return font;
}

} // namespace

TMzEditorGutter::TMzEditorGutter(TMzRichEdit* editor) : QWidget(editor), FEditor(editor) {
    setObjectName(QStringLiteral("editorGutter"));
    setFont(LabelFont());
}

void TMzEditorGutter::SetMode(TMzMarkersViewMode mode) {
    // Emits nothing: ModeChosen comes from the context menu only. WidthWanted may now give another
    // value, but the gutter is not resized here.
    FMode = mode;
    update();
}

void TMzEditorGutter::SetLineColour(const QColor& colour) {
    FLineColour = colour;
    update();
}

int TMzEditorGutter::WidthWanted() const {
    return FMode == TMzMarkersViewMode::emvMarkersAndFieldNames ? 150 : 90;
}

// A line owns its top but not its bottom, so a y on the border of two touching lines belongs to
// the lower one. A y above the first visible line gives -1 too.
int TMzEditorGutter::LineAt(int y) const {
    for (int line = FEditor->FirstVisibleLine(); line < FEditor->LineCount(); ++line) {
        const QRectF rect = FEditor->LineRect(line);
        if (rect.top() > height())
            break;
        if (y >= rect.top() && y < rect.bottom())
            return line;
    }
    return -1;
}

QString TMzEditorGutter::LabelOf(int line) const {
    const QString marker = FEditor->MarkerOfLine(line);
    if (marker.isEmpty())
        return QString();
    // Without a lookup function the name is empty, as for a marker that has no name.
    const QString name = FFieldNames ? FFieldNames(marker) : QString();
    switch (FMode) {
    case TMzMarkersViewMode::emvFieldNames:
        // A marker without a name still gets a label: 245 is shown as \245.
        return name.isEmpty() ? QStringLiteral("\\") + marker : name;
    case TMzMarkersViewMode::emvMarkersAndFieldNames:
        // The tab parts the two columns; paintEvent splits the label at it and does not draw it.
        return QStringLiteral(" \\") + marker + QLatin1Char('\t') + name;
    case TMzMarkersViewMode::emvMarkers:
        break;
    }
    return QStringLiteral(" \\") + marker;
}

void TMzEditorGutter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Fills the whole strip first, since the loop covers lines only and the area below the last
    // one would stay unpainted.
    painter.fillRect(rect(), palette().button());
    const int current = FEditor->CurrentLine();
    for (int line = FEditor->FirstVisibleLine(); line < FEditor->LineCount(); ++line) {
        const QRectF bounds = FEditor->LineRect(line);
        if (bounds.top() > height())
            break;
        const QRect row(0, int(bounds.top()), width(), int(bounds.height()));
        // Selection wins over the caret's line, and the caret's colour needs the editor to have
        // focus. The grey frame below is drawn in each of these cases.
        QColor background = FLineColour;
        if (FEditor->IsLineSelected(line))
            background = palette().highlight().color();
        else if (line == current && FEditor->hasFocus())
            background = CurrentLineColour;
        painter.fillRect(row, background);
        if (line == current) {
            painter.setPen(Qt::lightGray);
            // A one-pixel pen draws the right and bottom edges just outside the rectangle, so it
            // is made one smaller to keep the frame within the row.
            painter.drawRect(row.adjusted(0, 0, -1, -1));
        }
        painter.setPen(FEditor->IsLineSelected(line) ? palette().highlightedText().color() : Qt::black);
        const QString label = LabelOf(line);
        const qsizetype tab = label.indexOf(QLatin1Char('\t'));
        if (tab < 0) {
            painter.drawText(row.adjusted(LabelLeft, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, label);
        } else {
            painter.drawText(row.adjusted(LabelLeft, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                             label.left(tab));
            painter.drawText(row.adjusted(NameLeft + LabelLeft, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                             label.mid(tab + 1));
        }
    }
}

void TMzEditorGutter::mousePressEvent(QMouseEvent* event) {
    const int line = LineAt(int(event->position().y()));
    if (line < 0)
        return;
    // A right press on a selected line keeps the selection, so that Cut and Copy in the menu can
    // apply to the whole run.
    if (event->button() == Qt::RightButton && FEditor->IsLineSelected(line))
        return;
    // Other buttons select the line too but start no drag, as mouseMoveEvent ignores a negative
    // start.
    FDragStart = event->button() == Qt::LeftButton ? line : -1;
    FEditor->setFocus();
    Q_EMIT LinesSelected(line, line);
}

void TMzEditorGutter::mouseMoveEvent(QMouseEvent* event) {
    if (FDragStart < 0)
        return;
    int line = LineAt(int(event->position().y()));
    // Outside the lines the drag goes to an end: above the gutter to the first visible line,
    // otherwise to the last line of the text, even if that is scrolled out of view.
    if (line < 0)
        line = event->position().y() < 0 ? FEditor->FirstVisibleLine() : FEditor->LineCount() - 1;
    // The smaller line goes first whatever the direction: a drag from 7 up to 4 emits (4, 7).
    Q_EMIT LinesSelected(std::min(FDragStart, line), std::max(FDragStart, line));
}

void TMzEditorGutter::mouseReleaseEvent(QMouseEvent*) {
    FDragStart = -1;
}

void TMzEditorGutter::mouseDoubleClickEvent(QMouseEvent* event) {
    // The first press of the pair has already selected this line through mousePressEvent.
    const int line = LineAt(int(event->position().y()));
    if (line >= 0)
        Q_EMIT MarkerDialogRequested(line);
}

void TMzEditorGutter::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QMenu* show = menu.addMenu(tr("Show"));
    auto* group = new QActionGroup(show);
    const std::pair<TMzMarkersViewMode, QString> modes[] = {
        {TMzMarkersViewMode::emvMarkers, tr("Markers")},
        {TMzMarkersViewMode::emvFieldNames, tr("Field Names")},
        {TMzMarkersViewMode::emvMarkersAndFieldNames, tr("Markers and Field Names")}};
    for (const auto& [mode, text] : modes) {
        QAction* action = show->addAction(text, this, [this, m = mode] {
            SetMode(m);
            Q_EMIT ModeChosen(m);
        });
        action->setCheckable(true);
        action->setChecked(FMode == mode);
        // A QActionGroup is exclusive by default, so one mode at a time is checked.
        group->addAction(action);
    }
    menu.addSeparator();
    menu.addAction(tr("Cu&t"), this, [this] { Q_EMIT CutRequested(); });
    menu.addAction(tr("&Copy"), this, [this] { Q_EMIT CopyRequested(); });
    int selected = 0;
    // Counts through the whole text, not just the visible part, because a selection can reach
    // beyond the view.
    for (int line = 0; line < FEditor->LineCount(); ++line)
        selected += FEditor->IsLineSelected(line) ? 1 : 0;
    // Taken once as the menu opens; the action keeps this line however the mouse moves afterwards.
    const int line = LineAt(event->pos().y());
    QAction* marker = menu.addAction(tr("&Edit Field Marker..."), this,
                                     [this, line] { Q_EMIT MarkerDialogRequested(line); });
    // The dialog is for a single line, so two or more selected lines disable it, as does a click
    // beside the lines.
    marker->setEnabled(line >= 0 && selected <= 1 && !FEditor->isReadOnly());
    menu.exec(event->globalPos());
}
