#pragma once

#include "app/appEditorLinesU.h"
#include "app/appEditorUndoU.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

/// A place in the editor: line and column. Positions count one character for each line break, as
/// the editor control does.
struct TWdEditorPos {
    int Line = 0;
    int Col = 0;
};

/// The record editor without its widgets: the lines of one record with their markers, the caret and
/// selection, the undo store and every editing rule. The widget turns keys into these operations and
/// shows the lines; nothing here touches the clipboard, which is the caller's to fill from `Cut` and
/// `CopyText`.
class TWdEditorModel {
public:
    /// The marker that usually follows a marker (empty for none).
    using TNextMarkerRule = std::function<QString(const QString& marker)>;

    void SetNextMarkerRule(TNextMarkerRule rule) { FNextMarker = std::move(rule); }
    /// Takes a record's lines ("\marker text"); clears the undo store and the modified flag.
    void Load(const QStringList& recordLines);
    /// Drops every change since the load, and the undo store.
    void UndoAll();
    const TWdEditorLines& Lines() const { return FLines; }
    /// The lines to hand back on commit, blank lines at the end dropped.
    QStringList CommitLines() const;

    bool Modified() const { return FModified; }
    void SetModified(bool modified) { FModified = modified; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool readOnly) { FReadOnly = readOnly; }

    // --- Positions and selection.
    int PositionOf(int line, int col) const;
    int PositionOf(TWdEditorPos pos) const { return PositionOf(pos.Line, pos.Col); }
    TWdEditorPos LineColOf(int position) const;
    int Length() const;
    QString PlainText() const;
    int Anchor() const { return FAnchor; }
    int Caret() const { return FCaret; }
    int SelStart() const { return std::min(FAnchor, FCaret); }
    int SelEnd() const { return std::max(FAnchor, FCaret); }
    int SelLength() const { return SelEnd() - SelStart(); }
    bool HasSelection() const { return FAnchor != FCaret; }
    int CurrentLine() const { return LineColOf(FCaret).Line; }
    /// A selection made in the control. One that starts at the end of a line, where it was begun,
    /// moves to the next line's start (keeping its length), so that it takes that line whole; every
    /// line after the first one of the selection becomes a whole selected line.
    void SetSelection(int anchor, int caret);
    /// Whole lines chosen in the gutter: their text and, when another line follows, the last one's
    /// line break, so that cutting them takes them away entirely.
    void SelectLines(int from, int to);

    // --- Editing. Each does nothing in a read-only editor.
    /// Typed text, one undo step per character; replaces a selection through a cut.
    void TypeText(const QString& text);
    void Enter();
    void Backspace();
    void Delete();
    /// The clipboard text of the selection, markers of whole lines included.
    QString CopyText() const;
    /// Cuts the selection and returns what the clipboard should receive (empty when nothing was cut).
    QString Cut();
    /// Pastes clipboard text; lines that begin with a backslash become fields.
    void Paste(const QString& text);
    bool CanUndo() const { return FUndo.CanUndo(); }
    void Undo();
    const TLingUndo& UndoStore() const { return FUndo; }

    // --- Markers.
    /// A backslash typed now asks for a marker instead of being inserted.
    bool WantsMarkerDialog(QChar typed) const;
    /// The record marker line keeps its marker.
    bool CanEditMarker(int line) const { return !FReadOnly && line > 0 && line < FLines.Count(); }
    /// The field-marker dialog's choice for a line; false when refused.
    bool SetLineMarker(int line, const QString& marker);
    /// Insert Field: the line the marker dialog is for, a new one after the caret's line unless that
    /// line is empty and without marker; -1 in a read-only editor.
    int BeginInsertField();
    /// The dialog's answer; an empty marker takes the new line away again.
    void FinishInsertField(const QString& marker);

private:
    struct TPending {
        std::unique_ptr<TLingUndoItem> Item;
        int OldCount = 0;
        int LastLine = 0;
    };
    TPending BeginStep(TLingUndoItemType type, int firstLine, int lastLine);
    void EndStep(TPending pending);
    void RestoreStep(const TLingUndoItem& item);
    /// Removes the selection, markers with their lines, and puts the caret at its start.
    void RemoveSelection();
    /// The selection as the cut takes it: never the record marker line as a whole.
    void NormaliseCutSelection();
    TLingUndoItemType CutType() const;
    /// Cuts the selection as an undo step of its own; the clipboard is not involved.
    QString CutAsStep();
    void InsertAtCaret(const QString& text);
    void JoinWithNext(int line, int key, int caretAfter);
    /// `length` characters of a line from `from`, as one keystroke's step.
    void RemoveCharacters(int line, int from, int length, int key);
    void SetCaret(int position) {
        FAnchor = FCaret = position;
        FMovedAnchor = -1;
    }
    void PastePieces(const QStringList& pieces, bool endsWithBreak);

    TWdEditorLines FLines;
    QStringList FLoaded;
    TLingUndo FUndo;
    TNextMarkerRule FNextMarker;
    int FAnchor = 0;
    int FCaret = 0;
    /// Where a selection begun at a line's end was moved to; -1 when none is.
    int FMovedAnchor = -1;
    bool FModified = false;
    bool FReadOnly = false;
    TPending FInsertField;
    bool FInsertFieldModified = false;
};
