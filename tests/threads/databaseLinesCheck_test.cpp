#include "core/dictDatabaseLinesU.h"

#include <gtest/gtest.h>

// A large file is checked for damaged UTF-8 on a thread of its own while its lines are found; what the check
// says must be what a check of the held bytes says, and no stale answer may survive a change of the lines.
TEST(DatabaseLinesCheckTest, ALargeFileCheckedAsideStillNamesItsDamagedLines) {
    QByteArray bytes;
    const QByteArray line = "\\ge a gloss long enough to fill the file\r\n";
    while (bytes.size() < 5 * 1024 * 1024)
        bytes += line;
    const int lineCount = int(bytes.size() / line.size());
    const int damaged = lineCount - 3;
    QByteArray broken = bytes;
    broken[qsizetype(damaged) * line.size() + 5] = char(0xC3); // a lead byte followed by ASCII

    TWdDatabaseLines lines;
    ASSERT_TRUE(lines.SetUtf8(bytes));
    EXPECT_EQ(lines.Count(), lineCount);
    int count = -1;
    EXPECT_TRUE(lines.IllFormedLines(10, &count).empty());
    EXPECT_EQ(count, 0);

    ASSERT_TRUE(lines.SetUtf8(broken));
    EXPECT_EQ(lines.IllFormedLines(10, &count), std::vector<int>{damaged});
    EXPECT_EQ(count, 1);

    // A line added afterwards is checked afresh: a lone surrogate is held as the bytes it was read from.
    ASSERT_TRUE(lines.SetUtf8(bytes));
    lines.Append(QStringLiteral("\\ge ") + QChar(0xD800));
    EXPECT_EQ(lines.IllFormedLines(10), std::vector<int>{lineCount});
}
