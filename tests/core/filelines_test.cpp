/*
 * Checks how text is cut into lines: CR LF, LF and a lone CR each end one, so "a\n\rb" has an
 * empty line between, while a line end at the very end of the text adds nothing after it.
 */
#include "core/dictFileLinesU.h"

#include <gtest/gtest.h>

TEST(FileLinesTest, SplitsAtEveryKindOfLineEnd) {
    struct Case {
        QString text;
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
    };
    for (const Case& c : cases) {
        TWdFileLines lines;
        lines.SetText(c.text);
        EXPECT_EQ(lines.ToStringList(), c.lines) << c.text.toStdString();
    }
}

TEST(FileLinesTest, AppendBuildsTheSameList) {
    TWdFileLines lines;
    lines.Append(u"\\lx a");
    lines.Append(u"");
    lines.Append(u"\\ge b");
    EXPECT_EQ(lines.Count(), 3);
    EXPECT_EQ(lines.At(2), u"\\ge b");
    // A null QString equals an empty one.
    EXPECT_EQ(lines[1], QString());
}
