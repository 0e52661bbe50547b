#include "base/dictProgressU.h"
#include "core/dictEntryU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "document/dictDictionaryThreadsU.h"
#include "document/dictDictionaryU.h"
#include "testSupport.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Swedish puts å, ä and ö after z; the rules put ng after n and ö after o. Neither order is the default.
const QStringList kSwedishOrder = {"apa", "vas", "väg", "zebra", "ångest", "äpple", "öl"};
const QStringList kRulesOrder = {"bau", "nape", "nu", "ngati", "oro", "öma", "pa"};

/// A copy of one of the thread fixtures in a folder of its own, so that the caches one load writes beside
/// its database are no other load's business.
class TFixtureLexicon {
    // First, so it outlives the worker below.
    QTemporaryDir FDir;
    QString FPath;

public:
    explicit TFixtureLexicon(const QString& name, const QString& brokenRule = QString()) {
        const QString source = TestDataPath(QStringLiteral("threads/") + name);
        QByteArray config = ReadAllBytes(source + QStringLiteral(".wdConfig"));
        if (!brokenRule.isEmpty())
            config.replace("&amp;o &lt; ö", brokenRule.toUtf8());
        FPath = QDir(FDir.path()).filePath(QStringLiteral("lexicon.db"));
        WriteAllBytes(FPath, ReadAllBytes(source + QStringLiteral(".db")));
        WriteAllBytes(QDir(FDir.path()).filePath(QStringLiteral("lexicon.wdConfig")), config);
        Dictionary.SetDatabaseFileName(FPath);
        Worker.Dictionary = &Dictionary;
        Worker.Progress = &Progress;
    }

    QString Path() const { return FPath; }
    QStringList Headwords() const {
        QStringList words;
        for (int i = 0; i < Dictionary.Records().Count(); ++i)
            words << Dictionary.Records().Items(i)->Entry()->Name();
        return words;
    }

    TWdDictionary Dictionary;
    TWdProgress Progress;
    TWdLoadDictionaryThread Worker;
};

TEST(DictionaryThreadsTest, LoadsOnSeveralThreadsAtOnceEachKeepTheirOwnOrderAndMessages) {
    // The third lexicon's broken rule makes its collator request fail while the others succeed: its
    // message must reach it whole, and no other load may see it.
    std::array<TFixtureLexicon, 3> lexicons = {
        TFixtureLexicon(QStringLiteral("swedish")), TFixtureLexicon(QStringLiteral("rules")),
        TFixtureLexicon(QStringLiteral("rules"), "&amp;o &lt; &lt; ö")};
    // The first round sorts and writes the caches, the second reads them back; both go through the workers
    // started again.
    for (int round = 0; round < 2; ++round) {
        for (TFixtureLexicon& lexicon : lexicons)
            lexicon.Worker.Start();
        for (TFixtureLexicon& lexicon : lexicons) {
            lexicon.Worker.WaitFor();
            EXPECT_TRUE(lexicon.Worker.Finished());
            EXPECT_TRUE(lexicon.Worker.Result());
        }
        EXPECT_EQ(lexicons[0].Headwords(), kSwedishOrder) << "round " << round;
        EXPECT_EQ(lexicons[1].Headwords(), kRulesOrder) << "round " << round;
        EXPECT_TRUE(lexicons[0].Dictionary.Errors().IsEmpty())
            << lexicons[0].Dictionary.Errors().Text().toStdString();
        EXPECT_TRUE(lexicons[1].Dictionary.Errors().IsEmpty())
            << lexicons[1].Dictionary.Errors().Text().toStdString();
        EXPECT_EQ(lexicons[2].Headwords().size(), kRulesOrder.size());
    }
    EXPECT_EQ(
        lexicons[2].Dictionary.Errors().Text().toStdString(),
        "Failed to sort lexical entries:\r\nError parsing ICU rules on line 2, offset 3: &o < < ö <<< Ö");
}

TEST(DictionaryThreadsTest, ACancelledLoadStopsEarlyAndTheDocumentCanBeUsedAgain) {
    TFixtureLexicon lexicon(QStringLiteral("swedish"));
    lexicon.Progress.Cancelled = true;
    lexicon.Worker.Start();
    lexicon.Worker.WaitFor();
    EXPECT_TRUE(lexicon.Worker.Finished());
    EXPECT_FALSE(lexicon.Worker.Result());
    EXPECT_EQ(lexicon.Dictionary.Errors().Text(), QStringLiteral("Loading cancelled."));
    EXPECT_TRUE(lexicon.Dictionary.Errors().HasFatalError());
    EXPECT_EQ(lexicon.Dictionary.Records().Count(), 0);

    lexicon.Dictionary.Clear();
    lexicon.Dictionary.SetDatabaseFileName(lexicon.Path());
    lexicon.Progress.Cancelled = false;
    lexicon.Worker.Start();
    lexicon.Worker.WaitFor();
    EXPECT_TRUE(lexicon.Worker.Result());
    EXPECT_TRUE(lexicon.Dictionary.Errors().IsEmpty());
    EXPECT_EQ(lexicon.Headwords(), kSwedishOrder);
}

TEST(DictionaryThreadsTest, DestroyingARunningWorkerWaitsForIt) {
    // Destroyed at once, the worker is still starting or loading: it must neither crash nor leave a thread
    // behind that touches it. Cancelled as well, the load either stopped between steps or had finished.
    for (const bool cancel : {false, true}) {
        TFixtureLexicon lexicon(QStringLiteral("rules"));
        {
            TWdLoadDictionaryThread worker;
            worker.Dictionary = &lexicon.Dictionary;
            worker.Progress = &lexicon.Progress;
            worker.Start();
            lexicon.Progress.Cancelled = cancel;
        }
        const TMzErrors& errors = lexicon.Dictionary.Errors();
        if (cancel && !errors.IsEmpty())
            EXPECT_EQ(errors.Text(), QStringLiteral("Loading cancelled."));
        else
            EXPECT_EQ(lexicon.Headwords(), kRulesOrder) << errors.Text().toStdString();
    }
}

} // namespace
