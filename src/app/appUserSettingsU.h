#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;
class TPlSettingsStore;

/// Where the main window stood: the bounds and "WindowState" (0 normal, 1 minimised, 2 maximised) as
/// stored; a value never stored is missing.
struct TLingWindowPlacement {
    std::optional<int> Left, Top, Width, Height, WindowState;

    /// The placement of a window as it is now; the bounds are the normal ones, also while maximised.
    static TLingWindowPlacement Of(const QWidget& window);
    /// Applies what was stored: the bounds given, and the state only when it is normal or maximised
    /// (a window that starts minimised cannot be found).
    void ApplyTo(QWidget& window) const;
};

/// The user's own settings of the program, apart from the writer settings: one place for their key and
/// value names and the rules for taking them. Keys are those of the user's settings store ("Interface",
/// "MainForm", "Open", "Distribute"); failures to read keep the defaults, failures to write are ignored.
class TLingUserSettings {
public:
    explicit TLingUserSettings(TPlSettingsStore& store) : FStore(store) {}

    /// "Interface/Language" when it is one of `locales`, else nothing.
    std::optional<QString> ReadInterfaceLanguage(const QStringList& locales) const;
    void WriteInterfaceLanguage(const QString& code);

    TLingWindowPlacement ReadWindowPlacement() const;
    /// Writes every value the placement has.
    void WriteWindowPlacement(const TLingWindowPlacement& placement);

    /// "Open/OpenLexiconDir" when it names an existing folder, else empty.
    QString ReadOpenLexiconDir() const;
    /// Written only when `folder` exists.
    void WriteOpenLexiconDir(const QString& folder);

    /// "Distribute/OutputDir" when it names an existing folder, else DefaultDistributeOutputDir().
    QString ReadDistributeOutputDir() const;
    /// Written only when `folder` exists.
    void WriteDistributeOutputDir(const QString& folder);
    /// "Glossmere/Distribution" in the user's documents folder.
    static QString DefaultDistributeOutputDir();

    TPlSettingsStore& Store() const { return FStore; }

private:
    std::optional<QString> ExistingFolder(const QString& key, const QString& name) const;
    void WriteExistingFolder(const QString& key, const QString& name, const QString& folder);

    TPlSettingsStore& FStore;
};
