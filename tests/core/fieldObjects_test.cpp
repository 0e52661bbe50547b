/*
 * Builds the field objects of entries and senses by hand, without a lexicon file, and checks how
 * added fields are grouped, split and looked up. The list of field objects keeps the order of
 * adding, and a new field either joins the last object or starts another, so the order of calls
 * decides the result. Further tests cover the parsing of variants, lexical functions, pictures and
 * morphemes. The rest follow whole entries: removing missing media, who owns a sub-entry's entry,
 * and how names are kept with and without formatting.
 */
#include "core/dictEntryU.h"
#include "core/dictFieldMediaU.h"
#include "core/dictFieldObjectsU.h"
#include "core/dictFieldRelationsU.h"
#include "core/dictFieldTextsU.h"
#include "core/dictSenseU.h"
#include "testSupport.h"
#include "text/dictWritingSystemU.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <typeinfo>

using namespace Qt::StringLiterals;

namespace {
/// The class names of the objects, in order, to compare a list's shape at a glance.
std::vector<std::string> Shape(const TWdFieldObjects& fields) {
    // The pointer is dereferenced so that typeid gives the class of the object itself. On the
    // pointer it would give the same name for each object.
    std::vector<std::string> names;
    for (int i = 0; i < fields.Count(); ++i) {
        const TWdFieldObject* field = fields.Items(i);
        names.push_back(typeid(*field).name());
    }
    return names;
}

// Takes the expected name from typeid as well, because the text of these names differs between
// compilers.
template <class T> std::string Name() {
    return typeid(T).name();
}
} // namespace

TEST(FieldObjectsTest, LikeFieldsJoinTheLastObjectOfTheirClassOnly) {
    TWdWritingSystem en;
    TWdWritingSystem fr;
    struct Case {
        const char* what;
        std::function<void(TWdFieldObjects&)> add;
        std::vector<std::string> shape;
    } cases[] = {
        {"examples join",
         [](TWdFieldObjects& f) {
             f.AddExample(u"a"_s);
             f.AddExample(u"b"_s);
         },
         {Name<TWdExamples>()}},
        {"another class between starts anew",
         [](TWdFieldObjects& f) {
             // Only the last object is considered for joining, so the picture in between ends the
             // first group of examples.
             f.AddExample(u"a"_s);
             f.AddPicture(u"p.png"_s);
             f.AddExample(u"b"_s);
         },
         {Name<TWdExamples>(), Name<TWdPictureFields>(), Name<TWdExamples>()}},
        {"cross-reference does not join main-entry references",
         [](TWdFieldObjects& f) {
             // The two calls without text share one object. The second main-entry reference starts
             // anew, because the last object is then of another class.
             f.AddMainCrossRef(u"m"_s);
             f.AddCrossReference();
             f.AddCrossReference();
             f.AddMainCrossRef(u"n"_s);
         },
         {Name<TWdMainCrossRefs>(), Name<TWdCrossRefs>(), Name<TWdMainCrossRefs>()}},
        {"morphology, notes and borrowed words are always new",
         [](TWdFieldObjects& f) {
             // These never join, not even two notes with the same tag "general".
             f.AddMorphologyInfo(u"a-b"_s);
             f.AddMorphologyInfo(u"c"_s);
             f.AddNotes(u"general"_s, u"x"_s);
             f.AddNotes(u"general"_s, u"y"_s);
             f.AddBorrowedWord(u"w"_s);
             f.AddBorrowedWord(u"v"_s);
         },
         {Name<TWdMorphologyInfo>(), Name<TWdMorphologyInfo>(), Name<TWdNote>(), Name<TWdNote>(),
          Name<TWdBorrowedWord>(), Name<TWdBorrowedWord>()}},
        {"encyclopedic information joins until its writing system repeats",
         [&](TWdFieldObjects& f) {
             // The French text joins the English one. The second English text finds its writing
             // system taken and starts the second object.
             f.AddEncyclopedicInfo(&en, u"a"_s);
             f.AddEncyclopedicInfo(&fr, u"b"_s);
             f.AddEncyclopedicInfo(&en, u"c"_s);
         },
         {Name<TWdEncycInfo>(), Name<TWdEncycInfo>()}},
        {"custom fields join only with the same tag",
         [&](TWdFieldObjects& f) {
             // Tags are compared with case, so "T" does not join "t". The last call has the same
             // tag, but French is already filled there, so it starts the third object.
             f.AddCustomField(u"t"_s, &en, u"a"_s);
             f.AddCustomField(u"t"_s, &fr, u"b"_s);
             f.AddCustomField(u"T"_s, &fr, u"c"_s);
             f.AddCustomField(u"T"_s, &fr, u"d"_s);
         },
         {Name<TWdCustomField>(), Name<TWdCustomField>(), Name<TWdCustomField>()}},
        {"dependent items without their owner add nothing",
         [&](TWdFieldObjects& f) {
             // A comment needs a variant and a gloss needs an etymology as the last object, and
             // without one they are dropped. The text " , " has only empty parts, so it makes no
             // variant.
             f.AddVariantComment(&en, u"c"_s);
             f.AddEtymologyGloss(&en, u"g"_s);
             f.AddVariant(u" , "_s);
         },
         {}},
        {"parts of speech, literal meanings, restrictions, bibliography, scientific names join",
         [&](TWdFieldObjects& f) {
             // Each kind is added twice in a row, so ten calls leave five objects. A repeated
             // writing system does not start a new object here.
             f.AddPartOfSpeech(&en, u"n"_s);
             f.AddPartOfSpeech(&en, u"v"_s);
             f.AddLiteralMeaning(&en, u"a"_s);
             f.AddLiteralMeaning(&en, u"b"_s);
             f.AddRestrictions(&en, u"a"_s);
             f.AddRestrictions(&en, u"b"_s);
             f.AddBibliography(&en, u"a"_s);
             f.AddBibliography(&en, u"b"_s);
             f.AddScientificName(u"A b"_s);
             f.AddScientificName(u"C d"_s);
         },
         {Name<TWdPartOfSpeech>(), Name<TWdLiteralMeaning>(), Name<TWdRestrictions>(),
          Name<TWdBibliography>(), Name<TWdScientificNames>()}},
    };
    for (const Case& c : cases) {
        // A fresh list for each case, so that nothing left from the case before can be joined.
        TWdFieldObjects fields(nullptr, nullptr);
        c.add(fields);
        EXPECT_EQ(Shape(fields), c.shape) << c.what;
    }
}

TEST(FieldObjectsTest, JoinedItemsKeepTheirTexts) {
    TWdWritingSystem en;
    TWdFieldObjects fields(nullptr, nullptr);
    fields.AddUsage(&en, u"formal"_s);
    fields.AddUsage(&en, u"old"_s);
    // Null stands as a writing system of its own. The text under it does not show up among the
    // English ones, and it makes the count 2 instead of 1.
    fields.AddUsage(nullptr, u"rare"_s);
    const auto* usage = dynamic_cast<TWdUsage*>(fields.GetLast());
    ASSERT_NE(usage, nullptr);
    EXPECT_EQ(usage->Texts(&en), u"formal, old"_s);
    EXPECT_EQ(usage->Count(), 2);

    fields.AddEtymology(u"proto *ba"_s);
    // The gloss goes to the etymology added just before.
    fields.AddEtymologyGloss(&en, u"water"_s);
    const auto* etymology = dynamic_cast<TLingEtymologyList*>(fields.GetLast());
    ASSERT_NE(etymology, nullptr);
    EXPECT_EQ(etymology->Items(0)->Gloss().Texts(&en), u"water"_s);

    fields.AddAttachedFile(u"clip.mov"_s);
    ASSERT_NE(fields.LastAttachedFile(), nullptr);
    EXPECT_EQ(fields.LastAttachedFile()->Filename(), u"clip.mov"_s);
    EXPECT_TRUE(fields.HasVideo());
    fields.AddExample();
    // Only the last object is asked, so the example hides the attached file from this call
    // although it is still in the list.
    EXPECT_EQ(fields.LastAttachedFile(), nullptr);
}

TEST(FieldObjectsTest, VariantsSplitAtCommasFirstAndKeepWithTheNext) {
    // A comma takes precedence: "a, b; c" gives "a" and "b; c", and the semicolon stays in the
    // text. Only without a comma does the semicolon split. All forms but the last are marked to
    // keep with the next.
    struct Case {
        QString text;
        QStringList forms;
        std::vector<bool> keep;
    } cases[] = {
        {u"a, b; c"_s, {u"a"_s, u"b; c"_s}, {true, false}},
        {u"a; b"_s, {u"a"_s, u"b"_s}, {true, false}},
        {u" a "_s, {u"a"_s}, {false}},
    };
    for (const Case& c : cases) {
        TWdFieldObjects fields(nullptr, nullptr);
        TWdWritingSystem en;
        fields.AddVariant(c.text);
        fields.AddVariantComment(&en, u"note"_s);
        const auto* variants = dynamic_cast<TWdVariants*>(fields.GetLast());
        ASSERT_NE(variants, nullptr) << c.text.toStdString();
        ASSERT_EQ(variants->Count(), c.forms.size());
        for (int i = 0; i < variants->Count(); ++i) {
            EXPECT_EQ(variants->Items(i)->VariantForm(), c.forms[i]);
            EXPECT_EQ(variants->Items(i)->KeepWithNext(), c.keep[size_t(i)]) << c.text.toStdString();
        }
        // A comment belongs to the last form of the field, not to all of them.
        EXPECT_EQ(variants->Last()->Comments().Texts(&en), u"note"_s);
    }
}

TEST(FieldObjectsTest, LexicalFunctionsWithAndWithoutEqualsSign) {
    // A text with "=" sets a caption and its first values, split at commas. A text without "=" is
    // a further value if the function before it was given with "=", as "huge" is for "Syn", and
    // otherwise a caption of its own, as in "Ant", "Syn". "syn=vast" joins "Syn" because captions
    // are compared without case, and the first spelling stays.
    struct Case {
        QStringList fields;
        /// Caption, then its values joined by "|".
        QStringList expected;
    } cases[] = {
        {{u"Syn = big"_s, u"huge"_s}, {u"Syn"_s, u"big|huge"_s}},
        {{u"Syn = big, large"_s, u"syn=vast"_s}, {u"Syn"_s, u"big|large|vast"_s}},
        {{u"Ant"_s, u"Syn"_s}, {u"Ant"_s, u""_s, u"Syn"_s, u""_s}},
        {{u"Ant = small"_s, u"Syn = big"_s, u"grand"_s}, {u"Ant"_s, u"small"_s, u"Syn"_s, u"big|grand"_s}},
    };
    for (const Case& c : cases) {
        TWdLexicalFunctions functions(nullptr);
        for (const QString& text : c.fields)
            functions.Add(text);
        QStringList actual;
        for (int i = 0; i < functions.Count(); ++i) {
            QStringList values;
            for (int j = 0; j < functions.Items(i)->Count(); ++j)
                values << functions.Items(i)->SubItems(j)->Text();
            // Each function puts two strings in the list. One without values gives its caption and
            // an empty string.
            actual << functions.Items(i)->Caption() << values.join(u'|');
        }
        EXPECT_EQ(actual, c.expected) << c.fields.join(u" / ").toStdString();
    }
}

TEST(FieldObjectsTest, LexicalFunctionGlossAndSoundGoToTheLastValueOfThePreviousCaption) {
    TWdWritingSystem en;
    TWdLexicalFunctions functions(nullptr);
    // With no function to attach to, the gloss is dropped and no function is made for it.
    functions.AddGloss(u"lost"_s, &en);
    EXPECT_EQ(functions.Count(), 0);
    functions.Add(u"Syn"_s, u"a, b"_s);
    // The values are "a" and "b", and both the gloss and the sound go to "b", the last one.
    functions.AddGloss(u"bee"_s, &en);
    functions.AddSound(u"b.wav"_s);
    functions.Add(u"Ant"_s, QString());
    // "Ant" has no value yet, so the gloss creates one with an empty text to hold it. That is why
    // the count below is 1.
    functions.AddGloss(u"none yet"_s, &en);
    const TWdLexicalFunction* syn = functions.Find(u"syn"_s);
    ASSERT_NE(syn, nullptr);
    EXPECT_TRUE(syn->SubItems(0)->KeepWithNext());
    EXPECT_FALSE(syn->SubItems(1)->KeepWithNext());
    EXPECT_EQ(syn->SubItems(1)->Gloss().Texts(&en), u"bee"_s);
    EXPECT_EQ(syn->SubItems(1)->Sound(), u"b.wav"_s);
    const TWdLexicalFunction* ant = functions.Find(u"Ant"_s);
    ASSERT_EQ(ant->Count(), 1);
    EXPECT_TRUE(ant->SubItems(0)->Text().isEmpty());
    EXPECT_TRUE(ant->HasGloss());
    EXPECT_FALSE(ant->HasSound());
}

TEST(FieldObjectsTest, PictureWidthsAndTypes) {
    // Inches are converted at 2.54 cm, so "1.5 inch" gives 3.81. "big" has no unit and is not
    // taken as a width at all. "abccm" ends in a unit and is kept as text, but it has no number,
    // so its width in cm is -1. The third part, "left", is not part of the width.
    struct Case {
        QString raw;
        QString file;
        QString width;
        double cm;
        QString cmText;
        TWdImageType type;
    } cases[] = {
        {u"bird.jpg;5cm"_s, u"bird.jpg"_s, u"5cm"_s, 5, u"5.000cm"_s, TWdImageType::imgJpg},
        {u"bird.jpg;2in"_s, u"bird.jpg"_s, u"2in"_s, 5.08, u"5.080cm"_s, TWdImageType::imgJpg},
        {u".G.pics/a.PNG;1.5 inch;left"_s, u"pics/a.PNG"_s, u"1.5 inch"_s, 3.81, u"3.810cm"_s,
         TWdImageType::imgPng},
        {u"x.tif;3\""_s, u"x.tif"_s, u"3\""_s, 7.62, u"7.620cm"_s, TWdImageType::imgTiff},
        {u"bird.jpg;big"_s, u"bird.jpg"_s, QString(), -1, QString(), TWdImageType::imgJpg},
        {u"map.wmf"_s, u"map.wmf"_s, QString(), -1, QString(), TWdImageType::imgWmf},
        {u"scan;abccm"_s, u"scan"_s, u"abccm"_s, -1, QString(), TWdImageType::imgOther},
    };
    for (const Case& c : cases) {
        const TWdPictureField picture(nullptr, c.raw);
        EXPECT_EQ(picture.Filename(), c.file) << c.raw.toStdString();
        EXPECT_EQ(picture.WidthString(), c.width) << c.raw.toStdString();
        // Compared with a tolerance, since products with 2.54 are not exact in a double.
        EXPECT_NEAR(picture.WidthInCm(), c.cm, 1e-9) << c.raw.toStdString();
        EXPECT_EQ(picture.WidthStringInCm(), c.cmText) << c.raw.toStdString();
        // The type comes from the extension, in capitals or not, and a name without one counts as
        // other.
        EXPECT_EQ(picture.ImageType(), c.type) << c.raw.toStdString();
    }
}

TEST(FieldObjectsTest, MorphemesAndMorphologySearch) {
    // Hyphens and full stops both separate morphemes, and the spaces around the parts are removed.
    struct Case {
        QString text;
        QStringList morphemes;
    } cases[] = {
        {u"ka- luma -ni"_s, {u"ka"_s, u"luma"_s, u"ni"_s}},
        {u"luma.ni"_s, {u"luma"_s, u"ni"_s}},
        {u"luma"_s, {u"luma"_s}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TWdMorphologyInfo(nullptr, c.text).Morphemes(), c.morphemes) << c.text.toStdString();

    TWdFieldObjects fields(nullptr, nullptr);
    // The search ignores accents and homonym digits, so "luma" is found and "2" is not. "^n"
    // matches because the pattern is tried on each morpheme, here "ni", and not only on the whole
    // text. A pattern that is not a valid expression matches nothing.
    fields.AddMorphologyInfo(u"lúma2-ni"_s);
    EXPECT_EQ(fields.GetFirstMorphologyText(), u"lúma2-ni"_s);
    EXPECT_TRUE(fields.IsMorphologyMatch(u"luma"_s));
    EXPECT_TRUE(fields.IsMorphologyMatch(u"^n"_s));
    EXPECT_FALSE(fields.IsMorphologyMatch(u"2"_s));
    EXPECT_FALSE(fields.IsMorphologyMatch(u"(unclosed"_s));
}

TEST(FieldObjectsTest, MediaCheckRemovesWhatIsMissingOnce) {
    QTemporaryDir dir;
    const QString root = dir.path();
    // Three files exist, each in a different place: a picture in "images", a sound in "audio" and
    // a document in the root itself. Everything else named below is missing.
    ASSERT_TRUE(QDir(root).mkpath(u"images"_s));
    ASSERT_TRUE(QDir(root).mkpath(u"audio"_s));
    ASSERT_TRUE(WriteAllBytes(root + u"/images/here.png"_s, "png"));
    ASSERT_TRUE(WriteAllBytes(root + u"/audio/word.wav"_s, "wav"));
    ASSERT_TRUE(WriteAllBytes(root + u"/doc.pdf"_s, "pdf"));

    TWdEntry entry(nullptr);
    entry.SetSoundFileName(u"gone.wav"_s);
    // Before the check a name is enough, whether or not its file exists.
    EXPECT_TRUE(entry.HasSound());
    entry.Fields().AddPicture(u"gone.png"_s);
    TWdSense* sense = entry.Senses().Add();
    sense->Fields().AddPicture(u"here.png;4cm"_s);
    sense->Fields().AddPicture(u"gone.jpg"_s);
    TWdExample* example = sense->Fields().AddExample(u"text"_s);
    example->SetSound(u"word.wav"_s);
    TWdParadigm* paradigm = sense->Fields().AddParadigm(u"Pl"_s);
    paradigm->SetSound(u"missing.wav"_s);
    sense->Fields().AddAttachedFile(u"doc.pdf"_s);
    sense->Fields().AddAttachedFile(u"gone.mov"_s);
    sense->FieldsBeforeDef().AddAttachedFile(u"gone.doc"_s);

    // One call covers the entry, its senses, both field lists of a sense, and the sounds of
    // examples and paradigms.
    entry.CheckIfImagesAndSoundsExist(root);
    EXPECT_TRUE(entry.SoundFileName().isEmpty());
    EXPECT_TRUE(entry.HasSound()) << "the example's sound exists";
    // The picture was the only one in its object, so the empty object is removed from the list
    // too, not just the file name.
    EXPECT_TRUE(entry.Fields().IsEmpty());
    EXPECT_TRUE(sense->HasPictures());
    EXPECT_FALSE(sense->HasVideo());
    EXPECT_TRUE(sense->FieldsBeforeDef().IsEmpty());
    EXPECT_EQ(example->Sound(), u"word.wav"_s);
    EXPECT_TRUE(paradigm->Sound().isEmpty());
    QStringList pictures;
    sense->Fields().FindPictureFilenames(pictures);
    // Gives the name as written, without folder and width, while the calls for files and sounds
    // below take the root and return the path where the file was found.
    EXPECT_EQ(pictures, QStringList{u"here.png"_s});
    QStringList files;
    sense->Fields().FindAttachedFileFilenames(files, root);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].endsWith(u"doc.pdf"_s));
    QStringList sounds;
    sense->Fields().FindSoundFilenames(sounds, root);
    ASSERT_EQ(sounds.size(), 1);
    EXPECT_TRUE(sounds[0].endsWith(u"audio/word.wav"_s));

    // The check runs once per entry; what was added later is left alone until the entry is cleared.
    sense->Fields().AddPicture(u"later.png"_s);
    entry.CheckIfImagesAndSoundsExist(root);
    // The picture added last got an object of its own behind the attached files. It is still there
    // although its file does not exist, which shows that the second check did nothing.
    EXPECT_EQ(Shape(sense->Fields()).back(), Name<TWdPictureFields>());
    entry.Clear();
    EXPECT_FALSE(entry.HasSound());
}

TEST(FieldObjectsTest, SubEntryOwnsItsEntryUnlessToldOtherwise) {
    TWdEntry main(nullptr);
    TWdEntry borrowed(nullptr);
    TWdSubEntry* owned = main.Fields().AddSubEntry();
    // Nothing in the test deletes this entry. It belongs to the sub-entry and goes with it when
    // the main entry is cleared.
    owned->SetEntry(new TWdEntry(nullptr));
    owned->Entry()->Senses().Add()->Fields().AddPicture(u"x.png"_s);
    TWdSubEntry* pointer = main.Fields().AddSubEntry(u"kova-1"_s);
    // The borrowed entry lives on the stack, so the sub-entry must not delete it. The flag has to
    // be set before the main entry is cleared.
    pointer->SetFreeEntryOnDestroy(false);
    pointer->SetEntry(&borrowed);
    EXPECT_TRUE(main.Fields().HasSubEntries());
    main.Clear();
    EXPECT_TRUE(main.Fields().IsEmpty());
    EXPECT_EQ(borrowed.Senses().Count(), 0) << "the borrowed entry outlives the sub-entry";
}

TEST(FieldObjectsTest, EntryNamesKeepTheirFormattedFormsOnlyWhileTheyDiffer) {
    TWdEntry entry(nullptr);
    // The plain name is the text without the formatting codes, and the form with codes is kept
    // beside it because the two differ.
    entry.SetLexicalName(u"|b{kapa}"_s);
    entry.SetCitationForm(u"kapa"_s);
    EXPECT_EQ(entry.LexicalName(), u"kapa"_s);
    EXPECT_EQ(entry.LexicalNameWithFormatting(), u"|b{kapa}"_s);
    EXPECT_EQ(entry.CitationFormWithFormatting(), u"kapa"_s);
    // The citation form, when there is one, stands for the name, so this is its plain text and not
    // the bold lexical name.
    EXPECT_EQ(entry.NameWithFormatting(), u"kapa"_s);

    // A plain name set later must not leave the earlier formatted one behind.
    entry.SetLexicalName(u"tolu"_s);
    // With the citation form emptied, the name falls back to the lexical name.
    entry.SetCitationForm(QString());
    EXPECT_EQ(entry.LexicalNameWithFormatting(), u"tolu"_s);
    EXPECT_EQ(entry.NameWithFormatting(), u"tolu"_s);

    entry.SetKovaId(u"k1"_s);
    entry.Traits().Add(u"status"_s, u"draft"_s);
    entry.SetLexicalName(u"|i{mani}"_s);
    // Clearing must also drop the formatted name, which is stored apart from the plain one.
    entry.Clear();
    EXPECT_TRUE(entry.LexicalNameWithFormatting().isEmpty());
    EXPECT_TRUE(entry.KovaId().isEmpty());
    EXPECT_FALSE(entry.HasTraits());
    EXPECT_TRUE(entry.Guid().isNull());
}
