/*
 * Checks how the folder of shipped data is chosen: an explicit folder comes before the environment
 * variable, which comes before the share folder beside bin. The first test passes plain values to
 * PlDataFolderFor. The others ask for the process-wide PlDataFolder, so they change the
 * environment or the services through scoped objects, which put the former state back when they go
 * out of scope.
 */
#include "core/dictFieldMediaU.h"
#include "platform/platDataFolderU.h"
#include "platform/platServicesU.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

using namespace Qt::StringLiterals;

namespace {
// Sets or clears GLOSSMERE_DATA_DIR for its lifetime, so a developer's own setting cannot leak in.
class TScopedDataDirVariable {
public:
    explicit TScopedDataDirVariable(const std::optional<QString>& value) {
        // The old value is saved before Apply overwrites it. FSaved stays empty if the variable
        // was not set, and the destructor then unsets it again, which is not the same as setting
        // it to an empty string.
        if (qEnvironmentVariableIsSet(kName))
            FSaved = qEnvironmentVariable(kName);
        Apply(value);
    }
    ~TScopedDataDirVariable() { Apply(FSaved); }

private:
    static void Apply(const std::optional<QString>& value) {
        if (value)
            qputenv(kName, value->toLocal8Bit());
        else
            qunsetenv(kName);
    }
    static constexpr const char* kName = "GLOSSMERE_DATA_DIR";
    std::optional<QString> FSaved;
};

class TScopedDataFolder {
public:
    explicit TScopedDataFolder(const QString& folder) : FServices(WithDataFolder(folder)) {}

private:
    static TPlServices WithDataFolder(const QString& folder) {
        // Only DataFolder is filled in; the other services keep their defaults while this object
        // lives.
        TPlServices services;
        services.DataFolder = folder;
        return services;
    }
    TPlScopedServices FServices;
};

// A failed comparison of std::string values prints readable text.
std::string Std(const QString& text) {
    return text.toStdString();
}
} // namespace

TEST(DataFolderTest, ExplicitFolderThenEnvironmentThenShareBesideBin) {
    // The expected path depends on the folder the tests are started in, so it is worked out at run
    // time.
    const QString relative = QDir::current().absoluteFilePath(u"mine"_s);
    struct Case {
        const char* what;
        QString appDir, explicitFolder, environment, expected;
    } cases[] = {
        {"installed", u"/opt/gm/bin"_s, {}, {}, u"/opt/gm/share/glossmere"_s},
        {"trailing slash", u"/opt/gm/bin/"_s, {}, {}, u"/opt/gm/share/glossmere"_s},
        {"environment", u"/opt/gm/bin"_s, {}, u"/srv/data"_s, u"/srv/data"_s},
        {"explicit beats environment", u"/opt/gm/bin"_s, u"/tmp/d"_s, u"/srv/data"_s, u"/tmp/d"_s},
        {"relative is made absolute", u"/opt/gm/bin"_s, {}, u"mine"_s, relative},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Std(PlDataFolderFor(c.appDir, c.explicitFolder, c.environment)), Std(c.expected)) << c.what;
}

TEST(DataFolderTest, SetterAndEnvironmentReachTheProcessWideFolder) {
    QTemporaryDir fromEnvironment;
    QTemporaryDir fromSetter;
    ASSERT_TRUE(fromEnvironment.isValid() && fromSetter.isValid());
    const TScopedDataDirVariable variable(fromEnvironment.path());
    EXPECT_EQ(Std(PlDataFolder()), Std(fromEnvironment.path()));
    {
        // The inner block ends the setter's lifetime, after which the environment's folder must be
        // in force again.
        const TScopedDataFolder set(fromSetter.path());
        EXPECT_EQ(Std(PlDataFolder()), Std(fromSetter.path()));
    }
    EXPECT_EQ(Std(PlDataFolder()), Std(fromEnvironment.path()));
}

// The tests run from the build tree's bin folder, where the build puts the shipped data beside them, as an
// installation does; a page must never point at an icon that is not there.
TEST(DataFolderTest, BuildTreeHoldsTheShippedDataAndIcons) {
    // With the variable unset, the folder is found from the program's own place.
    const TScopedDataDirVariable variable(std::nullopt);
    const QDir data(PlDataFolder());
    EXPECT_TRUE(QFileInfo::exists(data.filePath(u"Language Codes/iso-639-3-macrolanguages.tab"_s)))
        << Std(data.path());
    QStringList icons = {data.filePath(u"Display/Icons/sound-icon.png"_s)};
    // None of these attachments is a picture, so each must give the name of an icon that loads as
    // one.
    for (const QString& attached : {u"clip.mp4"_s, u"notes.pdf"_s, u"letter.doc"_s})
        icons << TWdFileField(attached).GetFullImageFilename(QString());
    for (const QString& icon : icons) {
        const QImage image(icon);
        // A missing or unreadable file gives a null image of width 0, which fails both checks and
        // prints the path.
        EXPECT_FALSE(image.isNull()) << Std(icon);
        EXPECT_GE(image.width(), 16) << Std(icon);
    }
}
