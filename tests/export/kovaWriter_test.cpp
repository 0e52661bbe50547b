/*
 * Exports a small fixture lexicon with the Kova writer and checks the file, mostly after parsing
 * it back into a tree of elements. Each test builds its own fixture, so changes to entries,
 * settings or progress stay inside that test. The tree holds unescaped text, so comparisons with
 * it show what a reader would see; tests that care about the exact output compare raw bytes or
 * call the formatter directly. Entries are looked up by their lexical form, and relations are
 * checked by comparing their target with the id of the entry found.
 */
#include "core/dictEntryU.h"
#include "core/dictFieldObjectsU.h"
#include "kovaFixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {
// Mixes an ampersand, something that looks like a tag, and quotes. The parsed file must give back
// exactly this string: a missing escape would break the parse, and a double one would leave a
// visible "&amp;" in the text.
const QString kHostile = QStringLiteral("R&D <x> \"q\"");

QString S(const char* text) {
    return QString::fromUtf8(text);
}

// Finds the child by address among the direct children of every name, so positions of different
// kinds of element can be compared. Gives -1 when the child is not directly under the parent.
int IndexOfChild(const TKovaNode& parent, const TKovaNode* child) {
    for (size_t i = 0; i < parent.Children.size(); ++i)
        if (parent.Children[i].get() == child)
            return static_cast<int>(i);
    return -1;
}
} // namespace

TEST(KovaWriterTest, WritesAWellFormedFileWithHeaderRangesAndEveryEntry) {
    TKovaExport kova(TKovaExport::Fixture());
    const auto root = kova.Export();
    ASSERT_TRUE(root);
    const TKovaNode* file = root->First(S("kova"));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Attr(S("version")), S("0.13"));
    EXPECT_TRUE(file->Attr(S("producer")).startsWith(S("Glossmere.")));
    QStringList rangeIds;
    for (const TKovaNode* range : file->First(S("header"))->First(S("ranges"))->All(S("range")))
        rangeIds << range->Attr(S("id"));
    // The comparison fixes the order of the ranges as well as their ids.
    EXPECT_EQ(rangeIds, (QStringList{S("dialect"), S("semantic-domain")}));
    // Four records and the sub-entry, which comes last.
    const auto entries = file->All(S("entry"));
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries.back()->First(S("lexical-unit"))->AllText(), S("houseboat"));
    // The count includes the sub-entry: four records plus one gives 5.
    EXPECT_EQ(kova.Settings().ExportCount(), 5);
    EXPECT_TRUE(ReadAllBytes(kova.Path()).startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n"));
}

TEST(KovaWriterTest, XmllintAcceptsTheFile) {
    // A second parser, independent of the Qt reader used by the fixture, judges the file.
    const QString xmllint = QStandardPaths::findExecutable(S("xmllint"));
    if (xmllint.isEmpty())
        GTEST_SKIP() << "xmllint is not installed";
    TKovaExport kova(TKovaExport::Fixture());
    ASSERT_TRUE(kova.Write(kova.Path()));
    QProcess process;
    // With --noout the tool prints no copy of the document, so the exit code carries the result.
    process.start(xmllint, {S("--noout"), kova.Path()});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}

TEST(KovaWriterTest, HostileHeadwordGlossAndCategorySurviveEscaping) {
    TKovaExport kova(TKovaExport::Fixture());
    const auto root = kova.Export();
    ASSERT_TRUE(root);
    const auto entries = EntriesNamed(*root, kHostile);
    ASSERT_EQ(entries.size(), 1u);
    const TKovaNode& entry = *entries.front();
    EXPECT_TRUE(entry.Attr(S("id")).startsWith(kHostile + u'_'));
    // A gloss of two meanings is two gloss elements; <b> becomes a span, an unclosed tag stays text.
    const auto glosses = entry.First(S("sense"))->All(S("gloss"));
    ASSERT_EQ(glosses.size(), 2u);
    // AllText joins the text inside and outside the span, so the bold word reads as plain text
    // here; the next check looks at the span itself.
    EXPECT_EQ(glosses[0]->AllText(), S("tool & bold \"quoted\""));
    EXPECT_EQ(glosses[0]->First(S("text"))->First(S("span"))->Attr(S("class")), S("bold"));
    EXPECT_EQ(glosses[1]->AllText(), S("second <q>meaning"));
    // The sense id is its first gloss as plain text, escaped once.
    EXPECT_TRUE(entry.First(S("sense"))->Attr(S("id")).startsWith(S("tool & bold \"quoted\"; second")))
        << entry.First(S("sense"))->Attr(S("id")).toStdString();
    const auto traits = entry.Find(S("trait"));
    // Find searches at every depth, so this is the only trait in the whole entry.
    ASSERT_EQ(traits.size(), 1u);
    EXPECT_TRUE(traits.front()->Attr(S("value")).contains(S("<cat> & \"dog\"")));
}

TEST(KovaWriterTest, HomonymsCarryTheirNumberAndOnlyDatedEntriesADate) {
    TKovaExport kova(TKovaExport::Fixture());
    const auto root = kova.Export();
    ASSERT_TRUE(root);
    const auto banks = EntriesNamed(*root, S("bank"));
    ASSERT_EQ(banks.size(), 2u);
    EXPECT_EQ(banks[0]->Attr(S("order")), S("1"));
    EXPECT_EQ(banks[1]->Attr(S("order")), S("2"));
    // The fixture dates the other headword but not this one; a missing date must leave the
    // attribute out, not write it empty.
    EXPECT_FALSE(banks[0]->Has(S("dateModified")));
    const auto dated = EntriesNamed(*root, kHostile);
    ASSERT_EQ(dated.size(), 1u);
    EXPECT_EQ(dated.front()->Attr(S("dateModified")), S("2025-03-14"));
    // A headword without homonyms gets no order attribute.
    EXPECT_FALSE(dated.front()->Has(S("order")));
}

TEST(KovaWriterTest, ParadigmOfASenseFollowsTheLastSenseAsAVariant) {
    TKovaExport kova(TKovaExport::Fixture());
    const auto root = kova.Export();
    ASSERT_TRUE(root);
    const auto banks = EntriesNamed(*root, S("bank"));
    ASSERT_EQ(banks.size(), 2u);
    // Index 1 is the second homonym, the one whose order is 2.
    const TKovaNode& entry = *banks[1];
    const auto senses = entry.All(S("sense"));
    ASSERT_EQ(senses.size(), 2u);
    for (const TKovaNode* sense : senses)
        EXPECT_TRUE(sense->Find(S("variant")).empty());
    const auto variants = entry.All(S("variant"));
    ASSERT_EQ(variants.size(), 1u);
    // Senses and variants share one list of children, so a larger index means later in the file.
    EXPECT_GT(IndexOfChild(entry, variants.front()), IndexOfChild(entry, senses.back()));
    EXPECT_EQ(variants.front()->First(S("trait"))->Attr(S("name")), S("paradigm"));
    EXPECT_EQ(variants.front()->First(S("trait"))->Attr(S("value")), S("plural"));
    EXPECT_EQ(variants.front()->First(S("form"))->AllText(), S("banks"));
}

TEST(KovaWriterTest, CrossReferencesPointAtEntryIdsOrKeepTheWord) {
    TKovaExport kova(TKovaExport::Fixture());
    const auto root = kova.Export();
    ASSERT_TRUE(root);
    const auto houses = EntriesNamed(*root, S("house"));
    ASSERT_EQ(houses.size(), 1u);
    QStringList refs;
    // Only the first homonym is searched, but at any depth, so relations inside its senses count
    // too.
    for (const TKovaNode* relation : EntriesNamed(*root, S("bank")).front()->Find(S("relation"))) {
        EXPECT_EQ(relation->Attr(S("type")), S("ref"));
        refs << relation->Attr(S("ref"));
    }
    // "nowhere" matches no entry and stays as the bare word, while the reference to "house"
    // becomes that entry's id. The order of the two is checked as well.
    EXPECT_EQ(refs, (QStringList{S("nowhere"), houses.front()->Attr(S("id"))}));
}

TEST(KovaWriterTest, SubEntryIsARelationOfItsMainEntryAndAnEntryAtTheEnd) {
    TKovaExport kova(TKovaExport::Fixture());
    const auto root = kova.Export();
    ASSERT_TRUE(root);
    const auto subs = EntriesNamed(*root, S("houseboat"));
    ASSERT_EQ(subs.size(), 1u);
    const auto relations = EntriesNamed(*root, S("house")).front()->Find(S("relation"));
    ASSERT_EQ(relations.size(), 1u);
    EXPECT_EQ(relations.front()->Attr(S("type")), S("subentry"));
    EXPECT_EQ(relations.front()->Attr(S("ref")), subs.front()->Attr(S("id")));
    EXPECT_EQ(subs.front()->First(S("sense"))->First(S("gloss"))->AllText(), S("boat home"));
}

TEST(KovaWriterTest, GivenIdsStayAndNewOnesAreNamePlusLowerCaseGuid) {
    TKovaExport kova(TKovaExport::Fixture());
    TWdEntry* house = kova.Lexicon().Find(S("house"));
    ASSERT_TRUE(house);
    // Given in upper case with braces, while the file must show the same GUID in lower case
    // without them.
    const QUuid guid(S("{0A1B2C3D-4E5F-4061-8293-A4B5C6D7E8F9}"));
    // Both values have to be set before the export, which writes them as given; the id does not
    // need to contain the GUID.
    house->SetKovaId(S("house_from_kova"));
    house->SetGuid(guid);
    const auto root = kova.Export();
    ASSERT_TRUE(root);
    const TKovaNode& kept = *EntriesNamed(*root, S("house")).front();
    EXPECT_EQ(kept.Attr(S("id")), S("house_from_kova"));
    EXPECT_EQ(kept.Attr(S("guid")), S("0a1b2c3d-4e5f-4061-8293-a4b5c6d7e8f9"));
    // The group captures the GUID part of the id, 8-4-4-4-12 hexadecimal digits, for comparison
    // with the guid attribute. Upper-case digits would not match.
    static const QRegularExpression fresh(
        S("^bank_([0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12})$"));
    QStringList guids;
    for (const TKovaNode* bank : EntriesNamed(*root, S("bank"))) {
        const auto match = fresh.match(bank->Attr(S("id")));
        ASSERT_TRUE(match.hasMatch()) << bank->Attr(S("id")).toStdString();
        EXPECT_EQ(match.captured(1), bank->Attr(S("guid")));
        guids << bank->Attr(S("guid"));
    }
    // Both homonyms have the same name, so only the GUID keeps their ids apart.
    EXPECT_NE(guids[0], guids[1]);
}

TEST(KovaWriterTest, ExportingTheSameLexiconAgainRepeatsEveryIdAndGuid) {
    TKovaExport first(TKovaExport::Fixture());
    ASSERT_TRUE(first.Write(first.Path()));
    const QByteArray bytes = ReadAllBytes(first.Path());
    // Again from the same objects, and from the lexicon opened afresh elsewhere, as a later run would.
    ASSERT_TRUE(first.Write(first.Path(S("again.kova"))));
    // Comparing whole files also rules out other content that varies between runs, such as the
    // time of export or the file's own name.
    EXPECT_EQ(ReadAllBytes(first.Path(S("again.kova"))), bytes);
    // A new fixture loads the database again, so equal bytes here cannot depend on ids kept in the
    // first lexicon's objects.
    TKovaExport reopened(TKovaExport::Fixture());
    ASSERT_TRUE(reopened.Write(reopened.Path()));
    EXPECT_EQ(ReadAllBytes(reopened.Path()), bytes);
}

TEST(KovaWriterTest, CancelledExportWritesNothingAndKeepsAnEarlierFile) {
    TKovaExport kova(TKovaExport::Fixture());
    // Stands in for a previous export, with content the writer would never produce, so that an
    // overwrite shows.
    WriteAllBytes(kova.Path(S("old.kova")), "earlier export");
    TWdProgress progress;
    progress.Cancelled = true;
    EXPECT_FALSE(kova.Write(kova.Path(S("old.kova")), &progress));
    EXPECT_FALSE(kova.Write(kova.Path(S("new.kova")), &progress));
    EXPECT_EQ(ReadAllBytes(kova.Path(S("old.kova"))), QByteArray("earlier export"));
    EXPECT_FALSE(QFileInfo::exists(kova.Path(S("new.kova"))));
    // Write returns false for a cancel and for a failure alike; the error list is what tells them
    // apart.
    EXPECT_TRUE(kova.Writer().Errors().isEmpty()) << "a cancel is no failure";
    // The trailing star and the hidden flag widen the search to leftovers: a partial file called
    // "new.kova.tmp" would match and fail the test.
    EXPECT_EQ(QDir(kova.Lexicon().Folder()).entryList({S("*.kova*")}, QDir::Files | QDir::Hidden),
              QStringList{S("old.kova")});
}

TEST(KovaWriterTest, FileThatCannotBeWrittenFailsWithAMessage) {
    TKovaExport kova(TKovaExport::Fixture());
    // The missing folder makes the file impossible to create, and the message has to name the file
    // that failed.
    const QString path = kova.Path(S("no such folder/out.kova"));
    EXPECT_FALSE(kova.Write(path));
    ASSERT_FALSE(kova.Writer().Errors().isEmpty());
    EXPECT_TRUE(kova.Writer().Errors().join(u' ').contains(S("out.kova")));
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(KovaWriterTest, SubEntryThatLeadsBackUpIsWrittenOnceAndTheExportEnds) {
    TKovaExport kova(TKovaExport::Fixture());
    TWdEntry* house = kova.Lexicon().Find(S("house"));
    ASSERT_TRUE(house);
    std::vector<TWdEntry*> subs = house->SubEntries();
    ASSERT_EQ(subs.size(), 1u);
    TWdEntry* boat = subs.front();
    // The sub-entry lists itself, and its main entry, as sub-entries of its own (borrowed, not owned).
    for (TWdEntry* target : {boat, house}) {
        TWdSubEntry* loop = boat->Fields().AddSubEntry();
        // The lexicon already holds both entries; a field that freed its target would destroy an
        // entry still in use elsewhere.
        loop->SetFreeEntryOnDestroy(false);
        loop->SetEntry(target);
    }
    const auto root = kova.Export();
    ASSERT_TRUE(root);
    const auto boats = EntriesNamed(*root, S("houseboat"));
    // One element per entry although the links now form a circle: following houseboat to itself or
    // back to house without remembering what was written would not end.
    ASSERT_EQ(boats.size(), 1u);
    EXPECT_EQ(EntriesNamed(*root, S("house")).size(), 1u);
    QStringList refs;
    for (const TKovaNode* relation : boats.front()->All(S("relation")))
        refs << relation->Attr(S("ref"));
    // The looping links are still written as relations, in the order the fields were added: first
    // to itself, then to house.
    EXPECT_EQ(refs, (QStringList{boats.front()->Attr(S("id")),
                                 EntriesNamed(*root, S("house")).front()->Attr(S("id"))}));
}

TEST(KovaWriterTest, FormatTextTurnsFormattingIntoSpansAndEscapesTheRest) {
    TKovaExport kova(TKovaExport::Fixture());
    struct Case {
        const char* Text;
        const char* Expected;
    };
    // Pairs of stored text and expected markup, compared before any parsing. An entity already
    // stored is not escaped again. Closed tags without a matching style vanish but leave their
    // content, while an unclosed one is escaped as text. Removing "<br/>" leaves the spaces on
    // both sides, hence the two in "tags,  too". The "fi:" prefix styles only the word up to the
    // next space.
    const Case cases[] = {
        {"plain", "plain"},
        {"a < b > c & d", "a &lt; b &gt; c &amp; d"},
        {"stored &amp; once", "stored &amp; once"},
        {"<i>word</i> and <b>more</b>",
         "<span class=\"italic\">word</span> and <span class=\"bold\">more</span>"},
        {"<u>under</u>", "<span class=\"underline\">under</span>"},
        {"fi:word rest", "<span class=\"italic\">word</span> rest"},
        {"<q>dropped</q> tags, <br/> too", "dropped tags,  too"},
        {"<q>unclosed", "&lt;q&gt;unclosed"},
        {"<span class=\"x\" onclick=\"y\">z</span>", "z"},
        {"snake_case", "snake case"},
        {"quote \" and '", "quote &quot; and &apos;"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kova.Writer().FormatText(S(c.Text)), S(c.Expected)) << c.Text;
}
