/*
 * Shows lines of text with a marker each and reports what the user wants done instead of doing it.
 * Keys, pastes, drops and menu choices become signals, and new text comes back in through
 * ShowLines, or a new selection through ShowSelection. While those two run, FShowing keeps their
 * own changes from being reported as the user's. Text the base control changes by itself is
 * announced by TextChangedBehind, so that the lines can be shown again.
 */
#include "widgets/wgtRichEditU.h"

#include "widgets/wgtEditorGutterU.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>

namespace {

/// A line's marker travels with its block: whatever the control does to the blocks, a marker cannot
/// end up beside another line's text.
class TMzLineData : public QTextBlockUserData {
public:
    TMzLineData(QString marker, bool selected) : Marker(std::move(marker)), Selected(selected) {}
    QString Marker;
    bool Selected;
};

// The cast holds because ShowLines attaches no other kind of data. A block without data, such as
// one the control made itself, gives null, so callers must test the result.
const TMzLineData* DataOf(const QTextBlock& block) {
    return block.isValid() ? static_cast<const TMzLineData*>(block.userData()) : nullptr;
}

bool IsCommand(const QKeyEvent* event, QKeySequence::StandardKey key) {
    return event->matches(key);
}

} // namespace

TMzRichEdit::TMzRichEdit(QWidget* parent) : QPlainTextEdit(parent), FGutter(new TMzEditorGutter(this)) {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The control's own history would know nothing of the lines; undo is asked for through
    // UndoRequested.
    setUndoRedoEnabled(false);
    setTabChangesFocus(true);
    connect(document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        if (!FShowing && !FBehindReported && (removed != 0 || added != 0)) {
            // Several changes in one turn of the event loop give one signal. The zero timer delays
            // it until the control has finished its edit, so a receiver may replace the document.
            FBehindReported = true;
            QTimer::singleShot(0, this, [this] {
                FBehindReported = false;
                Q_EMIT TextChangedBehind();
            });
        }
    });
    // Both signals are needed: a bare caret move changes no selection, and a selection can change
    // without the caret moving. One action may therefore report the same positions twice.
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &TMzRichEdit::ReportSelection);
    connect(this, &QPlainTextEdit::selectionChanged, this, &TMzRichEdit::ReportSelection);
    connect(this, &QPlainTextEdit::updateRequest, FGutter, [this](const QRect& rect, int dy) {
        // On a scroll the gutter's pixels move by the same distance as the text, which keeps
        // markers level with their lines.
        if (dy != 0)
            FGutter->scroll(0, dy);
        FGutter->update(0, rect.y(), FGutter->width(), rect.height());
    });
    PlaceGutter();
}

// Rebuilds the whole document, one block to a line. A line's Text must hold no line break:
// insertText would make further blocks of it, and the line numbers after it would no longer match.
// `anchor` and `caret` are character positions in the whole document.
void TMzRichEdit::ShowLines(const std::vector<TMzRichEditLine>& lines, int anchor, int caret) {
    FShowing = true;
    // Clearing the document loses the scroll position, so it is taken first and put back once the
    // text is in.
    const int scroll = verticalScrollBar()->value();
    QTextDocument* doc = document();
    doc->clear();
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A cleared document already has one block, which the first line uses; a break before it
        // would leave an empty line on top.
        if (i > 0)
            cursor.insertBlock();
        QTextCharFormat format;
        format.setFont(lines[i].Font);
        // Gives the block itself the line's font, so that an empty line has it too.
        cursor.setBlockCharFormat(format);
        cursor.insertText(lines[i].Text, format);
        // The block takes ownership of the data and deletes it with itself.
        cursor.block().setUserData(new TMzLineData(lines[i].Marker, lines[i].Selected));
    }
    cursor.endEditBlock();
    QTextCursor selection(doc);
    // The count includes the closing paragraph mark, so the last caret position is one less: "ab"
    // counts 3 and ends at 2, an empty document at 0.
    const int end = doc->characterCount() - 1;
    selection.setPosition(std::clamp(anchor, 0, end));
    selection.setPosition(std::clamp(caret, 0, end), QTextCursor::KeepAnchor);
    setTextCursor(selection);
    verticalScrollBar()->setValue(scroll);
    ensureCursorVisible();
    FShowing = false;
    // ReportSelection, which otherwise repaints the gutter, was held back by FShowing.
    FGutter->update();
}

// Changes flags and cursor but leaves the text alone. Lines past the end of `selectedLines` count
// as not selected.
void TMzRichEdit::ShowSelection(int anchor, int caret, const std::vector<bool>& selectedLines) {
    FShowing = true;
    int line = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next(), ++line) {
        if (auto* data = static_cast<TMzLineData*>(block.userData()))
            data->Selected = line < int(selectedLines.size()) && selectedLines[std::size_t(line)];
    }
    QTextCursor cursor = textCursor();
    const int end = document()->characterCount() - 1;
    if (cursor.anchor() != anchor || cursor.position() != caret) {
        // Without KeepAnchor this moves both ends, so the anchor must be set before the caret.
        cursor.setPosition(std::clamp(anchor, 0, end));
        cursor.setPosition(std::clamp(caret, 0, end), QTextCursor::KeepAnchor);
        setTextCursor(cursor);
    }
    FShowing = false;
    FGutter->update();
}

// A line past the last one has no block and gives an empty marker.
QString TMzRichEdit::MarkerOfLine(int line) const {
    const TMzLineData* data = DataOf(document()->findBlockByNumber(line));
    return data ? data->Marker : QString();
}

bool TMzRichEdit::IsLineSelected(int line) const {
    const TMzLineData* data = DataOf(document()->findBlockByNumber(line));
    return data && data->Selected;
}

int TMzRichEdit::FirstVisibleLine() const {
    return firstVisibleBlock().blockNumber();
}

void TMzRichEdit::SetFirstVisibleLine(int line) {
    verticalScrollBar()->setValue(std::clamp(line, 0, document()->blockCount() - 1));
}

// The rectangle is in the viewport's coordinates and covers all rows of a wrapped line; it is null
// for a line that does not exist.
QRectF TMzRichEdit::LineRect(int line) const {
    const QTextBlock block = document()->findBlockByNumber(line);
    return block.isValid() ? blockBoundingGeometry(block).translated(contentOffset()) : QRectF();
}

int TMzRichEdit::LineStart(int line) const {
    return document()->findBlockByNumber(line).position();
}

// Gives -1 for a position beyond the text.
int TMzRichEdit::LineOfPosition(int position) const {
    return document()->findBlock(position).blockNumber();
}

void TMzRichEdit::ReportSelection() {
    if (FShowing)
        return;
    const QTextCursor cursor = textCursor();
    Q_EMIT SelectionMoved(cursor.anchor(), cursor.position());
    FGutter->update();
}

// Returns true when the key is dealt with, which includes keys swallowed without a signal; false
// hands it to the base control. The standard shortcuts are tested first because some platforms
// give them other keys as well: Shift+Delete can mean cut and Alt+Backspace undo, and these must
// not end as plain deletions.
bool TMzRichEdit::ReportKey(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    const bool ctrl = mods & Qt::ControlModifier;
    if (IsCommand(event, QKeySequence::Cut)) {
        Q_EMIT CutRequested();
    } else if (IsCommand(event, QKeySequence::Copy)) {
        Q_EMIT CopyRequested();
    } else if (IsCommand(event, QKeySequence::Paste)) {
        Q_EMIT PasteRequested(QApplication::clipboard()->text());
    } else if (IsCommand(event, QKeySequence::Undo)) {
        Q_EMIT UndoRequested();
    } else if (ctrl && event->key() == Qt::Key_M) {
        Q_EMIT InsertFieldRequested();
    } else if (ctrl && (event->key() == Qt::Key_A || event->key() == Qt::Key_J || event->key() == Qt::Key_R ||
                        event->key() == Qt::Key_Y || IsCommand(event, QKeySequence::Redo))) {
        // The control's own select-all, line-break, redo and alignment keys are not used.
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Q_EMIT EnterPressed();
    } else if (event->key() == Qt::Key_Backspace && !ctrl) {
        Q_EMIT BackspacePressed();
    } else if (event->key() == Qt::Key_Delete && !ctrl) {
        Q_EMIT DeletePressed();
    } else if (!ctrl && !event->text().isEmpty() && event->text().at(0).isPrint()) {
        Q_EMIT TextTyped(event->text());
    } else {
        // Arrows and other movement keys end here, as does Ctrl+Backspace; text the control then
        // deletes is noticed through contentsChange.
        return false;
    }
    return true;
}

void TMzRichEdit::keyPressEvent(QKeyEvent* event) {
    // Copying changes nothing, so it still works when the editor is read-only.
    const bool edits = !isReadOnly() || IsCommand(event, QKeySequence::Copy);
    if (edits && ReportKey(event)) {
        event->accept();
        return;
    }
    if (isReadOnly() && !event->text().isEmpty() && !(event->modifiers() & Qt::ControlModifier))
        return; // nothing is typed into a read-only editor
    QPlainTextEdit::keyPressEvent(event);
}

void TMzRichEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (isReadOnly())
        return;
    // The composed text goes the way typed text goes; only the preview is left to the control.
    QInputMethodEvent preview(event->preeditString(), event->attributes());
    // The preview event has no commit string, so the control shows the composition but inserts no
    // text of its own.
    QPlainTextEdit::inputMethodEvent(&preview);
    if (!event->commitString().isEmpty())
        Q_EMIT TextTyped(event->commitString());
    event->accept();
}

// The base class sends its own pastes through here; since it is not called in turn, nothing enters
// the document directly.
void TMzRichEdit::insertFromMimeData(const QMimeData* source) {
    if (!isReadOnly() && source && source->hasText())
        Q_EMIT PasteRequested(source->text());
}

void TMzRichEdit::dropEvent(QDropEvent* event) {
    if (isReadOnly() || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    // A drop pastes at the place dropped on; the dragged text stays where it was, so no line loses
    // its marker to a move the lines were never told of.
    setTextCursor(cursorForPosition(event->position().toPoint()));
    // Moving the cursor has already sent SelectionMoved if the place was new, so the receiver
    // knows where to paste.
    Q_EMIT PasteRequested(event->mimeData()->text());
    // A drag source told of a move would delete its text. accept() keeps the action set here,
    // where acceptProposedAction() would put the proposed one back.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void TMzRichEdit::contextMenuEvent(QContextMenuEvent* event) {
    // The control's own menu would edit the text behind the lines' backs.
    QMenu menu(this);
    const bool selected = textCursor().hasSelection();
    menu.addAction(tr("Cu&t"), this, [this] { Q_EMIT CutRequested(); })
        ->setEnabled(selected && !isReadOnly());
    menu.addAction(tr("&Copy"), this, [this] { Q_EMIT CopyRequested(); })->setEnabled(selected);
    menu.addAction(tr("&Paste"), this, [this] { Q_EMIT PasteRequested(QApplication::clipboard()->text()); })
        ->setEnabled(!isReadOnly());
    menu.addSeparator();
    menu.addAction(tr("&Undo"), this, [this] { Q_EMIT UndoRequested(); })->setEnabled(!isReadOnly());
    // exec() waits until the menu closes, so the menu may live on the stack.
    menu.exec(event->globalPos());
}

void TMzRichEdit::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    PlaceGutter();
}

void TMzRichEdit::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    // The gutter is a widget of its own, which the base class does not repaint when the focus
    // changes.
    FGutter->update();
}

void TMzRichEdit::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    FGutter->update();
}

// The left margin pushes the viewport aside by the gutter's width, and the gutter fills the strip
// set free. It is a child of the editor, not of the viewport, so it must be placed again after
// each resize.
void TMzRichEdit::PlaceGutter() {
    const int width = FGutter->WidthWanted();
    setViewportMargins(width, 0, 0, 0);
    const QRect area = contentsRect();
    FGutter->setGeometry(QRect(area.left(), area.top(), width, area.height()));
}
