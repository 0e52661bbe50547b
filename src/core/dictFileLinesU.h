#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <vector>

/// Every line of a database file, held as one decoded text and the offsets of its lines, so that a
/// large lexicon costs one allocation rather than one per line. Records refer to lines by number.
class TWdFileLines {
public:
    /// The longest text the offsets can address (4 Gi UTF-16 units).
    static constexpr qsizetype kMaxTextSize = qsizetype(UINT32_MAX);

    /// Splits the text at CR LF, LF or CR; a final line end does not start another line. False (and an
    /// empty list) for a text longer than kMaxTextSize.
    bool SetText(QString text);
    void Clear();
    /// Adds a line, which holds no line end.
    void Append(QStringView line);

    int Count() const { return FStarts.empty() ? 0 : static_cast<int>(FStarts.size() - 1); }
    bool IsEmpty() const { return FStarts.empty(); }
    /// The line without its line end; valid until the list changes.
    QStringView At(int i) const {
        const uint32_t start = FStarts[size_t(i)];
        return QStringView(FText).mid(start, LineLength(start, FStarts[size_t(i) + 1]));
    }
    QString Line(int i) const { return At(i).toString(); }
    QString operator[](int i) const { return Line(i); }

    QStringList ToStringList() const;

private:
    /// A line's length from its start and the next line's: the line end (CR LF, LF or CR, or nothing after
    /// the last line) lies between them.
    qsizetype LineLength(uint32_t start, uint32_t next) const;

    QString FText;
    /// Where each line starts, then where a line after the last would start.
    std::vector<uint32_t> FStarts;
};
