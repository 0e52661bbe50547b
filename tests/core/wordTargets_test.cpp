#include "base/dictProgressU.h"
#include "core/dictEntryU.h"
#include "core/dictWordTargetsU.h"
#include "document/dictDictionaryU.h"
#include "testCopies.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
/// Every name of the lexicon with the variants a page may write: homonym number, other case, hyphens.
QStringList WordsOf(const TWdDictionary& dict) {
    QStringList words{u"BA2"_s, u"nothing-like-it"_s, u" "_s};
    for (const TWdEntry* entry : dict.Entries()) {
        const QString& name = entry->Name();
        words << name << name + u'2' << name.toUpper() << u'-' + name << name + u'-' << u' ' + name + u' ';
    }
    return words;
}
} // namespace

// A window builds the targets a slice at a time while idle; whatever the slices, a word leads where it
// leads when they are built at once, and the first of equal names wins.
TEST(WordTargetsTest, BuiltInSlicesTheyLeadWhereTheyLeadBuiltAtOnce) {
    const auto copy = CopySampleLexicon();
    TWdDictionary dict;
    dict.SetDatabaseFileName(copy->Path(u"sample.db"_s));
    TWdProgress progress;
    ASSERT_TRUE(dict.ReadFromFile(progress));
    const TWdWordTargets whole(dict);
    ASSERT_TRUE(whole.IsBuilt());

    const TWdEntry* ba2 = whole.Find(u"ba2"_s);
    ASSERT_NE(ba2, nullptr);
    EXPECT_EQ(ba2->Name(), u"ba"_s);
    EXPECT_NE(whole.Find(u"ba1"_s), ba2);
    EXPECT_EQ(whole.Find(u"ba"_s), whole.Find(u"ba1"_s)) << "the first homonym stands for the bare name";
    EXPECT_EQ(whole.Find(u"nothing-like-it"_s), nullptr);

    for (const int slice : {1, 3, 1000}) {
        TWdWordTargets sliced(dict, false);
        EXPECT_FALSE(sliced.IsBuilt());
        int rounds = 0;
        while (sliced.Build(slice))
            ++rounds;
        EXPECT_TRUE(sliced.IsBuilt());
        EXPECT_EQ(rounds, (int(dict.Entries().size()) - 1) / slice) << slice;
        for (const QString& word : WordsOf(dict))
            EXPECT_EQ(sliced.Find(word), whole.Find(word)) << word.toStdString() << " in slices of " << slice;
    }
}
