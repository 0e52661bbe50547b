#include "base/dictProgressU.h"
#include "cli/cliDumpU.h"
#include "core/dictCategoryU.h"
#include "core/dictEntryU.h"
#include "core/dictFieldObjectsU.h"
#include "core/dictFieldTypesU.h"
#include "core/dictIndexesU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "core/dictSenseU.h"
#include "document/dictDictionaryU.h"
#include "testCopies.h"
#include "testSupport.h"
#include "text/dictWritingSystemU.h"
#include "text/dictWritingSystemsU.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <gtest/gtest.h>
#include <thread>

using namespace Qt::StringLiterals;

namespace {
void DescribeIndex(const TWdIndexRecords& index, const QString& indent, QStringList& out) {
    for (int i = 0; i < index.Count(); ++i) {
        TWdIndexRecord* item = index.Items(i);
        QStringList senses;
        if (TWdSenses* list = item->Senses())
            for (const TWdSense* sense : list->List())
                senses << (sense->ParentEntry() ? sense->ParentEntry()->Name() : QString()) + u'#' +
                              QString::number(sense->SenseIndex());
        out << indent + item->RecordName() + u'/' + QString::number(item->HomonymIndex()) + u": "_s +
                   senses.join(u',');
        if (item->HasSubItems())
            DescribeIndex(item->SubItems(), indent + u"  "_s, out);
    }
}

void DescribeCategory(const TWdCategory& category, const QString& indent, QStringList& out) {
    QStringList entries;
    for (const TWdEntry* entry : category.EntryList())
        entries << entry->Name() + u'#' + QString::number(entry->EntryIndex());
    out << indent + category.SemanticIndex() + u' ' + category.DomainName() + u" ("_s +
               QString::number(category.CategoryIndex()) + u"): "_s + entries.join(u',');
    for (int i = 0; i < category.Count(); ++i)
        DescribeCategory(*category.Items(i), indent + u"  "_s, out);
}

/// Everything a load builds from the records: entries, affixes, field usage, the gloss indexes, the
/// categories and the alphabet.
QString Snapshot(TWdDictionary& dict) {
    QStringList out{DumpEntriesAsText(DumpEntries(dict))};
    out << u"prefixes "_s + dict.Prefixes().join(u' ') << u"suffixes "_s + dict.Suffixes().join(u' ');
    const TWdFieldUsageInfo& usage = dict.FieldUsageInfo();
    for (int i = 0; i < usage.Count(); ++i) {
        QStringList languages;
        for (int j = 0; j < usage.Items(i)->WritingSystems().Count(); ++j)
            languages << usage.Items(i)->WritingSystems().Item(j)->GetOutputName();
        out << u"usage %1 %2: %3"_s.arg(int(usage.Items(i)->FieldType()))
                   .arg(usage.Items(i)->Tag(), languages.join(u','));
    }
    out << usage.UsedLexFns().join(u',') << usage.UsedParadigms().join(u',') << usage.UsedNotes().join(u',')
        << usage.UsedCustomFields().join(u',');
    for (int i = 0; i < dict.Indexes().Count(); ++i) {
        const TWdIndexRecords* index = dict.Indexes().Items(i);
        out << u"index "_s + (index->Language() ? index->Language()->GetOutputName() : u"-"_s);
        DescribeIndex(*index, u"  "_s, out);
    }
    out << u"categories "_s + QString::number(dict.Categories().TotalCount());
    for (int i = 0; i < dict.Categories().Count(); ++i)
        DescribeCategory(*dict.Categories().Items(i), u"  "_s, out);
    out << u"initials "_s + dict.WordInitialLetters().join(u' ')
        << u"alphabet "_s + dict.Alphabet().join(u' ') << u"unused "_s + dict.UnusedAlphabet().join(u' ');
    out << dict.Errors().Text();
    return out.join(u'\n');
}

/// A load from the lines alone, or one that reads the caches the load before it wrote: the two divide the
/// work between the threads differently.
enum class TCaches { None, Kept };

/// Fields deferred to when they are first asked for, or parsed with the rest of the record.
enum class TFields { Deferred, Parsed };

QString LoadAndDescribe(const QString& path, int threads, TCaches caches = TCaches::None,
                        TFields fields = TFields::Deferred) {
    const QFileInfo database(path);
    QDir folder = database.absoluteDir();
    if (caches == TCaches::None)
        for (const QString& cache : folder.entryList({u"*.idx"_s, u"*.wdCache-*"_s}, QDir::Files))
            EXPECT_TRUE(folder.remove(cache)) << cache.toStdString();
    TWdDictionary dict;
    dict.SetParseThreads(threads);
    dict.SetDefersFields(fields == TFields::Deferred);
    dict.SetDatabaseFileName(path);
    TWdProgress progress;
    EXPECT_TRUE(dict.ReadFromFile(progress));
    // No step of the load may need the fields it deferred: that would parse every record twice.
    EXPECT_EQ(dict.DeferredFieldParses(), 0) << path.toStdString();
    const QString snapshot = Snapshot(dict);
    // Each record's fields are parsed once, however often they are asked for.
    if (fields == TFields::Deferred)
        EXPECT_LE(dict.DeferredFieldParses(), dict.Records().Count()) << path.toStdString();
    return snapshot;
}

/// The lexicons the comparisons load, each with the name of its database file.
std::vector<std::pair<std::unique_ptr<TLexiconCopy>, QString>> LexiconsToCompare() {
    std::vector<std::pair<std::unique_ptr<TLexiconCopy>, QString>> lexicons;
    lexicons.emplace_back(CopySampleLexicon(), u"sample.db"_s);
    // Sorted by ICU collators, whose keys are made on several threads too; names with formatting codes
    // at both ends of the file, so that every share asks for the user style tags.
    for (const QString& name : {u"swedish"_s, u"rules"_s, u"formatted"_s})
        lexicons.emplace_back(
            std::make_unique<TLexiconCopy>(TestDataPath(u"threads"_s),
                                           QStringList{name + u".db"_s, name + u".wdConfig"_s}),
            name + u".db"_s);
    if (HasSharedData()) {
        for (const char* name : {"teop", "hdi", "kalamang", "sanzhi"})
            lexicons.emplace_back(CopySharedLexicon(QString::fromLatin1(name)), u"db.sfm"_s);
    } else if (SharedDataRequired()) {
        ADD_FAILURE() << "../shared/data is required here";
    }
    return lexicons;
}

void ExpectSameSnapshot(const QString& expected, const QString& actual, const std::string& what) {
    if (actual == expected)
        return;
    const QStringList a = expected.split(u'\n'), b = actual.split(u'\n');
    int line = 0;
    while (line < a.size() && line < b.size() && a[line] == b[line])
        ++line;
    ADD_FAILURE() << what << " differs at line " << line << ":\n  expected: " << a.value(line).toStdString()
                  << "\n  actual: " << b.value(line).toStdString();
}
} // namespace

// The records of a load are parsed on several threads; whatever the number, the lexicon must be the one a
// parse of one record after another builds, down to the order of index items and of the field usage.
TEST(ParallelParseTest, AnyNumberOfThreadsBuildsWhatOneThreadBuilds) {
    for (const auto& [copy, file] : LexiconsToCompare()) {
        ASSERT_TRUE(copy->IsComplete());
        const QString path = copy->Path(file);
        const QString one = LoadAndDescribe(path, 1);
        ASSERT_GT(one.size(), 300) << one.toStdString();
        const QString oneCached = LoadAndDescribe(path, 1, TCaches::Kept);
        for (const int threads : {2, 5}) {
            for (const TCaches caches : {TCaches::None, TCaches::Kept}) {
                const QString& expected = caches == TCaches::None ? one : oneCached;
                ExpectSameSnapshot(expected, LoadAndDescribe(path, threads, caches),
                                   path.toStdString() + " on " + std::to_string(threads) + " threads" +
                                       (caches == TCaches::Kept ? " from caches" : ""));
            }
        }
    }
}

// A load keeps of the records only what its steps need and parses the other fields when they are first
// asked for; the entries then are those of a load that parsed everything at once.
TEST(ParallelParseTest, FieldsParsedWhenAskedForAreThoseOfAWholeParse) {
    for (const auto& [copy, file] : LexiconsToCompare()) {
        ASSERT_TRUE(copy->IsComplete());
        const QString path = copy->Path(file);
        const QString whole = LoadAndDescribe(path, 1, TCaches::None, TFields::Parsed);
        ASSERT_GT(whole.size(), 300) << whole.toStdString();
        for (const int threads : {1, 2})
            ExpectSameSnapshot(whole, LoadAndDescribe(path, threads),
                               path.toStdString() + " with deferred fields on " + std::to_string(threads) +
                                   " threads");
    }
}

namespace {
/// What the field lists of every record hold, walked through the accessors that parse deferred fields.
QString DescribeFieldLists(const TWdDictionary& dict) {
    QStringList out;
    const auto describe = [](const TWdFieldObjects* fields) {
        QString kinds;
        for (int i = 0; fields && i < fields->Count(); ++i)
            kinds += QString::number(int(fields->Items(i)->FieldType())) + u' ';
        return kinds;
    };
    for (int i = 0; i < dict.Records().Count(); ++i) {
        const TWdEntry* entry = dict.Records().Items(i)->Entry();
        QString line = entry->Name() + u": "_s + describe(&entry->Fields());
        for (const TWdSense* sense : entry->Senses().List())
            for (const TWdFieldObjects* fields : sense->FieldLists())
                line += u"| "_s + describe(fields);
        out << line;
    }
    return out.join(u'\n');
}
} // namespace

// The window, a search and an export may ask for the same record's fields at once.
TEST(ParallelParseTest, DeferredFieldsAskedForOnSeveralThreadsAtOnce) {
    const auto copy = CopySampleLexicon();
    ASSERT_TRUE(copy->IsComplete());
    const auto load = [&](bool defers) {
        auto dict = std::make_unique<TWdDictionary>();
        dict->SetDefersFields(defers);
        dict->SetDatabaseFileName(copy->Path(u"sample.db"_s));
        TWdProgress progress;
        EXPECT_TRUE(dict->ReadFromFile(progress));
        return dict;
    };
    const QString expected = DescribeFieldLists(*load(false));
    ASSERT_GT(expected.size(), 300);
    const auto deferred = load(true);
    std::vector<QString> seen(4);
    std::vector<std::thread> threads;
    // One of them has every record's fields parsed at once, as an export does, while the others ask
    // record by record.
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&deferred, &result = seen[i], all = i == 0] {
            if (all)
                deferred->ParseAllDeferredFields();
            result = DescribeFieldLists(*deferred);
        });
    for (std::thread& thread : threads)
        thread.join();
    for (const QString& result : seen)
        EXPECT_EQ(result, expected);
    EXPECT_EQ(deferred->DeferredFieldParses(), deferred->Records().Count());
}
