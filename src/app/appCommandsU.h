#pragma once

#include "core/dictSettingsU.h"

#include <array>
#include <cstddef>

/// Every command of the window's menus and toolbar whose state depends on the lexicon and its rights.
enum class TAppCommand {
    acFileMenu,
    acOpen,
    acClose,
    acCreateNew,
    acSave,
    acPrint,
    acPrintPreview,
    acExportDocument,
    acExportWeb,
    acExportKova,
    acProperties,
    acRecentFiles,
    acExit,
    acEditMenu,
    acCut,
    acCopy,
    acPaste,
    acUndo,
    acUndoAll,
    acRedo,
    acFirstRecord,
    acPreviousRecord,
    acNextRecord,
    acLastRecord,
    acInsertRecord,
    acCopyRecord,
    acDeleteRecord,
    acInsertField,
    acViewMenu,
    acDisplaySwitches,
    acLexiconTab,
    acCategoryTab,
    acSearchTab,
    acToggleEdit,
    acBack,
    acForward,
    acHome,
    acPronounce,
    acInterfaceLanguage,
    acToolsMenu,
    acConfigure,
    acConfigureWizard,
    acConfigureLanguage,
    acConfigureFontStyles,
    acConfigureCategories,
    acDistribute,
    acHelpMenu,
    acHelpTopics,
    acAboutLanguage,
    acMoreInfo,
    acAbout,
    acEditButton,
    acAboutButton,
    acMoreInfoButton,
    acCount
};

/// Which control has the keyboard, for the clipboard commands.
enum class TAppFocus { afOther, afViewer, afEditor, afTextBox };

/// What the window is doing, as far as its commands care.
struct TAppWindowState {
    bool Open = false;
    bool Loading = false;
    TWdPermissions Permissions;
    /// The View/Edit tabs are shown (the edit mode of the window).
    bool EditTabsVisible = false;
    bool NeedsSave = false;
    bool EditorModified = false;
    bool ViewerVisible = true;
    /// A backslash-marker database (not Kova) that is not enciphered.
    bool IsSfm = false;
    bool IsEnciphered = false;
    bool LexiconTabVisible = true;
    bool CategoryTabVisible = false;
    bool SearchTabVisible = true;
    bool CanGoBack = false;
    bool CanGoForward = false;
    /// The entry shown has a sound file that exists.
    bool HasSound = false;
    bool HasAboutLanguagePage = false;
    bool HasInfoPage = false;
    TAppFocus Focus = TAppFocus::afOther;
    /// The focused control has selected text.
    bool FocusHasSelection = false;
    bool FocusReadOnly = true;
    /// The editor's own buttons, which decide its clipboard and record commands.
    bool EditorCanCut = false;
    bool EditorCanCopy = false;
    bool EditorCanPaste = false;
    bool EditorCanFirst = false;
    bool EditorCanPrevious = false;
    bool EditorCanNext = false;
    bool EditorCanLast = false;
};

struct TAppCommandState {
    bool Visible = false;
    bool Enabled = false;
};

/// The state of every command, decided from the window's state and the rights of the lexicon.
class TAppCommandStates {
public:
    TAppCommandState& operator[](TAppCommand command) { return FStates[static_cast<std::size_t>(command)]; }
    const TAppCommandState& operator[](TAppCommand command) const {
        return FStates[static_cast<std::size_t>(command)];
    }
    /// Shown and enabled: what a command's handler checks before it acts, so that a shortcut of a
    /// hidden or disabled command does nothing.
    bool Allows(TAppCommand command) const { return (*this)[command].Visible && (*this)[command].Enabled; }

private:
    std::array<TAppCommandState, static_cast<std::size_t>(TAppCommand::acCount)> FStates{};
};

/// A lexicon is open, the right to edit it is granted and the window is in edit mode.
bool IsEditing(const TAppWindowState& state);
TAppCommandStates DecideCommands(const TAppWindowState& state);
