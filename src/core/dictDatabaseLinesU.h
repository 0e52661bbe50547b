#pragma once

#include "core/dictLineStartsU.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

/// The lines of a database file (an open lexicon's, or a marker file such as a semantic-domain list), held
/// once for the whole file as UTF-8 and the offsets of its lines: half the memory of decoded text, and a
/// UTF-8 file needs no decoding to be read. Records refer to lines by number; a line is decoded when it is
/// asked for, a record's lines all at once.
class TWdDatabaseLines {
public:
    /// The most bytes the offsets can address (4 GiB).
    static constexpr qsizetype kMaxBytes = qsizetype(UINT32_MAX);

    /// Takes the file's text as UTF-8 and splits it at CR LF, LF or CR; a final line end does not start
    /// another line. False (and an empty list) when it is longer than kMaxBytes.
    bool SetUtf8(QByteArray bytes);
    /// The same for decoded text; a lone surrogate is kept (see HeldText).
    bool SetText(QStringView text);
    void Clear();
    /// Adds a line, which holds no line end.
    void Append(QStringView line);

    int Count() const { return FStarts.Empty() ? 0 : static_cast<int>(FStarts.Size() - 1); }
    bool IsEmpty() const { return FStarts.Empty(); }
    /// The line without its line end; a byte order mark at its start is a character of it, and a kept
    /// lone surrogate comes back as itself (see HeldText).
    QString Line(int i) const;
    QString operator[](int i) const { return Line(i); }
    /// The line's bytes without its line end; valid until the list changes.
    QByteArrayView Utf8(int i) const;
    /// The bytes of lines [first, last] with their line ends, as the file had them, when every one of those
    /// lines ends in CR LF; an empty view otherwise. Valid until the list changes.
    QByteArrayView CrLfSpan(int first, int last) const;
    /// Whether the line begins with the text, compared without decoding the line.
    bool LineStartsWith(int i, QStringView text) const;
    /// The numbers of the lines that begin with the text, in order.
    std::vector<int> LinesStartingWith(QStringView text) const;

    /// Decodes lines [first, last] at once into `text`; `lines` receives a view of each, valid while
    /// `text` is unchanged. Reusing the two across records decodes a whole lexicon without an allocation
    /// per line.
    void DecodeLines(int first, int last, QString* text, std::vector<QStringView>* lines) const;
    /// Calls `visit` with each line of [first, last) and its number, decoded a block at a time; a line's
    /// view is valid during its call only. A false from `visit` ends the walk.
    void ForEachLine(int first, int last, const std::function<bool(int, QStringView)>& visit) const;

    QStringList ToStringList() const;

    /// The numbers of the lines (from 0) whose bytes are not well-formed UTF-8, the first `most` of them;
    /// `count` (when given) receives how many there are in all.
    std::vector<int> IllFormedLines(int most, int* count = nullptr) const;

    /// Changes whenever the lines do, and no two different contents of any list share it: what was
    /// gathered from the lines stays valid while their version does.
    quint64 Version() const { return FVersion; }

private:
    void Changed();
    /// The views of lines [first, last] in their decoded text, from the lines' byte lengths; false (and
    /// no views) when those do not account for the text exactly. Only for well-formed UTF-8.
    bool SplitByByteLengths(int first, int last, const char16_t* text, const char16_t* textEnd,
                            std::vector<QStringView>* lines) const;

    /// Below this size the check for damaged UTF-8 is not worth a thread of its own.
    static constexpr qsizetype kCheckAsideBytes = 4 * 1024 * 1024;

    quint64 FVersion = 0;
    /// Whether the bytes are well-formed UTF-8, when a check has already said so.
    std::optional<bool> FWellFormed;
    QByteArray FBytes;
    /// Where each line starts, then where a line after the last would start.
    TWdLineStarts FStarts;
};
