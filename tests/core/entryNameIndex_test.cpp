#include "base/dictProgressU.h"
#include "core/dictEntryU.h"
#include "core/dictLexiconU.h"
#include "core/dictRecordU.h"
#include "document/dictDictionaryU.h"
#include "testCopies.h"

#include <gtest/gtest.h>

namespace {
/// Words a look-up meets: every name as written, with its homonym number, in capitals, without its last
/// letter, with a hyphen, in brackets, and words that name nothing; of every `step`-th entry (the look-up
/// it is compared with walks all entries for each word).
QStringList WordsOf(const TWdDictionary& dict, size_t step) {
    QStringList words{QStringLiteral("zzzz"), QStringLiteral("(ba)"), QStringLiteral("-"), QString()};
    for (size_t i = 0; i < dict.Entries().size(); i += step) {
        const TWdEntry* entry = dict.Entries()[i];
        const QString name = entry->Name();
        words << name << name.toUpper() << name.left(name.size() - 1) << name + u'-' << u'-' + name
              << name + QStringLiteral(" 2");
        if (const TWdEntryRecord* record = entry->ParentRecord(); record && record->HomonymIndex() > 0)
            words << name + QString::number(record->HomonymIndex());
    }
    return words;
}

void ExpectSameAsTheLookUp(TWdDictionary& dict, size_t step = 1) {
    const TWdEntryNameIndex index(dict);
    int differences = 0;
    for (const QString& word : WordsOf(dict, step))
        for (const bool roots : {false, true})
            if (index.GetEntryFromWord(word, roots) != dict.GetEntryFromWord(word, roots) &&
                ++differences <= 5)
                ADD_FAILURE() << word.toStdString() << (roots ? " with roots" : "");
    EXPECT_EQ(differences, 0);
}

TWdDictionary& Loaded(TWdDictionary& dict, const QString& path) {
    dict.SetDatabaseFileName(path);
    TWdProgress progress;
    EXPECT_TRUE(dict.ReadFromFile(progress));
    return dict;
}
} // namespace

// The index answers every look-up as the walk over all entries does.
TEST(EntryNameIndexTest, FindsWhatTheLookUpFinds) {
    const auto copy = CopySampleLexicon();
    TWdDictionary dict;
    ExpectSameAsTheLookUp(Loaded(dict, copy->Path(QStringLiteral("sample.db"))));
}

TEST(EntryNameIndexTest, FindsWhatTheLookUpFindsInARealLexicon) {
    SKIP_WITHOUT_SHARED_DATA();
    const auto copy = CopySharedLexicon(QStringLiteral("hdi"));
    TWdDictionary dict;
    ExpectSameAsTheLookUp(Loaded(dict, copy->Path(QStringLiteral("db.sfm"))), 15);
}
