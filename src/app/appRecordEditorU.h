#pragma once

#include "app/appEditorModelU.h"

#include <QFont>
#include <QObject>
#include <functional>

class TMzRichEdit;

/// Joins the record editor's model to its control: each key or request of the control becomes an
/// operation on the model, after which the control shows the model's lines again. The clipboard is
/// filled here, by Cut and Copy only.
class TAppRecordEditor : public QObject {
    Q_OBJECT
public:
    /// Asks for a line's marker (the field-marker dialog): false when cancelled.
    using TMarkerAsk = std::function<bool(int line, const QString& current, QString& chosen)>;

    TAppRecordEditor(TMzRichEdit* edit, QObject* parent = nullptr);

    TWdEditorModel& Model() { return FModel; }
    TMzRichEdit* Edit() const { return FEdit; }
    void SetFontRule(std::function<QFont(const QString& marker)> rule) { FFontOf = std::move(rule); }
    void SetMarkerAsk(TMarkerAsk ask) { FAskMarker = std::move(ask); }

    void Load(const QStringList& recordLines);
    void UndoAll();
    void SetReadOnly(bool readOnly);
    bool IsModified() const { return FModel.Modified(); }
    void SetModified(bool modified);

    void Cut();
    void Copy();
    void Paste();
    void Undo();
    void InsertField();
    /// The field-marker dialog for a line; nothing for the record marker line or a read-only editor.
    void EditFieldMarker(int line);
    /// Shows the model's lines and selection in the control.
    void Refresh();

Q_SIGNALS:
    /// Text, selection or undo store changed: the commands follow.
    void Changed();

private:
    void Typed(const QString& text);
    void SelectionMoved(int anchor, int caret);
    void ShowSelection();
    void After();

    TMzRichEdit* FEdit;
    TWdEditorModel FModel;
    std::function<QFont(const QString&)> FFontOf;
    TMarkerAsk FAskMarker;
};
