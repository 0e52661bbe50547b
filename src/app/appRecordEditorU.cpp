/*
 * Turns what the user does in the edit control and its gutter into operations on the line model,
 * then shows the control the model's lines again. An operation that changes lines ends in After(),
 * which rebuilds the display and emits Changed, while a mere move of the selection takes the
 * cheaper ShowSelection(). The control's own text is read only to be compared with the model, so
 * any new way of editing has to go through FModel or it is overwritten.
 */
#include "app/appRecordEditorU.h"

#include "widgets/wgtEditorGutterU.h"
#include "widgets/wgtRichEditU.h"

#include <QApplication>
#include <QClipboard>

TAppRecordEditor::TAppRecordEditor(TMzRichEdit* edit, QObject* parent) : QObject(parent), FEdit(edit) {
    connect(edit, &TMzRichEdit::TextTyped, this, &TAppRecordEditor::Typed);
    connect(edit, &TMzRichEdit::EnterPressed, this, [this] {
        FModel.Enter();
        After();
    });
    connect(edit, &TMzRichEdit::BackspacePressed, this, [this] {
        FModel.Backspace();
        After();
    });
    connect(edit, &TMzRichEdit::DeletePressed, this, [this] {
        FModel.Delete();
        After();
    });
    connect(edit, &TMzRichEdit::CutRequested, this, &TAppRecordEditor::Cut);
    connect(edit, &TMzRichEdit::CopyRequested, this, &TAppRecordEditor::Copy);
    connect(edit, &TMzRichEdit::PasteRequested, this, [this](const QString& text) {
        FModel.Paste(text);
        After();
    });
    connect(edit, &TMzRichEdit::UndoRequested, this, &TAppRecordEditor::Undo);
    connect(edit, &TMzRichEdit::InsertFieldRequested, this, &TAppRecordEditor::InsertField);
    connect(edit, &TMzRichEdit::SelectionMoved, this, &TAppRecordEditor::SelectionMoved);
    // The lines are the truth: text changed any other way is put back as they have it.
    connect(edit, &TMzRichEdit::TextChangedBehind, this, [this] {
        // Text that already agrees with the model is left alone, so the control is not rebuilt for
        // nothing.
        if (FEdit->toPlainText() != FModel.PlainText())
            Refresh();
    });
    TMzEditorGutter* gutter = edit->Gutter();
    connect(gutter, &TMzEditorGutter::LinesSelected, this, [this](int from, int to) {
        FModel.SelectLines(from, to);
        ShowSelection();
    });
    connect(gutter, &TMzEditorGutter::MarkerDialogRequested, this, &TAppRecordEditor::EditFieldMarker);
    connect(gutter, &TMzEditorGutter::CutRequested, this, &TAppRecordEditor::Cut);
    connect(gutter, &TMzEditorGutter::CopyRequested, this, &TAppRecordEditor::Copy);
}

void TAppRecordEditor::Load(const QStringList& recordLines) {
    FModel.Load(recordLines);
    Refresh();
    FEdit->SetFirstVisibleLine(0);
    Q_EMIT Changed();
}

// Selection and scroll position are read before the model is reset and put back afterwards, the
// scroll position last because Refresh shows all lines anew.
void TAppRecordEditor::UndoAll() {
    const int first = FEdit->FirstVisibleLine();
    const int anchor = FModel.Anchor();
    const int caret = FModel.Caret();
    FModel.UndoAll();
    FModel.SetSelection(anchor, caret);
    Refresh();
    FEdit->SetFirstVisibleLine(first);
    Q_EMIT Changed();
}

void TAppRecordEditor::SetReadOnly(bool readOnly) {
    FModel.SetReadOnly(readOnly);
    FEdit->setReadOnly(readOnly);
}

void TAppRecordEditor::SetModified(bool modified) {
    FModel.SetModified(modified);
    Q_EMIT Changed();
}

void TAppRecordEditor::Refresh() {
    std::vector<TMzRichEditLine> lines;
    const TWdEditorLines& model = FModel.Lines();
    QString fieldMarker;
    // The marker is carried from line to line: a line without one after a line marked "ge" still
    // asks the font rule for "ge". Lines ahead of the first marker ask with an empty string, and
    // without a rule the control's own font serves.
    for (int i = 0; i < model.Count(); ++i) {
        // A continuation line is shown in the font of its field.
        if (model[i].HasMarker())
            fieldMarker = model[i].FMarker;
        lines.push_back({model[i].FMarker, model[i].FText, FFontOf ? FFontOf(fieldMarker) : FEdit->font(),
                         model[i].FSelected});
    }
    FEdit->ShowLines(lines, FModel.Anchor(), FModel.Caret());
}

// Passes on only positions and the per-line selected flags, in line order; the text stays as it
// is.
void TAppRecordEditor::ShowSelection() {
    std::vector<bool> selected;
    for (int i = 0; i < FModel.Lines().Count(); ++i)
        selected.push_back(FModel.Lines()[i].FSelected);
    FEdit->ShowSelection(FModel.Anchor(), FModel.Caret(), selected);
    Q_EMIT Changed();
}

void TAppRecordEditor::SelectionMoved(int anchor, int caret) {
    FModel.SetSelection(anchor, caret);
    ShowSelection();
}

void TAppRecordEditor::After() {
    Refresh();
    Q_EMIT Changed();
}

void TAppRecordEditor::Typed(const QString& text) {
    // One signal can bring several characters. One that calls for the marker dialog is not typed:
    // the dialog is asked about the caret's line, and the remaining characters go on afterwards.
    for (const QChar c : text) {
        if (FModel.WantsMarkerDialog(c)) {
            EditFieldMarker(FModel.CurrentLine());
            continue;
        }
        FModel.TypeText(QString(c));
    }
    After();
}

void TAppRecordEditor::Cut() {
    const QString text = FModel.Cut();
    // An empty cut leaves the clipboard's earlier contents in place.
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
    After();
}

void TAppRecordEditor::Copy() {
    const QString text = FModel.CopyText();
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

void TAppRecordEditor::Paste() {
    FModel.Paste(QApplication::clipboard()->text());
    After();
}

void TAppRecordEditor::Undo() {
    FModel.Undo();
    After();
}

void TAppRecordEditor::EditFieldMarker(int line) {
    if (!FModel.CanEditMarker(line) || !FAskMarker)
        return;
    QString chosen;
    if (FAskMarker(line, FModel.Lines()[line].FMarker, chosen))
        FModel.SetLineMarker(line, chosen);
    After();
}

void TAppRecordEditor::InsertField() {
    // A negative line means that the model began no insertion, so there is nothing to finish.
    const int line = FModel.BeginInsertField();
    if (line < 0)
        return;
    // The line just begun must be on screen while the dialog asks for its marker.
    Refresh();
    QString chosen;
    const bool answered = FAskMarker && FAskMarker(line, FModel.Lines()[line].FMarker, chosen);
    // Called after a cancelled dialog too, with a null string, so that an insertion once begun is
    // concluded either way.
    FModel.FinishInsertField(answered ? chosen : QString());
    After();
}
