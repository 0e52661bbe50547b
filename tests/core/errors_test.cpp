/*
 * Checks that blank separators appear only between messages and that appending another list
 * carries its fatal error over.
 */
#include "base/classErrorsU.h"

#include <gtest/gtest.h>

TEST(ErrorsTest, BlankSeparatesGroupsButNeverLeads) {
    TMzErrors errors;
    errors.AddBlankIfNotFirst();
    EXPECT_EQ(errors.Count(), 0);
    errors.Add(TMzErrorType::erWarning, QStringLiteral("Failed to sort lexical entries:"));
    errors.AddBlankIfNotFirst();
    errors.Add(TMzErrorType::erWarning, QStringLiteral("second"));
    EXPECT_EQ(errors.Text(), QStringLiteral("Failed to sort lexical entries:\r\n\r\nsecond"));
    EXPECT_FALSE(errors.HasFatalError());

    TMzErrors more;
    more.Add(TMzErrorType::erFatal, QStringLiteral("bad"));
    errors.Add(more);
    // Four entries: the first warning, the blank, the second warning and the appended fatal error.
    EXPECT_EQ(errors.Count(), 4);
    EXPECT_TRUE(errors.HasFatalError());
}
