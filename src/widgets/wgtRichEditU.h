#pragma once

#include <QColor>
#include <QFont>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <vector>

class TMzEditorGutter;

/// One line as the editor shows it: its marker (kept with its block), text, font and whether the whole
/// line is selected.
struct TMzRichEditLine {
    QString Marker;
    QString Text;
    QFont Font;
    bool Selected = false;
};

/// The record editor's text control: one block per line, each block carrying its line's marker. It
/// decides nothing: keys, clipboard requests, drops and input-method text are reported as signals, and
/// whoever owns the lines shows them again with `ShowLines`. Caret movement stays the control's own and
/// is reported through `SelectionMoved`.
class TMzRichEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TMzRichEdit(QWidget* parent = nullptr);

    /// Replaces the whole text by `lines` and sets the selection; no signal is sent meanwhile.
    void ShowLines(const std::vector<TMzRichEditLine>& lines, int anchor, int caret);
    /// Sets the selection and which lines are selected whole, without touching the text.
    void ShowSelection(int anchor, int caret, const std::vector<bool>& selectedLines);
    /// The marker kept with a block; empty for a continuation line or past the end.
    QString MarkerOfLine(int line) const;
    bool IsLineSelected(int line) const;
    TMzEditorGutter* Gutter() const { return FGutter; }
    int FirstVisibleLine() const;
    /// Clamped to the first and the last line.
    void SetFirstVisibleLine(int line);
    int CurrentLine() const { return textCursor().blockNumber(); }
    bool IsCaretAtLineStart() const { return textCursor().positionInBlock() == 0; }
    int LineStart(int line) const;
    int LineOfPosition(int position) const;
    int LineCount() const { return blockCount(); }
    /// Where a line stands in the viewport now, in pixels.
    QRectF LineRect(int line) const;

Q_SIGNALS:
    void TextTyped(const QString& text);
    void EnterPressed();
    void BackspacePressed();
    void DeletePressed();
    void CutRequested();
    void CopyRequested();
    void PasteRequested(const QString& text);
    void UndoRequested();
    void InsertFieldRequested();
    /// The user moved the caret or changed the selection (keys or mouse).
    void SelectionMoved(int anchor, int caret);
    /// The text changed by a way around the signals above (a drag moved out, an accessibility tool): the
    /// owner shows its lines again.
    void TextChangedBehind();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    /// True when the key was one the control reports rather than handles.
    bool ReportKey(QKeyEvent* event);
    void ReportSelection();
    void PlaceGutter();

    TMzEditorGutter* FGutter = nullptr;
    bool FShowing = false;
    bool FBehindReported = false;
};
