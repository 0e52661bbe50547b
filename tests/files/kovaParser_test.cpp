/*
 * Checks the import of Kova XML into a lexicon, from single values up to whole entries. Dates,
 * span classes and media references are tested directly through their own functions. The parser
 * tests wrap an XML fragment in a root element, run ExecuteOnData on a fresh lexicon and then look
 * at the records, senses, fields and writing systems it made. Sub-entry links are there as soon as
 * the run ends, whereas cross references are read only after a separate call to
 * ResolveRelationLinks.
 */
#include "core/dictEntryU.h"
#include "core/dictFieldObjectsU.h"
#include "core/dictFieldRelationsU.h"
#include "core/dictFieldTypesU.h"
#include "core/dictLexiconU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "core/dictSenseU.h"
#include "core/dictSettingsU.h"
#include "files/dictKovaFileParserU.h"
#include "files/dictKovaValuesU.h"
#include "text/dictWritingSystemU.h"
#include "text/dictWritingSystemsU.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Adds the XML declaration, the root element and its closing tag, so body must be a well-formed
// fragment of what stands inside the root. Tests of broken XML can't use this and write out their
// data in full.
QByteArray Kova(const char* body) {
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kova>\n") + body + "\n</kova>\n";
}

// i is the position in Records and must be within Count; a record without a name takes up a
// position too.
TWdEntry* EntryAt(TWdLexicon& lexicon, int i) {
    return lexicon.Records().Items(i)->Entry();
}

// Counts days from 30 December 1899, with the time of day as a fraction. 2009-03-17 14:05:22 is
// day 39889 plus 50722 / 86400, about 39889.587.
double Days(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return double(QDate(1899, 12, 30).daysTo(QDate(year, month, day))) +
           (hour * 3600 + minute * 60 + second) / 86400.0;
}

} // namespace

TEST(KovaValuesTest, DatesReadPartByPart) {
    // Missing parts count as zero, so a date alone means midnight. Text in another layout, an
    // impossible month or an empty string gives 0, which stands for no date.
    const struct {
        const char* text;
        double days;
    } cases[] = {
        {"2009-03-17T14:05:22Z", Days(2009, 3, 17, 14, 5, 22)},
        {"2009-03-17", Days(2009, 3, 17)},
        {"2009-03-17T14:05", Days(2009, 3, 17, 14, 5)},
        {"2009-13-17", 0},
        {"17/03/2009", 0},
        {"", 0},
    };
    // A millionth of a day is under a tenth of a second, so rounding passes but an error of one
    // second does not.
    for (const auto& c : cases)
        EXPECT_NEAR(ReadKovaDate(QString::fromLatin1(c.text)), c.days, 1e-6) << c.text;
}

TEST(KovaValuesTest, SpanClassesBecomeMarkup) {
    // A double class nests its tags with the first style outermost. A class that is no known style
    // becomes the tag name itself, and an empty class leaves the text bare.
    const struct {
        const char* spanClass;
        const char* markup;
    } cases[] = {
        {"italic", "<i>b</i>"},
        {"bold", "<b>b</b>"},
        {"underline", "<u>b</u>"},
        {"italic-underline", "<i><u>b</u></i>"},
        {"bold-underline", "<b><u>b</u></b>"},
        {"Gloss", "<Gloss>b</Gloss>"},
        {"", "b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InlineSpanMarkup(QString::fromLatin1(c.spanClass), QStringLiteral("b")),
                  QString::fromLatin1(c.markup))
            << c.spanClass;
}

// References as other tools write them find the file in the lexicon's own folders, whatever the case of
// its letters; a reference to no file here is kept, cleaned.
TEST(KovaValuesTest, MediaReferencesResolveToTheLexiconsFiles) {
    QTemporaryDir dir;
    const QDir root(dir.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("pictures")) && root.mkpath(QStringLiteral("audio")));
    // Empty files will do, since references are matched by name and not by content.
    for (const char* name : {"pictures/Bird Nest.jpg", "audio/nda.wav", "tree.png"}) {
        QFile file(root.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString db = dir.path() + u'/';
    const struct {
        const char* href;
        TWdKovaMediaKind kind;
        const char* stored;
    } cases[] = {
        {"tree.png", TWdKovaMediaKind::kmPicture, "tree.png"},
        {"TREE.PNG", TWdKovaMediaKind::kmPicture, "TREE.PNG"},
        {"pictures/bird%20nest.jpg", TWdKovaMediaKind::kmPicture, "pictures/bird nest.jpg"},
        {"file:///C:/Users/Ann/Lexicon/pictures/Bird%20Nest.jpg", TWdKovaMediaKind::kmPicture,
         "pictures/Bird Nest.jpg"},
        {"file://C:\\Users\\Ann\\Lexicon\\Pictures\\BIRD NEST.JPG", TWdKovaMediaKind::kmPicture,
         "Pictures/BIRD NEST.JPG"},
        {"file:///D:/elsewhere/Audio/NDA.WAV", TWdKovaMediaKind::kmSound, "Audio/NDA.WAV"},
        {"C:\\Other\\nda.wav", TWdKovaMediaKind::kmSound, "nda.wav"},
        {"file:///C:/Other/missing.wav", TWdKovaMediaKind::kmSound, "C:/Other/missing.wav"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolveKovaMediaReference(QString::fromUtf8(c.href), db, c.kind),
                  QString::fromUtf8(c.stored))
            << c.href;
}

// One sense has no number; several are numbered from 1; sub-senses are not numbered.
TEST(KovaParserTest, SensesAreNumberedOnlyWhenThereAreSeveral) {
    TWdLexicon lexicon;
    TWdKovaFileParser parser(&lexicon);
    ASSERT_TRUE(parser.ExecuteOnData(Kova(R"(
 <entry id="a"><lexical-unit><form lang="tpi"><text>a</text></form></lexical-unit>
  <sense><gloss lang="en"><text>one</text></gloss></sense></entry>
 <entry id="b"><lexical-unit><form lang="tpi"><text>b</text></form></lexical-unit>
  <sense/><sense><subsense><gloss lang="en"><text>sub</text></gloss></subsense></sense><sense/></entry>)")));
    ASSERT_EQ(lexicon.Records().Count(), 2);
    EXPECT_EQ(EntryAt(lexicon, 0)->Senses().Items(0)->SenseNumber(), QString());
    const TWdSenses& senses = EntryAt(lexicon, 1)->Senses();
    ASSERT_EQ(senses.Count(), 3);
    // Empty senses are kept and counted too, so the one with the sub-sense, between two empty
    // ones, is number 2.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(senses.Items(i)->SenseNumber(), QString::number(i + 1));
    ASSERT_NE(senses.Items(1)->SubsensesOrNull(), nullptr);
    EXPECT_EQ(senses.Items(1)->SubsensesOrNull()->Items(0)->SenseNumber(), QString());
}

// The first lexeme form names the main language; its phonetic variant becomes an alternative writing
// system named after it; a gloss in a private code gets a gloss writing system of that name.
TEST(KovaParserTest, LanguageCodesBecomeWritingSystems) {
    TWdLexicon lexicon;
    TWdKovaFileParser parser(&lexicon);
    // Set before ExecuteOnData so that the run sees it; the other tests leave it alone.
    parser.SetIsFirstTime(true);
    ASSERT_TRUE(parser.ExecuteOnData(Kova(R"(
 <entry id="a"><lexical-unit><form lang="tpi"><text>nda</text></form><form lang="tpi-fonipa"><text>ⁿda</text></form></lexical-unit>
  <sense><gloss lang="x-mine"><text>water</text></gloss></sense></entry>)")));
    TWdWritingSystems& systems = lexicon.WritingSystems();
    EXPECT_EQ(lexicon.Language()->ISOLangCode(), QStringLiteral("tpi"));
    EXPECT_EQ(EntryAt(lexicon, 0)->LexicalName(), QStringLiteral("nda"));
    TWdWritingSystem* ipa = systems.GetLanguageFromName(QStringLiteral("tpi-fonipa"));
    ASSERT_NE(ipa, nullptr);
    EXPECT_EQ(ipa->LanguageType(), TWdWritingSystemType::ltLexiconAlternative);
    // The system is looked up by its code but shown under the main language's name, with "-fonipa"
    // turned into " (IPA)".
    EXPECT_EQ(ipa->GetOutputName(), lexicon.Language()->GetOutputName() + QStringLiteral(" (IPA)"));
    TWdWritingSystem* mine = systems.GetLanguageFromName(QStringLiteral("x-mine"));
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->LanguageType(), TWdWritingSystemType::ltGloss);
    EXPECT_TRUE(mine->IsIndexed());
    // A private code has no language name to show, so the code itself serves as one.
    EXPECT_EQ(mine->GetOutputName(), QStringLiteral("x-mine"));
}

// Header fields decide which custom fields are kept; ExcludeAsHeadword hides an entry only when true;
// unknown elements, attributes and entries marked deleted leave nothing behind.
TEST(KovaParserTest, HeaderFieldsTraitsDeletedAndUnknownElements) {
    TWdLexicon lexicon;
    TWdKovaFileParser parser(&lexicon);
    ASSERT_TRUE(parser.ExecuteOnData(Kova(R"(
 <header><fields><field tag="Source"/><field tag="ImportResidue"/></fields></header>
 <mystery a="b"><entry id="inside"/></mystery>
 <entry id="a" colour="red"><lexical-unit><form lang="tpi"><text>a</text></form></lexical-unit>
  <trait name="ExcludeAsHeadword" value=" YES "/>
  <whatever><text>ignored</text></whatever></entry>
 <entry id="gone" dateDeleted="2011-01-01"><lexical-unit><form lang="tpi"><text>gone</text></form></lexical-unit></entry>
 <entry id="b"><lexical-unit><form lang="tpi"><text>b</text></form></lexical-unit>
  <trait name="ExcludeAsHeadword" value="no"/></entry>)")));
    const TWdCustomFieldSettings& custom = lexicon.Settings().CustomFieldSettings();
    EXPECT_TRUE(custom.IsEnabled(QStringLiteral("Source")));
    // Declared in the header just like "Source", yet not enabled: being listed there is not enough
    // for this field.
    EXPECT_FALSE(custom.IsEnabled(QStringLiteral("ImportResidue")));
    QStringList names;
    for (int i = 0; i < lexicon.Records().Count(); ++i)
        names << EntryAt(lexicon, i)->LexicalName();
    // Neither "inside", which sits in an unknown element, nor the deleted "gone" is listed. Record
    // 0 has no name, so "a" is at 1 and "b" at 2 in the checks below.
    EXPECT_EQ(names, (QStringList{QString(), QStringLiteral("a"), QStringLiteral("b")}));
    // The value was " YES ", so spaces and case don't matter when the trait is read as true.
    EXPECT_FALSE(lexicon.Records().Items(1)->IsDisplayed());
    EXPECT_TRUE(lexicon.Records().Items(2)->IsDisplayed());
    // The trait is kept as text even when it hides nothing, and its name is found whatever the
    // case.
    EXPECT_EQ(EntryAt(lexicon, 2)->Traits().Texts(QStringLiteral("excludeasheadword")), QStringLiteral("no"));
}

// A sub-entry relation to the entry itself, or to an entry already hung under it, is not made.
TEST(KovaParserTest, SubEntryRelationsNeverLoop) {
    TWdLexicon lexicon;
    TWdKovaFileParser parser(&lexicon);
    ASSERT_TRUE(parser.ExecuteOnData(Kova(R"(
 <entry id="a"><lexical-unit><form lang="tpi"><text>a</text></form></lexical-unit>
  <relation type="subentry" ref="a"/><relation type="subentry" ref="b"/></entry>
 <entry id="b"><lexical-unit><form lang="tpi"><text>b</text></form></lexical-unit>
  <relation type="subentry" ref="c"/></entry>
 <entry id="c"><lexical-unit><form lang="tpi"><text>c</text></form></lexical-unit>
  <relation type="subentry" ref="a"/></entry>)")));
    // Of four relations two are made, a to b and b to c. The one from a to itself is refused, and
    // so is c to a, because c already hangs under a by way of b; these are the two skipped cycles.
    // The lists are compared by pointer, so they must hold the very entries of this lexicon.
    EXPECT_EQ(EntryAt(lexicon, 0)->SubEntries(), std::vector<TWdEntry*>{EntryAt(lexicon, 1)});
    EXPECT_EQ(EntryAt(lexicon, 1)->SubEntries(), std::vector<TWdEntry*>{EntryAt(lexicon, 2)});
    EXPECT_TRUE(EntryAt(lexicon, 2)->SubEntries().empty());
    EXPECT_EQ(parser.SkippedCycleCount(), 2);
}

// A reference takes its target's name as written, so "<" and "&" reach the pages escaped once.
TEST(KovaParserTest, ReferencesTakeTheTargetsNameAsWritten) {
    TWdLexicon lexicon;
    TWdKovaFileParser parser(&lexicon);
    ASSERT_TRUE(parser.ExecuteOnData(Kova(R"(
 <entry id="rd"><lexical-unit><form lang="tpi"><text>R&amp;D &lt;x&gt; "q"</text></form></lexical-unit></entry>
 <entry id="b"><lexical-unit><form lang="tpi"><text>b</text></form></lexical-unit>
  <sense><gloss lang="en"><text>bee</text></gloss><relation type="ref" ref="rd"/></sense></entry>)")));
    // The text and link of a reference are checked after this pass, which needs the entries to
    // have been read already.
    parser.ResolveRelationLinks(nullptr);
    const TWdFieldObjects& fields = EntryAt(lexicon, 1)->Senses().Items(0)->Fields();
    // Stops the test on an empty list, where Count() - 1 below would be -1.
    ASSERT_GT(fields.Count(), 0);
    // The reference is looked for in the last field; the cast gives null if something else stands
    // there.
    const auto* refs = dynamic_cast<const TWdCrossRefs*>(fields.Items(fields.Count() - 1));
    ASSERT_NE(refs, nullptr);
    EXPECT_EQ(refs->Items(0)->Text(), QStringLiteral("R&D <x> \"q\""));
    EXPECT_EQ(refs->Items(0)->Link(), EntryAt(lexicon, 0));
}

// What stands in the first sense while it is the entry's only sense and still empty is the entry's, as in
// a marker database; an example stays in its sense, and so does all that follows it there.
TEST(KovaParserTest, FieldsOfAnEmptyFirstSenseAreTheEntrys) {
    TWdLexicon lexicon;
    TWdKovaFileParser parser(&lexicon);
    ASSERT_TRUE(parser.ExecuteOnData(Kova(R"(
 <entry id="a"><lexical-unit><form lang="tpi"><text>a</text></form></lexical-unit>
  <sense><note><form lang="en"><text>loan</text></form></note><relation type="ref" ref="b"/>
   <example><form lang="tpi"><text>ex</text></form></example><trait name="semantic-domain" value="Loan"/></sense>
  <sense><gloss lang="en"><text>but</text></gloss><note><form lang="en"><text>later</text></form></note></sense></entry>)")));
    // Lists the field types in order. A null list counts as empty, so the OrNull getters can be
    // passed straight in.
    const auto types = [](const TWdFieldObjects* fields) {
        std::vector<TWdFieldType> list;
        for (int i = 0; fields && i < fields->Count(); ++i)
            list.push_back(fields->Items(i)->FieldType());
        return list;
    };
    const TWdEntry* entry = EntryAt(lexicon, 0);
    ASSERT_EQ(entry->Senses().Count(), 2);
    EXPECT_EQ(types(&entry->Fields()), (std::vector{TWdFieldType::wdNotes, TWdFieldType::wdCrossRef}));
    const TWdSense* first = entry->Senses().Items(0);
    // The example made the first sense hold something, so the semantic-domain trait after it stays
    // there too, as wdCategory. With no gloss or definition before them, both go into the list for
    // fields before the definition.
    EXPECT_EQ(types(first->FieldsBeforeDefOrNull()),
              (std::vector{TWdFieldType::wdExample, TWdFieldType::wdCategory}));
    // Passes for a null list as well as an empty one; the element type is written out because
    // empty braces give nothing to deduce it from.
    EXPECT_EQ(types(first->FieldsOrNull()), std::vector<TWdFieldType>{});
    EXPECT_EQ(types(entry->Senses().Items(1)->FieldsOrNull()), std::vector{TWdFieldType::wdNotes});
}

// Text around inline spans is kept in document order; glosses of one language are joined.
TEST(KovaParserTest, TextsKeepSpansAndJoinGlosses) {
    TWdLexicon lexicon;
    TWdKovaFileParser parser(&lexicon);
    ASSERT_TRUE(parser.ExecuteOnData(Kova(R"(
 <entry id="a"><lexical-unit><form lang="tpi"><text>a</text></form></lexical-unit>
  <sense><gloss lang="en"><text>first</text></gloss><gloss lang="en"><text>second</text></gloss>
   <definition><form lang="en"><text>a <span class="Gloss">b</span> c<span> d</span></text></form></definition></sense></entry>)")));
    const TWdSense* sense = EntryAt(lexicon, 0)->Senses().Items(0);
    EXPECT_EQ(sense->Gloss().FirstText(), QStringLiteral("first ; second"));
    ASSERT_NE(sense->DefinitionOrNull(), nullptr);
    // The span without a class adds no tag but keeps its leading space, so "c" and " d" join as "c
    // d".
    EXPECT_EQ(sense->DefinitionOrNull()->FirstText(), QStringLiteral("a <Gloss>b</Gloss> c d"));
}

// The reader says where it gave up, and keeps nothing of the root element that is not Kova.
TEST(KovaParserTest, XmlErrorsSayWhere) {
    const struct {
        QByteArray data;
        qint64 line;
    } cases[] = {
        {"<?xml version=\"1.0\"?>\n<kova>\n<entry id=\"a\">\n", 4},
        {"<?xml version=\"1.0\"?>\n<lexicon/>\n", 2},
        {"", 1},
    };
    for (const auto& c : cases) {
        // Fresh objects for each case, so that the two errors expected below come from this run
        // alone.
        TWdLexicon lexicon;
        TWdKovaFileParser parser(&lexicon);
        EXPECT_FALSE(parser.ExecuteOnData(c.data)) << c.data.constData();
        EXPECT_EQ(parser.XmlError().Line, c.line) << c.data.constData();
        EXPECT_FALSE(parser.XmlError().Message.isEmpty());
        EXPECT_EQ(parser.Errors().size(), 2);
    }
}
