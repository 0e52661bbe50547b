/*
 * Checks the text form of character lists, in which spaces separate items and a character may be
 * written as a hexadecimal escape. Reading and writing must be inverses, so the second test sends
 * awkward items through both.
 */
#include "text/classCharListU.h"

#include <gtest/gtest.h>

namespace {

struct TCharListCase {
    const char* Text;
    QStringList Items;
};

TEST(CharListTest, ReadsItemsAndEscapes) {
    const QString aAcute = QStringLiteral("a\u0301");
    const QString grin = QString::fromUcs4(U"\U0001F600");
    // A semicolon after a U+ escape ends the item, so `U+0061;U+0301;` gives two items, but
    // without semicolons the escapes join into one. Incomplete escapes such as `U+` stay as
    // literal text.
    const std::vector<TCharListCase> cases = {
        {"a b  c", {"a", "b", "c"}},
        {"  ", {}},
        {"U+0061U+0301", {aAcute}},
        {"U+0061;U+0301;", {"a", "\u0301"}},
        {"aU+0301;b", {aAcute, "b"}},
        {"$41 &#x42; U+43", {"A", "B", "C"}},
        {"&#x42;c", {"B", "c"}},
        {"U+0020", {" "}},
        {"U+1F600", {grin}},
        {"$ x;y U+ &#xZZ;", {"$", "x;y", "U+", "&#xZZ;"}},
        {"ch Ch CH", {"ch", "Ch", "CH"}},
    };
    for (const TCharListCase& c : cases)
        EXPECT_EQ(CharListFromString(QString::fromUtf8(c.Text)), c.Items) << c.Text;
}

TEST(CharListTest, WrittenListsReadBackUnchanged) {
    // Written as they are, these items would be split at a space or decoded as an escape when read
    // back.
    const QStringList items = {
        "a",   " ",      "a b",
        "$41", "U+0061", "&#x41;",
        "x;",  "\u0301", QString::fromUcs4(U"\U00010400"),
        "ch",  "$",      QStringLiteral("a\u0301b"),
    };
    const QString written = CharListToString(items);
    EXPECT_EQ(CharListFromString(written), items) << written.toStdString();
    // Items that need no escape stay readable.
    EXPECT_EQ(CharListToString({"a", "ch", "é"}), QStringLiteral("a ch é"));
}

} // namespace
