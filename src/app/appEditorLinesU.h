#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

/// One line of the record editor: its field marker (without backslash; empty for a continuation line)
/// and its text. The marker belongs to the line, so whatever moves the line moves its marker.
class TWdEditorLine {
public:
    TWdEditorLine() = default;
    TWdEditorLine(QString marker, QString text) : FMarker(std::move(marker)), FText(std::move(text)) {}

    /// "\marker text", "\marker" without text, the text alone without marker.
    QString GetMarkerAndText() const;
    QString GetMarkerWithBackslash() const {
        return HasMarker() ? QStringLiteral("\\") + FMarker : QString();
    }
    bool HasMarker() const { return !FMarker.isEmpty(); }
    bool operator==(const TWdEditorLine& other) const {
        return FMarker == other.FMarker && FText == other.FText && FSelected == other.FSelected;
    }

    QString FMarker;
    QString FText;
    /// The database line had a space after its marker though no text, which writing it back keeps.
    bool FSpaceAfterMarker = false;
    /// The whole line, marker included, is part of the selection.
    bool FSelected = false;
    /// Top and bottom pixel of the line in the gutter as last painted.
    int FVStart = 0;
    int FVEnd = 0;
};

/// Splits a database line into marker and text: "\mk text" gives "mk" and "text"; a line without
/// leading backslash is a continuation line.
TWdEditorLine SplitEditorLine(const QString& line);

/// The owning list of an editor's lines.
class TWdEditorLines {
public:
    TWdEditorLines() = default;
    TWdEditorLines(const TWdEditorLines& other) { Assign(other); }
    TWdEditorLines& operator=(const TWdEditorLines& other) {
        if (this != &other)
            Assign(other);
        return *this;
    }

    int Count() const { return static_cast<int>(FItems.size()); }
    /// Null past either end.
    TWdEditorLine* Item(int index) const;
    TWdEditorLine& operator[](int index) const { return *FItems[static_cast<std::size_t>(index)]; }
    TWdEditorLine* Add(const QString& marker, const QString& text);
    /// A new empty line at `index`, appended when the index is past the end.
    TWdEditorLine* Insert(int index);
    void InsertLine(int index, const TWdEditorLine& line);
    /// Ignored past the end.
    void Delete(int index);
    void Clear() { FItems.clear(); }
    void Assign(const TWdEditorLines& other);
    bool Equals(const TWdEditorLines& other) const;
    void DeleteSelectedLines();
    void RemoveBlankLinesAtEnd();
    void UnselectAll();
    /// Exactly the lines from `from` to `to` become selected.
    void Select(int from, int to);
    int GetSelectedCount() const;
    int GetFirstSelectedIndex() const;
    int GetLastSelectedIndex() const;
    /// Every line as GetMarkerAndText.
    QStringList ToStrings() const;
    static TWdEditorLines FromStrings(const QStringList& lines);

private:
    std::vector<std::unique_ptr<TWdEditorLine>> FItems;
};
