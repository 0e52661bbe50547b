#include "document/dictDictionaryU.h"
#include "document/dictFirstTimeMarkersU.h"
#include "core/dictMarkersU.h"
#include "core/dictSettingsU.h"
#include "testLexicon.h"
#include "text/dictWritingSystemU.h"
#include "text/dictWritingSystemsU.h"

#include <gtest/gtest.h>

namespace {
using M = TWdMarkerType;

/// The type and language a first-time configuration gives each marker of `database`, written as
/// "Type/Language" ("Example/" for a marker without language); "-" for a marker left unmapped.
class FirstTimeMarkersTest : public ::testing::Test {
protected:
    void Configure(const QByteArray& database, const QString& fileName) {
        FLexicon = std::make_unique<TTestLexicon>(database, fileName);
        TWdDictionary& dict = FLexicon->Dictionary();
        dict.SetDatabaseFileName(FLexicon->Path());
        QString error;
        ASSERT_TRUE(dict.ApplyFirstTimeConfiguration(QString(), QString(), &error)) << error.toStdString();
    }
    struct TMapping {
        const char* Code;
        const char* Mapping;
    };
    void ExpectMappings(std::initializer_list<TMapping> mappings) const {
        for (const TMapping& m : mappings)
            EXPECT_EQ(MappingOf(m.Code), QLatin1String(m.Mapping)) << m.Code;
    }
    QString MappingOf(const char* code) const {
        const TWdMarker* marker =
            FLexicon->Dictionary().Settings().FieldMarkers().GetMarkerFromSfmCode(QLatin1String(code));
        return marker ? marker->Description() + u'/' + marker->LanguageName() : QStringLiteral("-");
    }
    QStringList GlossLanguages() const {
        const TWdWritingSystems& languages = FLexicon->Dictionary().Settings().WritingSystems();
        QStringList names;
        for (int i = 0; i < languages.Count(); ++i)
            if (languages[i]->GetIsGlossLanguage())
                names << languages[i]->GetOutputName() + u'=' + languages[i]->MarkerChar();
        return names;
    }

    std::unique_ptr<TTestLexicon> FLexicon;
};
} // namespace

// "Tam" names the lexicon language here: the headword is given again as "lx_Tam". So "g_Tam" is a gloss
// in that language, not in Tamil (whose code "tam" is), and "xv_Tam" is its example. A suffix that names a
// gloss language puts its field there, unless the field is one of the lexicon language ("xv_en"), and a
// field type that says nothing of a language ("pc_en", a picture's caption) stays unmapped.
TEST_F(FirstTimeMarkersTest, SuffixedDefaultMarkersGoToTheirWritingSystems) {
    Configure("\\lx kiba\r\n\\lx_Tam kiba\r\n\\sn 1\r\n\\ps_en noun\r\n\\g_en house\r\n\\g_Tam kiba\r\n"
              "\\re_en home\r\n\\xv_Tam kiba ema\r\n\\x_en my house\r\n\\xv_en The house is mine.\r\n"
              "\\pc_en a house\r\n\\lf syn\r\n\\lv kibo\r\n\\le dwelling\r\n\\dt 01/Jan/2020\r\n",
              QStringLiteral("tamelu.db"));
    EXPECT_EQ(GlossLanguages(), QStringList{"English=_en"});
    ExpectMappings({
        {"ps_en", "Part Of Speech/English"},
        {"g_en", "Gloss/English"},
        {"g_Tam", "Gloss/Tamelu"},
        {"re_en", "Reversal/English"},
        {"xv_Tam", "Example/"},
        {"x_en", "Example Gloss/English"},
        {"le", "Lexical Function Gloss/English"},
        {"xv_en", "-"},
        {"pc_en", "-"},
        {"lx_Tam", "-"},
    });
    // The database's code replaces the default one it does not use; the lexeme code stays alone.
    const TWdMarkers& markers = FLexicon->Dictionary().Settings().FieldMarkers();
    EXPECT_EQ(markers.GetMarkerFromSfmCode(QStringLiteral("xv_Tam"))->SfmCodes(), QStringList{"xv_Tam"});
    EXPECT_EQ(markers.GetSfmCodeFromMarkerType(M::sfmLexeme), QStringLiteral("lx"));
}

// Definitions and example translations under "n" with French text make French the "n" language (the
// accented letters tell it from the other "n" presets); "ex" and "ex" + a marker character are examples
// and their translations where the lexicon has no "xv".
TEST_F(FirstTimeMarkersTest, NationalDefinitionsAndExExamples) {
    Configure("\\lx aba\r\n\\ps n\r\n\\ge father\r\n\\dn père; géniteur\r\n\\ex aba ema\r\n"
              "\\exe father's house\r\n\\xn la maison du père, à côté\r\n\\exsrc story.12\r\n",
              QStringLiteral("words.db"));
    EXPECT_EQ(GlossLanguages(), (QStringList{"English=e", "French=n"}));
    ExpectMappings({
        {"dn", "Definition/French"},
        {"xn", "Example Gloss/French"},
        {"ex", "Example/"},
        {"exe", "Example Gloss/English"},
        {"exsrc", "-"},
    });
}

// Only default markers whose field type says what its text is split; what makes records ("lx_Kar") and
// fields whose text is not what their type holds ("pc_Eng", a picture's caption) do not.
TEST(SuffixedMarkerTest, SplitsDefaultMarkersOfFieldsWithALanguage) {
    const struct {
        const char* Marker;
        M Type;
        bool PerLanguage;
    } known[] = {
        {"ps_Eng", M::sfmPartOfSpeech, true}, {"g_Mal", M::sfmGloss, true},
        {"ge_fr", M::sfmGloss, true},         {"re_Eng", M::sfmReversal, true},
        {"xv_Nen", M::sfmExample, false},     {"ph_Kar", M::sfmPhoneticForm, false},
    };
    for (const auto& c : known) {
        TWdSuffixedMarker parts;
        ASSERT_TRUE(SplitSuffixedMarker(QLatin1String(c.Marker), &parts)) << c.Marker;
        EXPECT_EQ(parts.Type, c.Type) << c.Marker;
        EXPECT_EQ(parts.PerLanguage, c.PerLanguage) << c.Marker;
    }
    TWdSuffixedMarker parts;
    for (const char* other : {"lx_Kar", "lc_Nen", "pc_Eng", "sd_en", "ps_", "_en", "ps", "a_b_en"})
        EXPECT_FALSE(SplitSuffixedMarker(QLatin1String(other), &parts)) << other;
}
