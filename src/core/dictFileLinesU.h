#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

/// Every line of a database file, held as one decoded text and the offsets of its lines, so that a
/// large lexicon costs one allocation rather than one per line. Records refer to lines by number.
class TWdFileLines {
public:
    /// Splits the text at CR LF, LF or CR; a final line end does not start another line.
    void SetText(QString text);
    void Clear();
    void Append(QStringView line);

    int Count() const { return static_cast<int>(FStarts.size()); }
    bool IsEmpty() const { return FStarts.empty(); }
    /// The line without its line end; valid until the list changes.
    QStringView At(int i) const { return QStringView(FText).mid(FStarts[size_t(i)], FLengths[size_t(i)]); }
    QString Line(int i) const { return At(i).toString(); }
    QString operator[](int i) const { return Line(i); }

    QStringList ToStringList() const;

private:
    QString FText;
    std::vector<qsizetype> FStarts;
    std::vector<int> FLengths;
};
