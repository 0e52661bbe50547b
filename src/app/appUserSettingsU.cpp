/*
 * Translates between the program's typed settings and the string and integer values of the
 * settings store. Reading filters out what is no longer usable, such as an unknown language or a
 * vanished folder, so callers get a usable value, an empty one or a default. The window placement
 * goes through an intermediate struct whose missing members mean "not stored" all the way from
 * reading to applying.
 */
#include "appUserSettingsU.h"

#include "platform/platSettingsStoreU.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {
const QString kInterface = u"Interface"_s;
const QString kMainForm = u"MainForm"_s;
const QString kOpen = u"Open"_s;
const QString kDistribute = u"Distribute"_s;
constexpr int kStateNormal = 0;
constexpr int kStateMinimised = 1;
constexpr int kStateMaximised = 2;
} // namespace

TLingWindowPlacement TLingWindowPlacement::Of(const QWidget& window) {
    // A maximised or minimised window reports bounds that are useless for restoring it, so its
    // normal geometry is taken.
    const QRect bounds =
        window.isMaximized() || window.isMinimized() ? window.normalGeometry() : window.geometry();
    TLingWindowPlacement placement;
    placement.Left = bounds.left();
    placement.Top = bounds.top();
    placement.Width = bounds.width();
    placement.Height = bounds.height();
    // Minimised is tested first, so a window that is both minimised and maximised is recorded as
    // 1.
    placement.WindowState = window.isMinimized()   ? kStateMinimised
                            : window.isMaximized() ? kStateMaximised
                                                   : kStateNormal;
    return placement;
}

void TLingWindowPlacement::ApplyTo(QWidget& window) const {
    // The normal state is set before the bounds and the maximised one after them, so that the
    // bounds apply to the normal window and remain what it returns to. A stored 1 or a missing
    // state leaves the state alone.
    if (WindowState == kStateNormal)
        window.setWindowState(window.windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
    // Starting from the present geometry lets each missing value keep what the window has.
    // moveLeft and moveTop shift the rectangle without resizing it: an 800 wide window moved from
    // 100 to 50 stays 800 wide.
    QRect bounds = window.geometry();
    if (Left)
        bounds.moveLeft(*Left);
    if (Top)
        bounds.moveTop(*Top);
    if (Width && *Width > 0)
        bounds.setWidth(*Width);
    if (Height && *Height > 0)
        bounds.setHeight(*Height);
    window.setGeometry(bounds);
    if (WindowState == kStateMaximised)
        window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
}

std::optional<QString> TLingUserSettings::ReadInterfaceLanguage(const QStringList& locales) const {
    const std::optional<QString> code = FStore.ReadString(kInterface, u"Language"_s);
    // The comparison is exact, including case.
    if (!code || !locales.contains(*code))
        return std::nullopt;
    return code;
}

void TLingUserSettings::WriteInterfaceLanguage(const QString& code) {
    FStore.WriteString(kInterface, u"Language"_s, code);
}

TLingWindowPlacement TLingUserSettings::ReadWindowPlacement() const {
    TLingWindowPlacement placement;
    placement.Left = FStore.ReadInteger(kMainForm, u"Left"_s);
    placement.Top = FStore.ReadInteger(kMainForm, u"Top"_s);
    placement.Width = FStore.ReadInteger(kMainForm, u"Width"_s);
    placement.Height = FStore.ReadInteger(kMainForm, u"Height"_s);
    placement.WindowState = FStore.ReadInteger(kMainForm, u"WindowState"_s);
    return placement;
}

void TLingUserSettings::WriteWindowPlacement(const TLingWindowPlacement& placement) {
    const auto write = [this](const QString& name, const std::optional<int>& value) {
        // A missing value is skipped, not erased, so the store keeps what it had under that name.
        if (value)
            FStore.WriteInteger(kMainForm, name, *value);
    };
    write(u"Left"_s, placement.Left);
    write(u"Top"_s, placement.Top);
    write(u"Width"_s, placement.Width);
    write(u"Height"_s, placement.Height);
    write(u"WindowState"_s, placement.WindowState);
}

QString TLingUserSettings::ReadOpenLexiconDir() const {
    return ExistingFolder(kOpen, u"OpenLexiconDir"_s).value_or(QString());
}

void TLingUserSettings::WriteOpenLexiconDir(const QString& folder) {
    WriteExistingFolder(kOpen, u"OpenLexiconDir"_s, folder);
}

QString TLingUserSettings::ReadDistributeOutputDir() const {
    return ExistingFolder(kDistribute, u"OutputDir"_s).value_or(DefaultDistributeOutputDir());
}

void TLingUserSettings::WriteDistributeOutputDir(const QString& folder) {
    WriteExistingFolder(kDistribute, u"OutputDir"_s, folder);
}

// Only puts the path together; the folder may not exist yet.
QString TLingUserSettings::DefaultDistributeOutputDir() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + u"/Glossmere/Distribution"_s;
}

std::optional<QString> TLingUserSettings::ExistingFolder(const QString& key, const QString& name) const {
    const std::optional<QString> folder = FStore.ReadString(key, name);
    // isDir is false for a path that does not exist as well as for a plain file, so either counts
    // as not stored.
    if (!folder || folder->isEmpty() || !QFileInfo(*folder).isDir())
        return std::nullopt;
    return folder;
}

void TLingUserSettings::WriteExistingFolder(const QString& key, const QString& name, const QString& folder) {
    // An unusable folder is dropped silently and the previously stored one stays.
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        FStore.WriteString(key, name, folder);
}
