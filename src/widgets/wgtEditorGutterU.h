#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

class TMzRichEdit;
class QMenu;

/// What the gutter writes beside each line.
enum class TMzMarkersViewMode { emvMarkers, emvFieldNames, emvMarkersAndFieldNames };

/// The strip left of the record editor: each line's marker or field name, the caret's line and the whole
/// lines selected. A click selects a line, a drag a run of lines, a double click asks for the line's
/// marker; the owner of the lines does each.
class TMzEditorGutter : public QWidget {
    Q_OBJECT
public:
    explicit TMzEditorGutter(TMzRichEdit* editor);

    void SetMode(TMzMarkersViewMode mode);
    TMzMarkersViewMode Mode() const { return FMode; }
    /// The field name shown for a marker.
    void SetFieldNames(std::function<QString(const QString& marker)> names) {
        FFieldNames = std::move(names);
    }
    /// Background of lines that are neither current nor selected (the title panel's colour, or the
    /// read-only tab's).
    void SetLineColour(const QColor& colour);
    int WidthWanted() const;
    /// The line under a gutter y position; -1 below the last line.
    int LineAt(int y) const;
    /// The label of a line as painted.
    QString LabelOf(int line) const;

Q_SIGNALS:
    void LinesSelected(int from, int to);
    void MarkerDialogRequested(int line);
    void CutRequested();
    void CopyRequested();
    void ModeChosen(TMzMarkersViewMode mode);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    TMzRichEdit* FEditor;
    TMzMarkersViewMode FMode = TMzMarkersViewMode::emvMarkers;
    std::function<QString(const QString&)> FFieldNames;
    QColor FLineColour = QColor(247, 254, 255);
    int FDragStart = -1;
};
