#include "core/dictDatabaseLinesU.h"
#include "core/dictLineStartsU.h"
#include "text/classHeldTextU.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(DatabaseLinesTest, SplitsAtEveryKindOfLineEndAndDecodesEachLine) {
    struct Case {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r\n\r\nc", {"a", "b", "", "c"}},
        {"\r\n", {""}},
        {"a\n\r\n", {"a", ""}},
        {"a\n\rb", {"a", "", "b"}},
        // A character cut by a line end, and a stray byte, decode to replacement characters of their own.
        {"\\lx \xC3\n\xA9x\r\n\xFF", {u"\\lx \uFFFD"_s, u"\uFFFDx"_s, u"\uFFFD"_s}},
        {"\\lx \xC9\x94\xCC\x83 \xF0\x9F\x98\x80", {u"\\lx \u0254\u0303 \U0001F600"_s}},
    };
    for (const Case& c : cases) {
        TWdDatabaseLines lines;
        ASSERT_TRUE(lines.SetUtf8(c.bytes));
        EXPECT_EQ(lines.ToStringList(), c.lines) << c.bytes.toStdString();
        if (lines.IsEmpty())
            continue;
        QString text;
        std::vector<QStringView> views;
        lines.DecodeLines(0, lines.Count() - 1, &text, &views);
        QStringList decoded;
        for (QStringView view : views)
            decoded << view.toString();
        EXPECT_EQ(decoded, c.lines) << c.bytes.toStdString();
    }
}

TEST(DatabaseLinesTest, FindsLineEndsAtEveryOffsetOfLongAndShortLines) {
    // Lines of every length from empty to past two blocks of the line-end search, each kind of line end
    // in turn, so that ends fall all over a block; first a CR LF and a lone CR split by a block's edge.
    const QByteArray ends[] = {"\n", "\r\n", "\r"};
    QByteArray bytes = QByteArray(63, 'a') + "\r\n" + QByteArray(62, 'b') + "\ry\n";
    QStringList expected = {QString(63, u'a'), QString(62, u'b'), u"y"_s};
    QByteArray previous = "\n";
    for (int length = 0; length <= 140; ++length)
        for (const QByteArray& end : ends) {
            // An empty line after a lone CR would join it to the next LF.
            const QByteArray line = QByteArray(length, 'x') + (length % 7 == 3 ? "\xC3\xA9" : "");
            if (line.isEmpty() && previous == "\r" && end.startsWith('\n'))
                continue;
            bytes += line + end;
            expected << QString::fromUtf8(line);
            previous = end;
        }
    bytes += "tail";
    expected << u"tail"_s;
    TWdDatabaseLines lines;
    ASSERT_TRUE(lines.SetUtf8(bytes));
    EXPECT_EQ(lines.ToStringList(), expected);
}

TEST(DatabaseLinesTest, DecodesTheRecordsOfALargeFileAsItsSingleLines) {
    // Large enough to be checked for damage while it is split, so that its records' lines are found in the
    // decoded text by their byte lengths: characters of one to four bytes in runs that straddle the eight
    // bytes counted at a time, every kind of line end, and a byte order mark that begins a line.
    const QByteArray pieces[] = {"\\lx a",           "\xC3\xA9", "\xE1\x84\x80",
                                 "\xF0\x9F\x98\x80", "bcdefgh",  "\xD0\xB4\xD0\xBE\xD0\xBC"};
    const QByteArray ends[] = {"\n", "\r\n", "\r\n", "\r"};
    QByteArray bytes;
    for (int i = 0; bytes.size() < 5 * 1024 * 1024; ++i) {
        for (int k = 0; k < i % 9; ++k)
            bytes += pieces[(i + k * k) % std::size(pieces)];
        if (i % 50'000 == 7)
            bytes += "\xEF\xBB\xBF\\ge x";
        bytes += ends[i % std::size(ends)];
    }
    TWdDatabaseLines lines;
    ASSERT_TRUE(lines.SetUtf8(bytes));
    QString text;
    std::vector<QStringView> views;
    for (const auto& [first, last] :
         {std::pair(0, 0), std::pair(0, 40), std::pair(5, 9), std::pair(6, 8), std::pair(7, 9),
          std::pair(1000, 1400), std::pair(49'990, 50'020), std::pair(50'007, 50'010),
          std::pair(lines.Count() - 30, lines.Count() - 1)}) {
        lines.DecodeLines(first, last, &text, &views);
        ASSERT_EQ(views.size(), size_t(last - first + 1));
        for (int i = first; i <= last; ++i)
            ASSERT_EQ(views[size_t(i - first)].toString(), lines.Line(i)) << "line " << i;
    }
}

TEST(DatabaseLinesTest, DecodedTextAndAppendedLinesRoundTrip) {
    TWdDatabaseLines lines;
    lines.SetText(u"\\lx \u1100a\r\n\\ge b"_s);
    lines.Append(u"\\dt 1/Jan/2020");
    EXPECT_EQ(lines.ToStringList(), QStringList({u"\\lx \u1100a"_s, u"\\ge b"_s, u"\\dt 1/Jan/2020"_s}));
    EXPECT_TRUE(lines.LineStartsWith(0, u"\\lx "));
    EXPECT_TRUE(lines.LineStartsWith(0, u"\\lx \u1100"));
    EXPECT_FALSE(lines.LineStartsWith(0, u"\\lx \u1101"));
    EXPECT_FALSE(lines.LineStartsWith(1, u"\\ge bb"));
}

TEST(DatabaseLinesTest, WalksLinesAcrossDecodedBlocksAndStopsWhenAsked) {
    QByteArray bytes;
    for (int i = 0; i < 10'000; ++i)
        bytes += "\\lx w" + QByteArray::number(i) + "\xC3\xA9\n";
    TWdDatabaseLines lines;
    lines.SetUtf8(bytes);
    int seen = 0;
    lines.ForEachLine(1, lines.Count(), [&](int i, QStringView line) {
        EXPECT_EQ(line, u"\\lx w%1\u00E9"_s.arg(i));
        ++seen;
        return true;
    });
    EXPECT_EQ(seen, 9'999);
    int last = -1;
    lines.ForEachLine(0, lines.Count(), [&](int i, QStringView) {
        last = i;
        return i < 5000;
    });
    EXPECT_EQ(last, 5000);
}

TEST(DatabaseLinesTest, CrLfSpanIsTheBytesOfLinesThatAllEndInCrLf) {
    TWdDatabaseLines lines;
    ASSERT_TRUE(lines.SetUtf8("a\r\nbc\r\n\r\nd\ne\r\rf\r\ng"));
    const struct {
        int first, last;
        QByteArray span;
    } cases[] = {
        {0, 2, "a\r\nbc\r\n\r\n"},
        {1, 1, "bc\r\n"},
        {2, 3, ""}, // d ends in LF
        {4, 4, ""}, // e ends in CR
        {6, 6, "f\r\n"},
        {7, 7, ""}, // g has no line end
        {1, 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lines.CrLfSpan(c.first, c.last).toByteArray(), c.span) << c.first << "-" << c.last;
}

TEST(DatabaseLinesTest, LineStartsGiveBackEveryOffsetAcrossNarrowAndWideBlocks) {
    // Gaps that keep a block narrow, and gaps of a long line that widen it at its start, its middle and
    // its last line, with blocks after it narrow again.
    struct Case {
        const char* name;
        std::vector<uint32_t> gaps;
    } cases[] = {
        {"short lines", {0, 1, 20, 3}},
        {"long line first", {70000, 5, 9}},
        {"long line in the middle of blocks", {12, 7, 7, 65535, 30, 65536, 2}},
        {"every line long", {100000}},
    };
    for (const Case& c : cases) {
        TWdLineStarts starts;
        std::vector<uint32_t> expected;
        uint32_t offset = 0;
        for (size_t i = 0; i < 1000; ++i) {
            starts.Push(offset);
            expected.push_back(offset);
            offset += c.gaps[(i * 7 + i / 13) % c.gaps.size()];
        }
        ASSERT_EQ(starts.Size(), expected.size()) << c.name;
        for (size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(starts[i], expected[i]) << c.name << " offset " << i;
    }
}

TEST(DatabaseLinesTest, ALineLongerThanABlockCanSpanKeepsItsNeighbours) {
    QByteArray bytes;
    QStringList expected;
    for (int i = 0; i < 200; ++i) {
        const QString line = i == 70 ? QString(80000, u'x') : u"\\ge line %1"_s.arg(i);
        expected << line;
        bytes += line.toUtf8() + (i % 3 == 0 ? "\r\n" : "\n");
    }
    TWdDatabaseLines lines;
    ASSERT_TRUE(lines.SetUtf8(bytes));
    EXPECT_EQ(lines.ToStringList(), expected);
    QString text;
    std::vector<QStringView> views;
    lines.DecodeLines(60, 80, &text, &views);
    ASSERT_EQ(views.size(), 21u);
    EXPECT_EQ(views[10].size(), 80000);
    EXPECT_EQ(views[11].toString(), expected[71]);
}

TEST(DatabaseLinesTest, ALineTakenAloneKeepsAKeptSurrogateAndALeadingMark) {
    // What a record's editing starts from: written back, the line must give the bytes it was read from.
    TWdDatabaseLines lines;
    ASSERT_TRUE(lines.SetText(u"\\lx a\uFEFF\n\uFEFF\\ge b\n\\de "_s + QChar(0xD800) + u"c"_s));
    EXPECT_EQ(lines.Line(1), u"\uFEFF\\ge b"_s);
    const QString damaged = lines.Line(2);
    ASSERT_EQ(damaged.size(), 6);
    EXPECT_EQ(damaged[4].unicode(), 0xD800);
    EXPECT_EQ(HeldText::FromUtf16(damaged), lines.Utf8(2).toByteArray());
}
