/*
 * Edits one record as marked lines while caret and selection are flat character positions, which
 * count the text and one character per line break but no markers. An edit calls BeginStep to copy
 * the lines it will touch, changes them, then calls EndStep to measure the result and store the
 * step; RestoreStep reverses this from the copy alone. Whole-line selection lives in the lines'
 * FSelected flags, beside the anchor and caret, and decides whether a marker is copied or removed
 * with its text. Load must come first, since the position code relies on at least one line.
 */
#include "app/appEditorModelU.h"

namespace {

constexpr int KeyBackspace = 8;
constexpr int KeyDelete = 46;

// The same test as in SplitEditorLine, so a piece accepted here does have its backslash split off
// there.
bool IsFieldPiece(const QString& piece) {
    return piece.size() > 1 && piece.startsWith(QLatin1Char('\\'));
}

} // namespace

void TWdEditorModel::Load(const QStringList& recordLines) {
    FLoaded = recordLines;
    FLines = TWdEditorLines::FromStrings(recordLines);
    // An empty record still gets one line, because Length and LineColOf work from the last line
    // and the caret needs a place.
    if (FLines.Count() == 0)
        FLines.Add(QString(), QString());
    FUndo.Clear();
    FInsertField = {};
    FModified = false;
    SetCaret(0);
}

void TWdEditorModel::UndoAll() {
    Load(FLoaded);
}

QStringList TWdEditorModel::CommitLines() const {
    // Trimming happens on a copy, so committing leaves the editor's own lines and caret positions
    // alone.
    TWdEditorLines lines(FLines);
    lines.RemoveBlankLinesAtEnd();
    return lines.ToStrings();
}

int TWdEditorModel::PositionOf(int line, int col) const {
    int position = 0;
    for (int i = 0; i < line && i < FLines.Count(); ++i)
        position += static_cast<int>(FLines[i].FText.size()) + 1;
    return position + col;
}

TWdEditorPos TWdEditorModel::LineColOf(int position) const {
    int start = 0;
    for (int i = 0; i < FLines.Count(); ++i) {
        const int length = static_cast<int>(FLines[i].FText.size());
        if (position <= start + length || i == FLines.Count() - 1)
            return {i, std::clamp(position - start, 0, length)};
        start += length + 1;
    }
    return {};
}

int TWdEditorModel::Length() const {
    return PositionOf(FLines.Count() - 1, 0) + FLines[FLines.Count() - 1].FText.size();
}

QString TWdEditorModel::PlainText() const {
    QStringList texts;
    for (int i = 0; i < FLines.Count(); ++i)
        texts << FLines[i].FText;
    return texts.join(QLatin1Char('\n'));
}

void TWdEditorModel::SetSelection(int anchor, int caret) {
    anchor = std::clamp(anchor, 0, Length());
    caret = std::clamp(caret, 0, Length());
    FLines.UnselectAll();
    FAnchor = anchor;
    FCaret = caret;
    if (!HasSelection()) {
        FMovedAnchor = -1;
        return;
    }
    const int length = SelLength();
    const TWdEditorPos first = LineColOf(SelStart());
    // A selection begun at the end of a line is meant to take the next line from its start.
    const bool moving = SelStart() == anchor && first.Line + 1 < FLines.Count() &&
                        first.Col == FLines[first.Line].FText.size();
    // The control keeps the moved start as its anchor; while it does, the first line stays whole.
    const bool moved = moving || (anchor == FMovedAnchor && caret > anchor);
    if (moving) {
        FAnchor = SelStart() + 1;
        FCaret = std::min(FAnchor + length, Length());
    }
    FMovedAnchor = moved ? FAnchor : -1;
    const int firstLine = LineColOf(SelStart()).Line;
    // The last selected character decides, so a selection that stops at column 0 of a line does
    // not mark that line.
    const int lastLine = LineColOf(SelEnd() - 1).Line;
    // Unless the start was moved, the first line is skipped: it counts as partly selected and its
    // marker stays out of copies and cuts.
    for (int i = firstLine + (moved ? 0 : 1); i <= lastLine; ++i)
        FLines[i].FSelected = true;
}

void TWdEditorModel::SelectLines(int from, int to) {
    from = std::clamp(from, 0, FLines.Count() - 1);
    to = std::clamp(to, from, FLines.Count() - 1);
    FMovedAnchor = -1;
    FAnchor = PositionOf(from, 0);
    FCaret = to + 1 < FLines.Count() ? PositionOf(to + 1, 0) : PositionOf(to, FLines[to].FText.size());
    FLines.Select(from, to);
}

// Call this before the lines or the caret change, as it records both. The range must cover
// whatever the edit alters, because undo puts back nothing outside it.
TWdEditorModel::TPending TWdEditorModel::BeginStep(TLingUndoItemType type, int firstLine, int lastLine) {
    TPending pending;
    pending.Item = std::make_unique<TLingUndoItem>();
    TLingUndoItem& item = *pending.Item;
    item.FType = type;
    item.FSelStart = SelStart();
    item.FSelLength = SelLength();
    item.FSelText = HasSelection() ? PlainText().mid(SelStart(), SelLength()) : QString();
    item.FLineNum = firstLine;
    item.FMarkerSelStart = FLines.GetFirstSelectedIndex();
    item.FMarkerSelEnd = FLines.GetLastSelectedIndex();
    item.FUndoLineText = FLines[firstLine].FText;
    // The copies carry their FSelected flags, which is how undo brings back a whole-line
    // selection.
    for (int i = firstLine; i <= lastLine; ++i)
        item.FLines.InsertLine(item.FLines.Count(), FLines[i]);
    pending.OldCount = FLines.Count();
    pending.LastLine = lastLine;
    return pending;
}

void TWdEditorModel::EndStep(TPending pending) {
    TLingUndoItem& item = *pending.Item;
    // The growth of the list plus the lines copied gives the lines now in their place. Enter
    // copies 1 line and takes 4 lines to 5, so 5 - 4 + 1 = 2.
    item.FLinesAfter = FLines.Count() - pending.OldCount + item.FLines.Count();
    if (const TWdEditorLine* line = FLines.Item(item.FLineNum))
        item.FRedoLineText = line->FText;
    FUndo.Add(std::move(pending.Item));
    FModified = true;
}

void TWdEditorModel::RestoreStep(const TLingUndoItem& item) {
    // Deleting at the same index works because the following lines move up.
    for (int i = 0; i < item.FLinesAfter; ++i)
        FLines.Delete(item.FLineNum);
    // Flags set since the step are cleared before the old lines go in, so that the restored flags
    // alone remain.
    FLines.UnselectAll();
    for (int i = 0; i < item.FLines.Count(); ++i)
        FLines.InsertLine(item.FLineNum + i, item.FLines[i]);
    FMovedAnchor = -1;
    FAnchor = std::clamp(item.FSelStart, 0, Length());
    // The anchor is put at the start and the caret at the end, so a selection made backwards
    // returns as a forward one.
    FCaret = std::clamp(item.FSelStart + item.FSelLength, 0, Length());
}

void TWdEditorModel::Undo() {
    const TLingUndoItem* item = FUndo.GetCurrentItem();
    if (FReadOnly || !item)
        return;
    RestoreStep(*item);
    // The step stays in the store, and `item` stays valid, until the next Add drops it.
    FUndo.DecIndex();
    FModified = true;
}

// --- Removing a selection.

void TWdEditorModel::NormaliseCutSelection() {
    if (!FLines[0].FSelected || SelStart() != 0)
        return;
    FLines[0].FSelected = false;
    const int end = SelEnd();
    const int secondLine = FLines.Count() > 1 ? PositionOf(1, 0) : end;
    FAnchor = std::min(secondLine, end);
    FCaret = end;
}

// The type describes the cut in the stored step; RestoreStep does not read it and undoes all types
// alike.
TLingUndoItemType TWdEditorModel::CutType() const {
    const TWdEditorPos first = LineColOf(SelStart());
    const TWdEditorPos last = LineColOf(SelEnd());
    const bool firstWhole = first.Col == 0 && FLines[first.Line].FSelected;
    if (firstWhole && first.Line == last.Line)
        return TLingUndoItemType::utCutMarkerAndStartOfLine;
    if (!firstWhole || first.Line == last.Line || last.Col == 0)
        return TLingUndoItemType::utCut;
    return TLingUndoItemType::utCutFullLinesAndPartOfLastLine;
}

void TWdEditorModel::RemoveSelection() {
    const TWdEditorPos first = LineColOf(SelStart());
    const TWdEditorPos last = LineColOf(SelEnd());
    const TWdEditorLine& top = FLines[first.Line];
    const TWdEditorLine& bottom = FLines[last.Line];
    if (first.Col == 0 && last.Col == 0 && last.Line > first.Line) {
        // Whole lines with their line breaks: they go, markers and all; the record marker line only
        // loses its text.
        const int from = first.Line == 0 ? 1 : first.Line;
        if (first.Line == 0)
            FLines[0].FText.clear();
        for (int i = from; i < last.Line; ++i)
            FLines.Delete(from);
    } else {
        // What is left of the first and last line becomes one line under the first line's marker.
        // Cutting from "a|bc" to "de|fg" leaves "afg".
        QString marker = top.FMarker;
        if (first.Col == 0 && first.Line > 0 && top.FSelected)
            marker.clear();
        // Built before the loop below, which destroys the lines that `top` and `bottom` refer to.
        TWdEditorLine merged(marker, top.FText.left(first.Col) + bottom.FText.mid(last.Col));
        for (int i = first.Line; i <= last.Line; ++i)
            FLines.Delete(first.Line);
        FLines.InsertLine(first.Line, merged);
    }
    FLines.UnselectAll();
    SetCaret(PositionOf(first));
}

QString TWdEditorModel::CutAsStep() {
    NormaliseCutSelection();
    if (!HasSelection())
        return QString();
    // The text has to be taken while the lines and their flags are still there, and after the
    // normalising, so that the clipboard gets what is really removed.
    const QString text = CopyText();
    TPending step = BeginStep(CutType(), LineColOf(SelStart()).Line, LineColOf(SelEnd()).Line);
    step.Item->FText = text;
    RemoveSelection();
    EndStep(std::move(step));
    return text;
}

QString TWdEditorModel::Cut() {
    if (FReadOnly)
        return QString();
    return CutAsStep();
}

QString TWdEditorModel::CopyText() const {
    if (!HasSelection())
        return QString();
    const TWdEditorPos first = LineColOf(SelStart());
    const TWdEditorPos last = LineColOf(SelEnd());
    // A piece from within one line is plain text; the marker comes along when the line is flagged
    // as whole.
    if (first.Line == last.Line && !FLines[first.Line].FSelected)
        return FLines[first.Line].FText.mid(first.Col, last.Col - first.Col);
    QString text;
    for (int i = first.Line; i <= last.Line; ++i) {
        // The previous line has already added its line break, and this line's marker must not be
        // copied.
        if (i == last.Line && last.Col == 0 && i > first.Line)
            break;
        const TWdEditorLine& line = FLines[i];
        const int from = i == first.Line ? first.Col : 0;
        const int to = i == last.Line ? last.Col : static_cast<int>(line.FText.size());
        const QString part = line.FText.mid(from, to - from);
        if (line.HasMarker() && line.FSelected && from == 0)
            text += line.GetMarkerWithBackslash() + (part.isEmpty() ? QString() : QStringLiteral(" "));
        text += part;
        if (i < last.Line)
            text += QStringLiteral("\r\n");
    }
    return text;
}

// --- Typing.

void TWdEditorModel::InsertAtCaret(const QString& text) {
    const TWdEditorPos at = LineColOf(FCaret);
    FLines[at.Line].FText.insert(at.Col, text);
    SetCaret(FCaret + static_cast<int>(text.size()));
}

void TWdEditorModel::TypeText(const QString& text) {
    if (FReadOnly || text.isEmpty())
        return;
    // The cut is a step of its own, so undo first takes back the typed characters and then
    // restores the selection.
    if (HasSelection())
        CutAsStep();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            Enter();
            continue;
        }
        // A surrogate pair is one keystroke.
        const qsizetype length = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const int line = CurrentLine();
        TPending step = BeginStep(TLingUndoItemType::utDefault, line, line);
        step.Item->FKey = c.unicode();
        step.Item->FText = text.mid(i, length);
        InsertAtCaret(step.Item->FText);
        EndStep(std::move(step));
        // Steps over the second half of a surrogate pair, which has just been inserted with the
        // first.
        i += length - 1;
    }
}

void TWdEditorModel::Enter() {
    if (FReadOnly)
        return;
    if (HasSelection())
        CutAsStep();
    const TWdEditorPos at = LineColOf(FCaret);
    TPending step = BeginStep(TLingUndoItemType::utEnterPressed, at.Line, at.Line);
    step.Item->FKey = '\r';
    TWdEditorLine& line = FLines[at.Line];
    // The text after the caret moves to the new line: Enter in "a|bc" gives "a" and "bc".
    TWdEditorLine added(QString(), line.FText.mid(at.Col));
    line.FText.truncate(at.Col);
    const QString next = FNextMarker ? FNextMarker(line.FMarker) : QString();
    const TWdEditorLine* after = FLines.Item(at.Line + 1);
    // The usual next marker is not given when the line below already has it, which would make two
    // such fields in a row; the new line is then a continuation line.
    if (!next.isEmpty() && (!after || after->FMarker != next))
        added.FMarker = next;
    FLines.InsertLine(at.Line + 1, added);
    SetCaret(PositionOf(at.Line + 1, 0));
    EndStep(std::move(step));
}

// The upper line keeps its marker and the lower one's is lost, so callers make sure that the lower
// line has none. `caretAfter` is a position in the joined text.
void TWdEditorModel::JoinWithNext(int line, int key, int caretAfter) {
    TPending step = BeginStep(TLingUndoItemType::utDeleteBlankLine, line, line + 1);
    step.Item->FKey = key;
    FLines[line].FText += FLines[line + 1].FText;
    FLines.Delete(line + 1);
    SetCaret(caretAfter);
    EndStep(std::move(step));
}

void TWdEditorModel::RemoveCharacters(int line, int from, int length, int key) {
    TPending step = BeginStep(TLingUndoItemType::utDefault, line, line);
    step.Item->FKey = key;
    FLines[line].FText.remove(from, length);
    SetCaret(PositionOf(line, from));
    EndStep(std::move(step));
}

void TWdEditorModel::Backspace() {
    if (FReadOnly)
        return;
    if (HasSelection()) {
        CutAsStep();
        return;
    }
    const TWdEditorPos at = LineColOf(FCaret);
    if (at.Col > 0) {
        const QString& text = FLines[at.Line].FText;
        const bool pair =
            at.Col > 1 && text.at(at.Col - 1).isLowSurrogate() && text.at(at.Col - 2).isHighSurrogate();
        RemoveCharacters(at.Line, at.Col - (pair ? 2 : 1), pair ? 2 : 1, KeyBackspace);
        return;
    }
    if (at.Line == 0)
        return; // the record marker stays
    // At the start of a field the first Backspace takes the marker, making a continuation line;
    // the next one joins it to the line above.
    if (FLines[at.Line].HasMarker()) {
        TPending step = BeginStep(TLingUndoItemType::utMarkerChange, at.Line, at.Line);
        step.Item->FKey = KeyBackspace;
        step.Item->FPrevMarker = FLines[at.Line].FMarker;
        FLines[at.Line].FMarker.clear();
        EndStep(std::move(step));
        return;
    }
    // The caret goes to where the line break was: with "ab" and "cd" it moves from 3 to 2, the end
    // of "ab".
    JoinWithNext(at.Line - 1, KeyBackspace, FCaret - 1);
}

void TWdEditorModel::Delete() {
    if (FReadOnly)
        return;
    if (HasSelection()) {
        CutAsStep();
        return;
    }
    const TWdEditorPos at = LineColOf(FCaret);
    const QString& text = FLines[at.Line].FText;
    if (at.Col < text.size()) {
        const bool pair = text.at(at.Col).isHighSurrogate() && at.Col + 1 < text.size();
        RemoveCharacters(at.Line, at.Col, pair ? 2 : 1, KeyDelete);
        return;
    }
    const TWdEditorLine* next = FLines.Item(at.Line + 1);
    if (!next || next->HasMarker())
        return; // a field below is never pulled into this one
    JoinWithNext(at.Line, KeyDelete, FCaret);
}

// --- Paste.

void TWdEditorModel::Paste(const QString& clipboardText) {
    if (FReadOnly || clipboardText.isEmpty())
        return;
    QString text = clipboardText;
    // The pairs are replaced first; otherwise "\r\n" would become two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList pieces = text.split(QLatin1Char('\n'));
    const bool endsWithBreak = pieces.size() > 1 && pieces.last().isEmpty();
    // Must run before BeginStep, so that the step records the selection that is really removed.
    NormaliseCutSelection();
    // A field may give its marker to the line after the selection, so that line is kept too.
    const int lastLine = std::min(LineColOf(SelEnd()).Line + 1, FLines.Count() - 1);
    TPending step = BeginStep(TLingUndoItemType::utPaste, LineColOf(SelStart()).Line, lastLine);
    step.Item->FText = clipboardText;
    // Removed directly and not through CutAsStep, so one undo takes back both the paste and the
    // removal.
    if (HasSelection())
        RemoveSelection();
    PastePieces(pieces, endsWithBreak);
    step.Item->FPasteSelEnd = FCaret;
    EndStep(std::move(step));
}

void TWdEditorModel::PastePieces(const QStringList& pieces, bool endsWithBreak) {
    TWdEditorPos at = LineColOf(FCaret);
    if (endsWithBreak && at.Col == 0 && at.Line > 0) {
        // Whole lines pasted at a line's start go in before it, so that the line keeps its marker.
        for (int i = 0; i + 1 < pieces.size(); ++i)
            FLines.InsertLine(at.Line + i, IsFieldPiece(pieces[i]) ? SplitEditorLine(pieces[i])
                                                                   : TWdEditorLine(QString(), pieces[i]));
        SetCaret(PositionOf(at.Line + static_cast<int>(pieces.size()) - 1, 0));
        return;
    }
    // `current` and `col` follow the end of what has been pasted so far, where the text set aside
    // is finally added.
    int current = at.Line;
    int col = at.Col;
    QString setAside;
    for (int i = 0; i < pieces.size(); ++i) {
        const QString& piece = pieces[i];
        const bool last = i + 1 == pieces.size();
        if (IsFieldPiece(piece)) {
            const TWdEditorLine field = SplitEditorLine(piece);
            TWdEditorLine* following = FLines.Item(current + 1);
            // A field normally gets a line of its own. Between two continuation lines, with more
            // pieces to come, it is merged into the lower one, which takes its marker and has its
            // text put in front.
            if (last || endsWithBreak || FLines[current].HasMarker() || !following ||
                following->HasMarker()) {
                FLines.InsertLine(current + 1, field);
            } else {
                following->FMarker = field.FMarker;
                following->FText.prepend(field.FText);
            }
            ++current;
            col = static_cast<int>(field.FText.size());
        } else if (i == 0) {
            QString& lineText = FLines[current].FText;
            // The rest of the caret's line waits until the last piece is in: pasting "x\ny" into
            // "ab|cd" gives "abx" and "ycd", with the caret after "y".
            setAside = lineText.mid(col);
            lineText = lineText.left(col) + piece;
            col += static_cast<int>(piece.size());
        } else {
            FLines.InsertLine(current + 1, TWdEditorLine(QString(), piece));
            ++current;
            col = static_cast<int>(piece.size());
        }
    }
    FLines[current].FText += setAside;
    SetCaret(PositionOf(current, col));
}

// --- Markers.

bool TWdEditorModel::WantsMarkerDialog(QChar typed) const {
    if (FReadOnly || typed != QLatin1Char('\\') || HasSelection())
        return false;
    const TWdEditorPos at = LineColOf(FCaret);
    return at.Col == 0 && at.Line > 0;
}

bool TWdEditorModel::SetLineMarker(int line, const QString& marker) {
    const QString trimmed = marker.trimmed();
    // A written line is split at its first space, so a marker with a space inside would be read
    // back as a shorter marker plus text.
    if (!CanEditMarker(line) || trimmed.isEmpty() || trimmed.contains(QLatin1Char(' ')) ||
        trimmed.contains(QLatin1Char('\\')))
        return false;
    TPending step = BeginStep(TLingUndoItemType::utMarkerChange, line, line);
    step.Item->FPrevMarker = FLines[line].FMarker;
    step.Item->FNewMarker = trimmed;
    FLines[line].FMarker = trimmed;
    EndStep(std::move(step));
    return true;
}

int TWdEditorModel::BeginInsertField() {
    if (FReadOnly)
        return -1;
    const int line = CurrentLine();
    // An empty continuation line is used as it is; no step is opened, and FinishInsertField then
    // goes through SetLineMarker.
    if (!FLines[line].HasMarker() && FLines[line].FText.isEmpty())
        return line;
    FInsertFieldModified = FModified;
    // The step stays open while the dialog is shown. The caret moves to the new line and must stay
    // there, as FinishInsertField finds the line through it.
    FInsertField = BeginStep(TLingUndoItemType::utMarkerChange, line, line);
    FLines.InsertLine(line + 1, TWdEditorLine());
    SetCaret(PositionOf(line + 1, 0));
    return line + 1;
}

void TWdEditorModel::FinishInsertField(const QString& marker) {
    const int line = CurrentLine();
    if (!FInsertField.Item) {
        SetLineMarker(line, marker);
        return;
    }
    TPending step = std::move(FInsertField);
    FInsertField = {};
    const QString trimmed = marker.trimmed();
    if (trimmed.isEmpty() || !CanEditMarker(line)) {
        // EndStep is not called for a refused field, so the count RestoreStep needs is worked out
        // here: 1 line copied and 1 added make 2 to replace. The step never reaches the undo
        // store.
        step.Item->FLinesAfter = FLines.Count() - step.OldCount + step.Item->FLines.Count();
        RestoreStep(*step.Item);
        FModified = FInsertFieldModified;
        return;
    }
    step.Item->FNewMarker = trimmed;
    FLines[line].FMarker = trimmed;
    EndStep(std::move(step));
}
