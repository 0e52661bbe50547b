/*
 * Works out from a snapshot of the window's state which commands are visible and which enabled.
 * DecideCommands hands one table to five helpers, each filling in its own group of commands
 * through Set. None reads what another stored, so their order does not matter. Nothing is kept
 * between calls: a changed state needs a new call.
 */
#include "appCommandsU.h"

namespace {
using C = TAppCommand;
using P = TWdPermission;

// A hidden command is never enabled, whatever the caller passes. Callers can therefore give true
// for "enabled whenever visible": visible false with enabled true stores false for both.
void Set(TAppCommandStates& states, TAppCommand command, bool visible, bool enabled) {
    states[command] = {visible, visible && enabled};
}

void DecideFileCommands(const TAppWindowState& s, TAppCommandStates& c) {
    const auto may = [&s](P permission) { return s.Permissions.Contains(permission); };
    const bool editing = IsEditing(s);
    // Of the file commands only the menu itself looks at Loading; the others keep their own state
    // during a load.
    Set(c, C::acFileMenu, true, !s.Loading);
    Set(c, C::acOpen, may(P::wdOpen), true);
    Set(c, C::acClose, s.Open && may(P::wdClose), true);
    Set(c, C::acCreateNew, may(P::wdOpen), true);
    // Either kind of change is enough: one the lexicon still has to save, or one made in the
    // editor.
    Set(c, C::acSave, editing, s.Open && (s.NeedsSave || s.EditorModified));
    Set(c, C::acPrint, s.Open && may(P::wdPrint), s.ViewerVisible);
    Set(c, C::acPrintPreview, s.Open && may(P::wdPrint), s.ViewerVisible);
    Set(c, C::acExportDocument, s.Open && may(P::wdExportToWord), true);
    Set(c, C::acExportWeb, s.Open && may(P::wdExportToWeb), true);
    Set(c, C::acExportKova, s.Open && may(P::wdEdit) && s.IsSfm, true);
    Set(c, C::acProperties, s.Open && (may(P::wdChangeConfig) || may(P::wdEdit)), true);
    // Stays visible without the open permission and is only disabled, whereas acOpen disappears.
    Set(c, C::acRecentFiles, true, may(P::wdOpen));
    Set(c, C::acExit, true, true);
}

// The three commands are always visible. Focus has one value, so at most one of the cases below
// can hold, and with the focus elsewhere all three are disabled. The viewer only ever offers
// copying; a read-only text box still allows copying its selection.
void DecideClipboard(const TAppWindowState& s, TAppCommandStates& c) {
    const bool viewer = s.Focus == TAppFocus::afViewer && s.ViewerVisible && s.FocusHasSelection;
    const bool editor = s.Focus == TAppFocus::afEditor;
    const bool textBox = s.Focus == TAppFocus::afTextBox;
    Set(c, C::acCopy, true, viewer || (editor && s.EditorCanCopy) || (textBox && s.FocusHasSelection));
    Set(c, C::acCut, true,
        (editor && s.EditorCanCut) || (textBox && s.FocusHasSelection && !s.FocusReadOnly));
    Set(c, C::acPaste, true, (editor && s.EditorCanPaste) || (textBox && !s.FocusReadOnly));
}

void DecideEditCommands(const TAppWindowState& s, TAppCommandStates& c) {
    const bool editing = IsEditing(s);
    Set(c, C::acEditMenu, s.Open, !s.Loading);
    DecideClipboard(s, c);
    Set(c, C::acUndo, editing, true);
    Set(c, C::acUndoAll, editing, true);
    Set(c, C::acRedo, false, false);
    Set(c, C::acFirstRecord, editing, s.EditorCanFirst);
    Set(c, C::acPreviousRecord, editing, s.EditorCanPrevious);
    Set(c, C::acNextRecord, editing, s.EditorCanNext);
    Set(c, C::acLastRecord, editing, s.EditorCanLast);
    // These need no more than editing, unlike the moves between records above, which also depend
    // on where the editor stands.
    for (C command : {C::acInsertRecord, C::acCopyRecord, C::acDeleteRecord, C::acInsertField})
        Set(c, command, editing, true);
}

void DecideViewCommands(const TAppWindowState& s, TAppCommandStates& c) {
    Set(c, C::acViewMenu, true, !s.Loading);
    Set(c, C::acDisplaySwitches, s.Open, true);
    Set(c, C::acLexiconTab, s.Open && s.LexiconTabVisible, true);
    Set(c, C::acCategoryTab, s.Open && s.CategoryTabVisible, true);
    Set(c, C::acSearchTab, s.Open && s.SearchTabVisible, true);
    Set(c, C::acToggleEdit, s.Open && s.Permissions.Contains(P::wdEdit), true);
    Set(c, C::acBack, s.Open, s.CanGoBack);
    Set(c, C::acForward, s.Open, s.CanGoForward);
    // Depends on the load alone, while back and forward follow the page history.
    Set(c, C::acHome, s.Open, !s.Loading);
    Set(c, C::acPronounce, true, s.HasSound);
    Set(c, C::acInterfaceLanguage, true, true);
}

void DecideToolsAndHelp(const TAppWindowState& s, TAppCommandStates& c) {
    const bool configure = s.Open && s.Permissions.Contains(P::wdChangeConfig);
    const bool distribute = s.Open && s.Permissions.Contains(P::wdDistribute);
    // Shown as soon as one of its two groups is, so the menu is not empty: with only the
    // distribute permission it holds acDistribute and the configure commands stay hidden.
    Set(c, C::acToolsMenu, configure || distribute, !s.Loading);
    for (C command : {C::acConfigure, C::acConfigureWizard, C::acConfigureLanguage, C::acConfigureFontStyles,
                      C::acConfigureCategories})
        Set(c, command, configure, true);
    Set(c, C::acDistribute, distribute, true);
    Set(c, C::acHelpMenu, true, !s.Loading);
    Set(c, C::acHelpTopics, true, true);
    Set(c, C::acAboutLanguage, s.Open && s.HasAboutLanguagePage, true);
    Set(c, C::acMoreInfo, s.HasInfoPage, true);
    Set(c, C::acAbout, true, true);
}

void DecideToolbarButtons(const TAppWindowState& s, TAppCommandStates& c) {
    // Stricter than acToggleEdit, which asks only for an open lexicon and the edit permission.
    const bool edit = s.Open && s.Permissions.Contains(P::wdEdit) && !s.IsEnciphered && s.IsSfm;
    Set(c, C::acEditButton, edit, !s.Loading);
    Set(c, C::acAboutButton, s.HasAboutLanguagePage, !s.Loading);
    Set(c, C::acMoreInfoButton, s.HasInfoPage, !s.Loading);
}
} // namespace

// The permission alone is not enough: the edit tabs must be showing as well. Saving, undo and the
// record commands all depend on this one test, so a change here moves them together.
bool IsEditing(const TAppWindowState& state) {
    return state.Open && state.Permissions.Contains(P::wdEdit) && state.EditTabsVisible;
}

TAppCommandStates DecideCommands(const TAppWindowState& state) {
    TAppCommandStates commands;
    DecideFileCommands(state, commands);
    DecideEditCommands(state, commands);
    DecideViewCommands(state, commands);
    DecideToolsAndHelp(state, commands);
    DecideToolbarButtons(state, commands);
    return commands;
}
