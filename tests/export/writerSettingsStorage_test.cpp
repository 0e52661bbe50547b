/*
 * Checks how TWdDocumentWriterSettings is loaded from and written back to a settings store, using
 * an in-memory store so that the exact stored text can be seen. Put seeds text, Load builds a
 * settings object that reads the store in its constructor, WriteToRegistry sends values back and
 * Stored shows the raw result. Values must therefore be Put before Load, and one settings object
 * passes its values to the next by way of the store. Many tests pin what a load does with absent,
 * misspelt or unreadable values.
 */
#include "platform/platServicesU.h"
#include "platform/platSettingsStoreU.h"
#include "render/dictDocumentWriterSettingsU.h"
#include "text/dictWritingSystemsU.h"

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;
using enum TWdFieldType;

using enum TWdImageType;

namespace {
// The settings object reads the user's settings as it is made, so every test puts a store of its own in
// place first.
class WriterSettingsStorageTest : public testing::Test {
protected:
    WriterSettingsStorageTest() : FScoped(Services()) {}

    TPlServices Services() {
        TPlServices services;
        services.SettingsStore = &FStore;
        return services;
    }
    // Each call makes a new object and so a new read of the store, which stands for starting the
    // program again.
    std::unique_ptr<TWdDocumentWriterSettings> Load() const {
        return std::make_unique<TWdDocumentWriterSettings>();
    }
    // ASSERT_TRUE needs a void function and leaves just this helper when it fails; the test goes
    // on with the failure recorded.
    void Put(const char* key, const char* name, const QString& text) {
        ASSERT_TRUE(FStore.WriteString(QString::fromLatin1(key), QString::fromLatin1(name), text));
    }
    // The marker text keeps a value that was never stored apart from one stored as empty text.
    QString Stored(const char* key, const char* name) const {
        return FStore.ReadString(QString::fromLatin1(key), QString::fromLatin1(name))
            .value_or(u"<missing>"_s);
    }

    // Must stay above FScoped: the installed services point at this store, so it has to be built
    // earlier and destroyed later.
    TPlMemorySettingsStore FStore;
    TMzScopedPaperSizeSource FNoPrinter{nullptr};

private:
    TPlScopedServices FScoped;
};

// Makes German the default locale for one scope. German writes decimals with a comma, so
// formatting with the default locale would give 1,25 instead of 1.25.
class TGermanLocale {
public:
    TGermanLocale() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    ~TGermanLocale() { QLocale::setDefault(FSaved); }

private:
    // A default-constructed QLocale copies the current default. Members are initialised before the
    // constructor body, so this holds the former locale when setDefault replaces it.
    QLocale FSaved;
};
} // namespace

TEST_F(WriterSettingsStorageTest, FreshUserGetsTheDefaultsAndNoKeys) {
    const auto settings = Load();
    // Loading must read without writing: a fresh user's store stays empty until WriteToRegistry is
    // called.
    EXPECT_TRUE(FStore.Keys().isEmpty());

    EXPECT_EQ(settings->IndexLanguage(), nullptr);
    EXPECT_EQ(settings->Languages().Count(), 0);
    EXPECT_EQ(settings->DisplayMode(), TWdDisplayMode::dmInternalAlpha);
    EXPECT_EQ(settings->ControlWidth(), 0);
    EXPECT_EQ(settings->DocExportDir(), TWdDocumentWriterSettings::DefaultDocExportDir());
    // The part before this depends on the machine and the user, so just the ending is compared.
    EXPECT_TRUE(settings->DocExportDir().endsWith(u"Glossmere/Documents"_s));
    EXPECT_TRUE(settings->WebExportDir().endsWith(u"Glossmere/Web Pages"_s));
    EXPECT_TRUE(settings->ExportFileName().isEmpty());
    EXPECT_TRUE(settings->ExportDisplayItems().IsEmpty());
    EXPECT_TRUE(settings->IsExportInColour());
    EXPECT_EQ(settings->DocumentType(), TWdDocType::dtRTF);
    EXPECT_DOUBLE_EQ(settings->HangingIndent(), 1.5);
    EXPECT_DOUBLE_EQ(settings->SubEntryIndent(), 0.5);
    EXPECT_EQ(settings->BeforeParagraphPts(), 2);
    EXPECT_EQ(settings->AfterParagraphPts(), 0);
    EXPECT_EQ(settings->LineSpacingPts(), 12);
    EXPECT_EQ(settings->LineSpacingType(), TMzLineSpacingType::lsSingle);
    EXPECT_EQ(settings->TextAlignment(), TMzTextAlignment::txLeft);
    EXPECT_TRUE(settings->KeepLinesTogether());
    EXPECT_TRUE(settings->ExportLexFnsAll() && settings->ExportParadigmsAll() && settings->ExportNotesAll() &&
                settings->ExportCustomFieldsAll());
    EXPECT_EQ(settings->AudioChoice(), TWdImageChoice::imcAll);
    EXPECT_EQ(settings->AudioToInclude(),
              TWdAudioFileTypes({TWdAudioFileType::audMp3, TWdAudioFileType::audWav}));
    EXPECT_EQ(settings->AudioLinkStyle(), TWdAudioLinkStyle::alsAudioPlayerPopup);
    EXPECT_EQ(settings->ImagesToInclude(),
              TWdImageTypes({imgBmp, imgPng, imgJpg, imgWmf, imgEmf, imgGif, imgPcx}));
    EXPECT_DOUBLE_EQ(settings->ImageWidthDefault(), 4.0);
    EXPECT_EQ(settings->ImageWebWidth(), 300);
    EXPECT_EQ(settings->ImageWebMaxHeight(), 300);
    EXPECT_EQ(settings->ImageChoice(), TWdImageChoice::imcNone);
    EXPECT_EQ(settings->ImageWidthMode(), TWdImageWidthMode::imwAlwaysUseDefault);
    EXPECT_EQ(settings->ImagePosition(), TWdImagePosition::impBeforeSense);
    EXPECT_EQ(settings->ExportCount(), 0);
    EXPECT_TRUE(settings->IncludeHeaderMacros());
    EXPECT_EQ(settings->RunMacrosOn(),
              TWdRunMacrosOnSet({TWdRunMacrosOn::rmOnLoad, TWdRunMacrosOn::rmOnPrint}));
    EXPECT_EQ(settings->PageSettings().PaperSize(), TMzPageSettings::kPaperA4);
}

TEST_F(WriterSettingsStorageTest, StoredValuesComeBackAndTheRestDoesNot) {
    // Real folders are needed because a load replaces a folder that does not exist by the default.
    // QTemporaryDir removes its folder when destroyed, so both must outlive the second load.
    QTemporaryDir docs;
    QTemporaryDir web;
    {
        auto settings = Load();
        settings->SetDocExportDir(docs.path());
        settings->SetWebExportDir(web.path());
        settings->SetDocumentType(TWdDocType::dtOpenOffice);
        // wdGloss comes first here, yet Item0 is BorrowedWord below: items are stored in field
        // type order, not in the order given.
        settings->SetExportDisplayItems({wdGloss, wdCustomField, wdVernacularGloss, wdBorrowedWord});
        TMzPageSettings& page = settings->PageSettings();
        page.SetMarginTop(1.1);
        page.SetMarginLeft(1.2);
        page.SetMarginRight(1.3);
        page.SetMarginBottom(1.4);
        page.SetGutterMargin(0.7);
        page.SetMirrorMargins(true);
        page.SetIsLineBetweenColumns(false);
        page.SetPaperSize(13);
        // The column count is not stored with the other page values: 3 goes in here and 0 is
        // expected after the second load.
        page.SetNumColumns(3);
        settings->SetHangingIndent(2.25);
        settings->SetSubEntryIndent(0.75);
        settings->SetAfterParagraphPts(6);
        settings->SetBeforeParagraphPts(4);
        settings->SetLineSpacingPts(14);
        settings->SetLineSpacingType(TMzLineSpacingType::lsExactly);
        settings->SetTextAlignment(TMzTextAlignment::txJustified);
        settings->SetImageChoice(TWdImageChoice::imcOmitMatchingText);
        settings->SetImageChoiceText(u"draft"_s);
        settings->SetImagesToInclude({imgPng, imgTiff});
        settings->SetImageWidthDefault(5.5);
        settings->SetImageWebWidth(200);
        settings->SetImageWebMaxHeight(500);
        settings->SetImageWidthMode(TWdImageWidthMode::imwUseDefaultIfWidthNotSpecified);
        settings->SetImagePosition(TWdImagePosition::impAfterEntry);
        // Not kept between runs.
        settings->SetIsExportInColour(false);
        // Each value in this group is moved away from its default, so finding the default again
        // shows that nothing was kept.
        settings->SetKeepLinesTogether(false);
        settings->SetAudioChoice(TWdImageChoice::imcNone);
        settings->SetExportNotesAll(false);
        settings->ExportNotes().append(u"nt"_s);
        settings->SetWebExportName(u"Site"_s);
        settings->SetExportFileName(u"/tmp/x.odt"_s);
        settings->SetKovaFileName(u"/tmp/x.kova"_s);
        ASSERT_TRUE(settings->WriteToRegistry());
    }
    // The raw text is pinned as well as the round trip. A name changed in both writing and reading
    // would still round-trip, but would no longer match text stored earlier.
    EXPECT_EQ(Stored("Export", "DocumentType"), u"OpenOffice"_s);
    EXPECT_EQ(Stored("Export\\Images", "ImageTypesToInclude"), u"png;tiff;"_s);
    EXPECT_EQ(Stored("Export\\Images", "ImageChoice"), u"Omit"_s);
    EXPECT_EQ(Stored("Export\\Paragraph", "TextAlignment"), u"Justified"_s);
    EXPECT_EQ(Stored("Export\\Fields", "Item0"), u"BorrowedWord"_s);

    const auto settings = Load();
    EXPECT_EQ(settings->DocExportDir(), docs.path());
    EXPECT_EQ(settings->WebExportDir(), web.path());
    EXPECT_EQ(settings->DocumentType(), TWdDocType::dtOpenOffice);
    EXPECT_EQ(settings->ExportDisplayItems(),
              TWdFieldTypes({wdGloss, wdCustomField, wdVernacularGloss, wdBorrowedWord}));
    const TMzPageSettings& page = settings->PageSettings();
    EXPECT_DOUBLE_EQ(page.MarginTop(), 1.1);
    EXPECT_DOUBLE_EQ(page.MarginLeft(), 1.2);
    EXPECT_DOUBLE_EQ(page.MarginRight(), 1.3);
    EXPECT_DOUBLE_EQ(page.MarginBottom(), 1.4);
    EXPECT_DOUBLE_EQ(page.GutterMargin(), 0.7);
    EXPECT_TRUE(page.MirrorMargins());
    EXPECT_FALSE(page.IsLineBetweenColumns());
    EXPECT_EQ(page.PaperSize(), 13);
    EXPECT_EQ(page.NumColumns(), 0u);
    EXPECT_DOUBLE_EQ(settings->HangingIndent(), 2.25);
    EXPECT_DOUBLE_EQ(settings->SubEntryIndent(), 0.75);
    EXPECT_EQ(settings->AfterParagraphPts(), 6);
    EXPECT_EQ(settings->BeforeParagraphPts(), 4);
    EXPECT_EQ(settings->LineSpacingPts(), 14);
    EXPECT_EQ(settings->LineSpacingType(), TMzLineSpacingType::lsExactly);
    EXPECT_EQ(settings->TextAlignment(), TMzTextAlignment::txJustified);
    EXPECT_EQ(settings->ImageChoice(), TWdImageChoice::imcOmitMatchingText);
    EXPECT_EQ(settings->ImageChoiceText(), u"draft"_s);
    EXPECT_EQ(settings->ImagesToInclude(), TWdImageTypes({imgPng, imgTiff}));
    EXPECT_DOUBLE_EQ(settings->ImageWidthDefault(), 5.5);
    EXPECT_EQ(settings->ImageWebWidth(), 200);
    EXPECT_EQ(settings->ImageWebMaxHeight(), 500);
    EXPECT_EQ(settings->ImageWidthMode(), TWdImageWidthMode::imwUseDefaultIfWidthNotSpecified);
    EXPECT_EQ(settings->ImagePosition(), TWdImagePosition::impAfterEntry);

    EXPECT_TRUE(settings->IsExportInColour());
    EXPECT_TRUE(settings->KeepLinesTogether());
    EXPECT_EQ(settings->AudioChoice(), TWdImageChoice::imcAll);
    EXPECT_TRUE(settings->ExportNotesAll());
    EXPECT_TRUE(settings->ExportNotes().isEmpty());
    EXPECT_TRUE(settings->WebExportName().isEmpty());
    EXPECT_TRUE(settings->ExportFileName().isEmpty());
    EXPECT_TRUE(settings->KovaFileName().isEmpty());
}

// Names must match in case: officeopenxml is not recognised and ends as RTF, the fallback for an
// unknown name. OpenOffice1 and OpenOffice2 are read as OpenOffice, although a write produces the
// name without a number.
TEST_F(WriterSettingsStorageTest, DocumentTypeNames) {
    const struct {
        const char* text;
        TWdDocType type;
    } cases[] = {
        {"RTF", TWdDocType::dtRTF},
        {"OfficeOpenXml", TWdDocType::dtOfficeOpenXml},
        {"OpenOffice", TWdDocType::dtOpenOffice},
        {"OpenOffice1", TWdDocType::dtOpenOffice},
        {"OpenOffice2", TWdDocType::dtOpenOffice},
        {"rtf", TWdDocType::dtRTF},
        {"officeopenxml", TWdDocType::dtRTF},
        {"Kova", TWdDocType::dtRTF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Put("Export", "DocumentType", QString::fromLatin1(c.text));
        EXPECT_EQ(Load()->DocumentType(), c.type);
    }
}

// Kova export is not stored as a document type: the write succeeds but leaves the earlier value
// alone, so the next load returns to OfficeOpenXml.
TEST_F(WriterSettingsStorageTest, KovaExportLeavesTheStoredDocumentType) {
    Put("Export", "DocumentType", u"OfficeOpenXml"_s);
    auto settings = Load();
    settings->SetDocumentType(TWdDocType::dtKovaXml);
    ASSERT_TRUE(settings->WriteToRegistry());
    EXPECT_EQ(Stored("Export", "DocumentType"), u"OfficeOpenXml"_s);
}

// Existence is checked in both directions. On load a missing folder gives way to the default; on
// write it is skipped without making WriteToRegistry fail.
TEST_F(WriterSettingsStorageTest, FoldersAreKeptOnlyWhileTheyExist) {
    QTemporaryDir existing;
    const QString gone = existing.filePath(u"gone"_s);
    Put("Export", "DocExportDir", gone);
    Put("Export", "WebExportDir", existing.path());
    auto settings = Load();
    EXPECT_EQ(settings->DocExportDir(), TWdDocumentWriterSettings::DefaultDocExportDir());
    EXPECT_EQ(settings->WebExportDir(), existing.path());

    // A folder that does not exist is not stored; what was stored stays.
    settings->SetWebExportDir(gone);
    ASSERT_TRUE(settings->WriteToRegistry());
    EXPECT_EQ(Stored("Export", "WebExportDir"), existing.path());
}

// The type names are found anywhere in the text, not split at semicolons, since tiffgif yields
// both types. Their case must match, and jpeg does not count as jpg. Text that is present but
// names no known type gives an empty set; the seven default types apply when the value is absent.
TEST_F(WriterSettingsStorageTest, PictureTypesFromText) {
    const struct {
        const char* text;
        TWdImageTypes types;
    } cases[] = {
        {"gif;tiff;", {imgGif, imgTiff}},
        {"tiffgif", {imgGif, imgTiff}},
        {"jpeg", {}},
        {"JPG;PNG;", {}},
        {"", {}},
        {"bmp;png;jpg;wmf;emf;gif;pcx;tiff;",
         {imgBmp, imgPng, imgJpg, imgWmf, imgEmf, imgGif, imgPcx, imgTiff}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Put("Export\\Images", "ImageTypesToInclude", QString::fromLatin1(c.text));
        EXPECT_EQ(Load()->ImagesToInclude(), c.types);
    }
}

// Values are read in a fixed order and reading stops at the first absent one. The margins arrive
// as 1, 2, 3 and 4, then the missing GutterMargin ends the run and the rest keep their defaults. A
// new value put into the middle of such a sequence would cut off settings stored before it
// existed.
TEST_F(WriterSettingsStorageTest, PageValuesEndAtTheFirstMissingOne) {
    Put("Export\\Page", "MarginTop", u"1"_s);
    Put("Export\\Page", "MarginLeft", u"2"_s);
    Put("Export\\Page", "MarginRight", u"3"_s);
    Put("Export\\Page", "MarginBottom", u"4"_s);
    // GutterMargin missing: what follows it is not read even though it is there.
    Put("Export\\Page", "MirrorMargins", u"true"_s);
    Put("Export\\Page", "PaperSize", u"1"_s);
    // The same for the paragraph numbers, whose end also leaves the names after them unread.
    Put("Export\\Paragraph", "HangingIndent", u"2.5"_s);
    // SubEntryIndent is the gap in this key, so the 8 stored here is passed over and the default 0
    // stays.
    Put("Export\\Paragraph", "AfterParagraphPts", u"8"_s);
    Put("Export\\Paragraph", "LineSpacingType", u"Double"_s);
    const auto settings = Load();
    EXPECT_DOUBLE_EQ(settings->HangingIndent(), 2.5);
    EXPECT_EQ(settings->AfterParagraphPts(), 0);
    EXPECT_EQ(settings->LineSpacingType(), TMzLineSpacingType::lsSingle);
    const TMzPageSettings& page = settings->PageSettings();
    EXPECT_DOUBLE_EQ(page.MarginTop(), 1.0);
    EXPECT_DOUBLE_EQ(page.MarginLeft(), 2.0);
    EXPECT_DOUBLE_EQ(page.MarginRight(), 3.0);
    EXPECT_DOUBLE_EQ(page.MarginBottom(), 4.0);
    EXPECT_DOUBLE_EQ(page.GutterMargin(), 0.0);
    EXPECT_FALSE(page.MirrorMargins());
    EXPECT_TRUE(page.IsLineBetweenColumns());
    EXPECT_EQ(page.PaperSize(), TMzPageSettings::kPaperA4);
}

// A value that cannot be parsed ends the reading of its key as a missing one does. Values read
// before it are kept, and the other keys are still read.
TEST_F(WriterSettingsStorageTest, UnreadableValueAbandonsOnlyTheRestOfItsKey) {
    Put("Export\\Paragraph", "HangingIndent", u"2"_s);
    // The comma makes this unreadable as a number, so 0.5 stays and the four well-formed values
    // after it are not used.
    Put("Export\\Paragraph", "SubEntryIndent", u"1,0"_s);
    Put("Export\\Paragraph", "AfterParagraphPts", u"9"_s);
    Put("Export\\Paragraph", "BeforeParagraphPts", u"9"_s);
    Put("Export\\Paragraph", "LineSpacingPts", u"9"_s);
    Put("Export\\Paragraph", "TextAlignment", u"Justified"_s);
    Put("Export\\Images", "ImageChoice", u"All"_s);
    // ImageChoice is read before this and takes All; ImagePosition comes after it and stays at
    // BeforeSense.
    Put("Export\\Images", "WebImageWidth", u"wide"_s);
    Put("Export\\Images", "ImagePosition", u"AfterSense"_s);
    Put("Export", "DocumentType", u"OfficeOpenXml"_s);
    const auto settings = Load();
    EXPECT_DOUBLE_EQ(settings->HangingIndent(), 2.0);
    EXPECT_DOUBLE_EQ(settings->SubEntryIndent(), 0.5);
    EXPECT_EQ(settings->AfterParagraphPts(), 0);
    EXPECT_EQ(settings->TextAlignment(), TMzTextAlignment::txLeft);
    EXPECT_EQ(settings->ImageChoice(), TWdImageChoice::imcAll);
    EXPECT_EQ(settings->ImageWebWidth(), 300);
    EXPECT_EQ(settings->ImagePosition(), TWdImagePosition::impBeforeSense);
    EXPECT_EQ(settings->DocumentType(), TWdDocType::dtOfficeOpenXml);
}

// An unknown name is not treated like an absent one. Unrecognised text gives Exactly and
// UseDefaultIfWidthNotSpecified, whereas a fresh user gets Single and AlwaysUseDefault. Alignment
// and picture position fall back to Left and BeforeSense, the same as their defaults. The last row
// shows that case counts.
TEST_F(WriterSettingsStorageTest, ChoiceNamesAndTheirFallbacks) {
    const struct {
        const char* lineSpacing;
        const char* alignment;
        const char* widthMode;
        const char* position;
        TMzLineSpacingType lineSpacingType;
        TMzTextAlignment textAlignment;
        TWdImageWidthMode imageWidthMode;
        TWdImagePosition imagePosition;
    } cases[] = {
        {"Single", "Left", "AlwaysUseDefault", "BeforeEntry", TMzLineSpacingType::lsSingle,
         TMzTextAlignment::txLeft, TWdImageWidthMode::imwAlwaysUseDefault, TWdImagePosition::impBeforeEntry},
        {"Double", "Justified", "UseDefaultIfWidthNotSpecified", "AfterEntry", TMzLineSpacingType::lsDouble,
         TMzTextAlignment::txJustified, TWdImageWidthMode::imwUseDefaultIfWidthNotSpecified,
         TWdImagePosition::impAfterEntry},
        {"Exactly", "Center", "x", "AfterSense", TMzLineSpacingType::lsExactly, TMzTextAlignment::txLeft,
         TWdImageWidthMode::imwUseDefaultIfWidthNotSpecified, TWdImagePosition::impAfterSense},
        {"single", "justified", "alwaysusedefault", "beforeentry", TMzLineSpacingType::lsExactly,
         TMzTextAlignment::txLeft, TWdImageWidthMode::imwUseDefaultIfWidthNotSpecified,
         TWdImagePosition::impBeforeSense},
    };
    // The names are read only after the whole sequence of paragraph numbers.
    for (const char* name :
         {"HangingIndent", "SubEntryIndent", "AfterParagraphPts", "BeforeParagraphPts", "LineSpacingPts"})
        Put("Export\\Paragraph", name, u"1"_s);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lineSpacing);
        Put("Export\\Paragraph", "LineSpacingType", QString::fromLatin1(c.lineSpacing));
        Put("Export\\Paragraph", "TextAlignment", QString::fromLatin1(c.alignment));
        Put("Export\\Images", "ImageWidthMode", QString::fromLatin1(c.widthMode));
        Put("Export\\Images", "ImagePosition", QString::fromLatin1(c.position));
        const auto settings = Load();
        EXPECT_EQ(settings->LineSpacingType(), c.lineSpacingType);
        EXPECT_EQ(settings->TextAlignment(), c.textAlignment);
        EXPECT_EQ(settings->ImageWidthMode(), c.imageWidthMode);
        EXPECT_EQ(settings->ImagePosition(), c.imagePosition);
    }
}

// The text is loaded with Include or Omit and stays empty otherwise, even though the store still
// holds it. The lower-case include is unknown, becomes None and so loses the text as well.
TEST_F(WriterSettingsStorageTest, PictureChoiceTextOnlyWithIncludeOrOmit) {
    const struct {
        const char* choice;
        TWdImageChoice expected;
        const char* text;
    } cases[] = {
        {"Include", TWdImageChoice::imcIncludeMatchingText, "photo"},
        {"Omit", TWdImageChoice::imcOmitMatchingText, "photo"},
        {"All", TWdImageChoice::imcAll, ""},
        {"None", TWdImageChoice::imcNone, ""},
        {"include", TWdImageChoice::imcNone, ""},
    };
    // Stored once before the loop, so an empty result comes from the choice and not from a missing
    // text.
    Put("Export\\Images", "ImageChoiceText", u"photo"_s);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        Put("Export\\Images", "ImageChoice", QString::fromLatin1(c.choice));
        const auto settings = Load();
        EXPECT_EQ(settings->ImageChoice(), c.expected);
        EXPECT_EQ(settings->ImageChoiceText(), QString::fromLatin1(c.text));
    }
}

// Items are read by number until one is absent. An unknown name is skipped without ending the run,
// so Item2 costs nothing but itself; the missing Item3 is what hides Item4.
TEST_F(WriterSettingsStorageTest, FieldItemsAreReadUntilTheFirstGap) {
    Put("Export\\Fields", "Item0", u"Examples"_s);
    // Lower case is accepted here, whereas document types and choice names must match in case.
    Put("Export\\Fields", "Item1", u"gloss"_s);
    Put("Export\\Fields", "Item2", u"NoSuchItem"_s);
    Put("Export\\Fields", "Item4", u"Variants"_s);
    EXPECT_EQ(Load()->ExportDisplayItems(), TWdFieldTypes({wdExample, wdGloss}));

    FStore.DeleteKey(u"Export"_s);
    Put("Export\\Fields", "Item0", u"NoSuchItem"_s);
    Put("Export\\Fields", "Item1", QString());
    EXPECT_TRUE(Load()->ExportDisplayItems().IsEmpty());
}

// The first write leaves Item0 to Item4. If the second did not clear them, Item2 to Item4 would
// follow the new items without a gap and the next load would bring back old fields.
TEST_F(WriterSettingsStorageTest, RewritingFieldsDropsTheOldItems) {
    auto settings = Load();
    settings->SetExportDisplayItems({wdBorrowedWord, wdCategory, wdExample, wdGloss, wdUsage});
    ASSERT_TRUE(settings->WriteToRegistry());
    // Three fields are set but two items are expected, as wdFileField gets no stored item.
    settings->SetExportDisplayItems({wdVariant, wdEtymology, wdFileField});
    ASSERT_TRUE(settings->WriteToRegistry());
    EXPECT_EQ(FStore.ValueNames(u"Export\\Fields"_s), QStringList({u"Item0"_s, u"Item1"_s}));
    // In the order of the field types, not of the names.
    EXPECT_EQ(Stored("Export\\Fields", "Item0"), u"Etymology"_s);
    EXPECT_EQ(Stored("Export\\Fields", "Item1"), u"Variants"_s);
}

// A key that cannot be written makes WriteToRegistry return false, but the other keys checked here
// are still written.
TEST_F(WriterSettingsStorageTest, FailingKeyLeavesTheOthersWritten) {
    auto settings = Load();
    settings->SetHangingIndent(3.0);
    settings->PageSettings().SetMarginTop(4.0);
    FStore.FailWritesTo = u"Export\\Page"_s;
    EXPECT_FALSE(settings->WriteToRegistry());
    EXPECT_FALSE(FStore.KeyExists(u"Export\\Page"_s));
    EXPECT_EQ(Stored("Export\\Paragraph", "HangingIndent"), u"3"_s);
    // Not set in this test: a write stores defaults too, so the key appears with its starting
    // value.
    EXPECT_EQ(Stored("Export\\Images", "ImagePosition"), u"BeforeSense"_s);
    EXPECT_EQ(Stored("Export", "DocumentType"), u"RTF"_s);
}

// Stored numbers use a point whatever the locale. With the German comma 1.25 would become 1,25,
// which a load takes as unreadable, dropping it and the rest of its key.
TEST_F(WriterSettingsStorageTest, StoredNumbersIgnoreTheUserLocale) {
    TGermanLocale german;
    auto settings = Load();
    settings->SetHangingIndent(1.25);
    settings->PageSettings().SetMarginLeft(2.5);
    ASSERT_TRUE(settings->WriteToRegistry());
    EXPECT_EQ(Stored("Export\\Paragraph", "HangingIndent"), u"1.25"_s);
    EXPECT_EQ(Stored("Export\\Page", "MarginLeft"), u"2.5"_s);
    EXPECT_DOUBLE_EQ(Load()->HangingIndent(), 1.25);
}
