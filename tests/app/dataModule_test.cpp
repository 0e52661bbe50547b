/*
 * Exercises the module that holds the interface language, translations, fonts, temporary folder,
 * messages and log. Each test builds its own modules on a scratch data folder, with a settings
 * store only where the stored language matters; the others pass null, which starts in English.
 * Setting a language changes what the translation and font calls return from then on. The log test
 * also works on the folder kept by TMzLog, outside any module, and puts it back when done.
 */
#include "app/appDataModuleU.h"
#include "base/classLogU.h"
#include "moWriter.h"
#include "platform/platSettingsStoreU.h"
#include "testSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
/// A data folder with a French catalogue, a Spanish one that is no catalogue, and none for the rest.
class DataModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString french = Data(u"locale/fr/LC_MESSAGES/glossmere.mo"_s);
        QDir().mkpath(QFileInfo(french).absolutePath());
        // The French word is split after \xA7 because a hex escape takes in as many hex digits as
        // follow, and the "a" of "ais" is one.
        ASSERT_TRUE(WriteAllBytes(french, MakeMoCatalog({{"Open Lexicon", "Ouvrir un lexique"},
                                                         {"French", "Fran\xC3\xA7"
                                                                    "ais"},
                                                         {"Khmer", "Khmer (cambodgien)"}})));
        const QString spanish = Data(u"locale/es/LC_MESSAGES/glossmere.mo"_s);
        QDir().mkpath(QFileInfo(spanish).absolutePath());
        // A file is there, so a failure for es comes from its content and not from its absence,
        // which is the case of km.
        ASSERT_TRUE(WriteAllBytes(spanish, "not a catalogue"));
    }

    QString Data(const QString& relative) const { return FData.filePath(relative); }
    QString IniFile() const { return FIni.filePath(u"settings.ini"_s); }

    QTemporaryDir FData;
    QTemporaryDir FIni;
};
} // namespace

TEST_F(DataModuleTest, InterfaceLanguageIsTakenFromTheSettingsOnlyWhenItIsOneOfOurs) {
    // nullptr leaves the key unwritten, while "" writes an empty value; both give English. Case
    // matters: "fr" is taken, "FR" is not.
    const struct {
        const char* stored;
        QString expected;
    } cases[] = {{nullptr, u"en"_s}, {"fr", u"fr"_s}, {"zh-CHS", u"zh-CHS"_s},
                 {"de", u"en"_s},    {"FR", u"en"_s}, {"", u"en"_s}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        QFile::remove(IniFile());
        TPlQtSettingsStore store(IniFile());
        if (c.stored)
            store.WriteString(u"Interface"_s, u"Language"_s, QString::fromUtf8(c.stored));
        TLingDataModule module(&store, FData.path());
        EXPECT_EQ(module.IntLang(), c.expected);
    }
}

TEST_F(DataModuleTest, InterfaceLanguageSurvivesARestart) {
    {
        // The scope ends the first run: its store and module are gone before the second pair reads
        // the same file.
        TPlQtSettingsStore store(IniFile());
        TLingDataModule module(&store, FData.path());
        EXPECT_TRUE(module.SetIntLang(u"km"_s));
        EXPECT_FALSE(module.SetIntLang(u"de"_s));
        EXPECT_EQ(module.IntLang(), u"km"_s);
        // The module hands its language to the store here, and Flush then brings it to the file.
        module.WriteInterfaceLanguage();
        ASSERT_TRUE(store.Flush());
    }
    TPlQtSettingsStore store(IniFile());
    TLingDataModule module(&store, FData.path());
    EXPECT_EQ(module.IntLang(), u"km"_s);
    EXPECT_EQ(module.InterfaceFontName(), u"Khmer OS System"_s);
    EXPECT_EQ(module.InterfaceFontSize(), 9);
}

TEST_F(DataModuleTest, CataloguesTranslateTheInterfaceLanguage) {
    TLingDataModule module(nullptr, FData.path());
    EXPECT_EQ(module.Translate(u"Open Lexicon"_s), u"Open Lexicon"_s);
    module.SetIntLang(u"fr"_s);
    EXPECT_EQ(module.Translate(u"Open Lexicon"_s), u"Ouvrir un lexique"_s);
    EXPECT_EQ(module.TranslateSwitched(u"Open Lexicon"_s), u"Ouvrir un lexique"_s);
    EXPECT_EQ(module.Translate(u"Untranslated"_s), u"Untranslated"_s);
    // A language whose catalogue is missing or broken keeps English texts.
    module.SetIntLang(u"es"_s);
    EXPECT_EQ(module.Translate(u"Open Lexicon"_s), u"Open Lexicon"_s);

    // English needs no catalogue file and counts as installed. es has a file that cannot be used,
    // km has none, and de is not one of the languages.
    EXPECT_TRUE(module.IsCatalogueInstalled(u"en"_s));
    EXPECT_TRUE(module.IsCatalogueInstalled(u"fr"_s));
    EXPECT_FALSE(module.IsCatalogueInstalled(u"es"_s));
    EXPECT_FALSE(module.IsCatalogueInstalled(u"km"_s));
    EXPECT_FALSE(module.IsCatalogueInstalled(u"de"_s));
    // The path is worked out from the code alone, so it is also given for a catalogue that does
    // not exist.
    EXPECT_EQ(module.CatalogueFileName(u"km"_s), Data(u"locale/km/LC_MESSAGES/glossmere.mo"_s));
}

TEST_F(DataModuleTest, TranslationSwitchKeepsDialogsEnglishButNotDirectLookUps) {
    TLingDataModule module(nullptr, FData.path());
    module.SetIntLang(u"fr"_s);
    // The switch governs TranslateSwitched and the dialog font. Translate and InterfaceFontName go
    // on following the interface language.
    module.SetTranslationEnabled(false);
    EXPECT_EQ(module.TranslateSwitched(u"Open Lexicon"_s), u"Open Lexicon"_s);
    EXPECT_EQ(module.Translate(u"Open Lexicon"_s), u"Ouvrir un lexique"_s);
    module.SetIntLang(u"zh-CHT"_s);
    EXPECT_TRUE(module.IsLanguageChinese());
    EXPECT_EQ(module.InterfaceFontName(), u"SimSun"_s);
    EXPECT_EQ(module.DialogFontName(), u"Tahoma"_s);
    EXPECT_EQ(module.DialogFontSize(), 8);
    module.SetTranslationEnabled(true);
    EXPECT_EQ(module.DialogFontName(), u"SimSun"_s);
    EXPECT_EQ(module.DialogFontSize(), 10);
}

TEST_F(DataModuleTest, LanguageNamesAreEnglishUnlessTheGivenLanguageTranslatesThem) {
    TLingDataModule module(nullptr, FData.path());
    // Spanish is set so that a look-up which used or changed the interface language would show in
    // the results.
    module.SetIntLang(u"es"_s);
    // code is the language to be named, interfaceCode the one to name it in. Khmer is in the
    // French catalogue and gets its French name; Indonesian is not and stays English. An unknown
    // code gives an empty string, an unknown interfaceCode the English name.
    const struct {
        QString code, interfaceCode, expected;
    } cases[] = {
        {u"fr"_s, u"en"_s, u"French"_s},
        {u"zh-CHS"_s, u"en"_s, u"Chinese (Simplified)"_s},
        {u"zh-CHT"_s, u"en"_s, u"Chinese (Traditional)"_s},
        {u"rw"_s, u"en"_s, u"Kinyarwanda"_s},
        {u"fr"_s, u"fr"_s, u"Français"_s},
        {u"km"_s, u"fr"_s, u"Khmer (cambodgien)"_s},
        {u"id"_s, u"fr"_s, u"Indonesian"_s},
        {u"fr"_s, u"es"_s, u"French"_s},
        {u"de"_s, u"en"_s, QString()},
        {u"fr"_s, u"xx"_s, u"French"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.code + u" in "_s + c.interfaceCode).toStdString());
        EXPECT_EQ(module.GetLanguageDisplayName(c.code, c.interfaceCode), c.expected);
    }
    // The look-up in another language leaves the interface language as it was.
    EXPECT_EQ(module.IntLang(), u"es"_s);
    QStringList names;
    for (const QString& code : module.Locales())
        names << module.GetLanguageDisplayName(code, u"en"_s);
    EXPECT_EQ(names.join(u", "_s), u"English, French, Spanish, Portuguese, Bulgarian, Kinyarwanda, "
                                   u"Indonesian, Chinese (Traditional), Chinese (Simplified), Khmer"_s);
}

TEST_F(DataModuleTest, TempDirIsMadeOnFirstUse) {
    TLingDataModule module(nullptr, FData.path());
    module.SetTempRoot(Data(u"tmp"_s));
    const QString temp = module.TempDir();
    // The folder tmp does not exist before the call, so both levels are made. The path ends in a
    // slash, so a file name can be appended directly.
    EXPECT_EQ(temp, Data(u"tmp/GlossmereTempDir/"_s));
    EXPECT_TRUE(QFileInfo(temp).isDir());
    EXPECT_TRUE(TLingDataModule::GlossmereBaseDir().endsWith(u'/'));
    EXPECT_FALSE(TLingDataModule::VersionText().isEmpty());
}

TEST_F(DataModuleTest, MessageBoxesGoToTheSinkAndToTheLogWithTheirPrefixes) {
    TMzLog::SetFolder(Data(u"log"_s));
    TLingDataModule module(nullptr, FData.path());
    EXPECT_FALSE(module.IsLogging());
    std::vector<TLingMessage> shown;
    // Takes the place of the message box: what it returns is the answer of AskYesNo, true just for
    // the text with "Yes" in it.
    module.SetMessageSink([&](const TLingMessage& message) {
        shown.push_back(message);
        return message.Text.contains(u"Yes"_s);
    });
    // Reaches the sink but not the log, which is why six messages are shown and five are logged.
    module.ShowInformation(u"Not logged: logging is off"_s);
    module.SetLogging(true);
    module.SetApplicationTitle(u"Teop - Glossmere"_s);
    module.ShowInformation(u"Loaded"_s);
    module.ShowWarning(u"Two markers \\lx"_s);
    module.ShowError(u"Cannot read ä"_s);
    EXPECT_TRUE(module.AskYesNo(u"Say Yes?"_s));
    EXPECT_FALSE(module.AskYesNo(u"Say no?"_s, true, u"Save"_s));
    TLingDataModule::Log(u"DisplayHomePage"_s);
    module.SetLogging(false);
    TLingDataModule::Log(u"Not logged either"_s);
    // The folder is set on the class and would outlast this test, while the scratch folder is
    // removed with the fixture.
    TMzLog::SetFolder(QString());

    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown[1].Kind, TLingMessageKind::mkInformation);
    EXPECT_EQ(shown[1].Caption, u"Teop - Glossmere"_s);
    EXPECT_EQ(shown[2].Kind, TLingMessageKind::mkWarning);
    EXPECT_EQ(shown[3].Kind, TLingMessageKind::mkError);
    EXPECT_EQ(shown[4].Kind, TLingMessageKind::mkYesNo);
    EXPECT_FALSE(shown[4].NoIsDefault);
    EXPECT_EQ(shown[5].Caption, u"Save"_s);
    EXPECT_TRUE(shown[5].NoIsDefault);

    const QString logFile =
        Data(u"log/Glossmere "_s) + QDate::currentDate().toString(u"yyyy-MM-dd"_s) + u".log"_s;
    const QByteArray bytes = ReadAllBytes(logFile);
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << logFile.toStdString();
    // The three bytes of the byte order mark are cut off first. The last line ends in CRLF too, so
    // the split leaves an empty part at the end, which is taken away before the lines are counted.
    QStringList lines = QString::fromUtf8(bytes.mid(3)).split(u"\r\n"_s);
    ASSERT_EQ(lines.takeLast(), QString());
    // One rule of 64 hyphens and ten timed lines: version, program path, start, five messages,
    // DisplayHomePage and stop.
    ASSERT_EQ(lines.size(), 11) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines.takeFirst(), QString(64, u'-'));
    static const QRegularExpression timed(u"^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d  (.*)$"_s);
    QStringList texts;
    for (const QString& line : lines) {
        const QRegularExpressionMatch match = timed.match(line);
        ASSERT_TRUE(match.hasMatch()) << line.toStdString();
        texts << match.captured(1);
    }
    EXPECT_EQ(texts[0], u"Glossmere "_s + TLingDataModule::VersionText());
    EXPECT_TRUE(texts[1].startsWith(u"ExeName: /"_s)) << texts[1].toStdString();
    EXPECT_EQ(texts.mid(2),
              (QStringList{u"Start logging"_s, u"errInfoOK: Loaded"_s, u"errWarningOK: Two markers \\lx"_s,
                           u"errErrorOK: Cannot read ä"_s, u"errYesNo: Say Yes?"_s, u"errYesNo: Say no?"_s,
                           u"DisplayHomePage"_s, u"Stop logging"_s}));
}
