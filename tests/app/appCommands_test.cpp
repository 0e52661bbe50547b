/*
 * Checks how `DecideCommands` turns a window's state into what is visible and enabled for its
 * commands. The tests fill a `TAppWindowState`, mostly through `OpenWith`, change the fields they
 * are about, and read the result by `Visible`, `Enabled` or `Allows`. The permission and clipboard
 * rules are written as tables, so a new rule there is a new row. Failure messages give a command
 * or a focus as its enum number.
 */
#include "app/appCommandsU.h"

#include <gtest/gtest.h>

namespace {
using C = TAppCommand;
using P = TWdPermission;

// Gives a window with a lexicon open and just the listed permissions; fields not set here keep
// their defaults, so a test sees only the effect of what it changes afterwards.
TAppWindowState OpenWith(std::initializer_list<P> permissions) {
    TAppWindowState state;
    state.Open = true;
    state.IsSfm = true;
    for (P permission : permissions)
        state.Permissions.Include(permission);
    return state;
}

// The lists only refer to their elements, which live as long as the case built from the braces. A
// copy of a case that outlives the table would refer to elements that are gone.
struct TPermissionCase {
    const char* Name;
    std::initializer_list<P> Permissions;
    std::initializer_list<C> Shown;
    std::initializer_list<C> Hidden;
};
} // namespace

// Only the commands named in a row are checked. Some depend on more than one permission:
// `acProperties` shows with `wdEdit` or with `wdChangeConfig`, and `acToolsMenu` with
// `wdChangeConfig` or with `wdDistribute`, though neither of these two brings out the other's own
// command.
TEST(AppCommands, EachPermissionShowsItsCommandsAndHidesTheOthers) {
    const TPermissionCase cases[] = {
        {"viewer only",
         {},
         {C::acExit, C::acAbout, C::acBack, C::acDisplaySwitches},
         {C::acOpen, C::acClose, C::acCreateNew, C::acPrint, C::acExportDocument, C::acExportWeb,
          C::acProperties, C::acToolsMenu, C::acToggleEdit, C::acEditButton, C::acExportKova}},
        {"open and close",
         {P::wdOpen, P::wdClose},
         {C::acOpen, C::acClose, C::acCreateNew},
         {C::acPrint, C::acProperties}},
        {"print and export",
         {P::wdPrint, P::wdExportToWord, P::wdExportToWeb},
         {C::acPrint, C::acPrintPreview, C::acExportDocument, C::acExportWeb},
         {C::acExportKova, C::acOpen}},
        {"edit",
         {P::wdEdit},
         {C::acToggleEdit, C::acEditButton, C::acExportKova, C::acProperties},
         {C::acToolsMenu, C::acSave}},
        {"configure",
         {P::wdChangeConfig},
         {C::acToolsMenu, C::acConfigure, C::acConfigureLanguage, C::acProperties},
         {C::acDistribute, C::acToggleEdit}},
        {"distribute", {P::wdDistribute}, {C::acToolsMenu, C::acDistribute}, {C::acConfigure}},
    };
    for (const TPermissionCase& c : cases) {
        const TAppCommandStates states = DecideCommands(OpenWith(c.Permissions));
        // Shown commands are checked for visibility alone, so a row also passes when one of them
        // is visible but disabled.
        for (C command : c.Shown)
            EXPECT_TRUE(states[command].Visible) << c.Name << ": command " << int(command);
        for (C command : c.Hidden) {
            EXPECT_FALSE(states[command].Visible) << c.Name << ": command " << int(command);
            // A hidden command must not be allowed either, which would catch one that is out of
            // sight but still counts as usable.
            EXPECT_FALSE(states.Allows(command)) << c.Name << ": command " << int(command);
        }
    }
}

TEST(AppCommands, WithoutALexiconOnlyOpeningAndTheProgramItselfAreOffered) {
    TAppWindowState state;
    // Only the permissions are taken over from the helper's state; `Open` and `IsSfm` keep their
    // defaults. So `wdClose` and `wdPrint` are granted here, yet `acClose` and `acPrint` must stay
    // hidden.
    state.Permissions =
        OpenWith({P::wdOpen, P::wdClose, P::wdEdit, P::wdPrint, P::wdChangeConfig}).Permissions;
    const TAppCommandStates states = DecideCommands(state);
    for (C command : {C::acOpen, C::acCreateNew, C::acExit, C::acAbout, C::acHelpTopics})
        EXPECT_TRUE(states.Allows(command)) << int(command);
    for (C command : {C::acClose, C::acEditMenu, C::acPrint, C::acProperties, C::acToolsMenu, C::acBack,
                      C::acHome, C::acEditButton})
        EXPECT_FALSE(states[command].Visible) << int(command);
}

TEST(AppCommands, LoadingDisablesTheMenusAndTheToolbarsOwnButtons) {
    // The permissions make commands visible that would otherwise be hidden: by the table above
    // `wdEdit` shows `acEditButton` and `wdChangeConfig` shows `acToolsMenu`.
    TAppWindowState state = OpenWith({P::wdEdit, P::wdChangeConfig});
    state.Loading = true;
    state.HasInfoPage = true;
    const TAppCommandStates states = DecideCommands(state);
    for (C command : {C::acFileMenu, C::acEditMenu, C::acViewMenu, C::acToolsMenu, C::acHelpMenu, C::acHome,
                      C::acEditButton, C::acMoreInfoButton}) {
        // Checked along with `Enabled`, since a command that loading hid altogether could
        // otherwise pass as merely disabled.
        EXPECT_TRUE(states[command].Visible) << int(command);
        EXPECT_FALSE(states[command].Enabled) << int(command);
    }
}

// One state is changed step by step and each step builds on those before, so their order matters.
// Save goes from hidden, to visible but disabled once the edit tabs show, to allowed once the
// editor is modified.
TEST(AppCommands, EditingCommandsNeedTheEditModeAndSaveNeedsChanges) {
    TAppWindowState state = OpenWith({P::wdEdit});
    EXPECT_FALSE(DecideCommands(state)[C::acSave].Visible);
    state.EditTabsVisible = true;
    EXPECT_TRUE(DecideCommands(state)[C::acInsertRecord].Visible);
    EXPECT_TRUE(DecideCommands(state)[C::acSave].Visible);
    EXPECT_FALSE(DecideCommands(state)[C::acSave].Enabled);
    state.EditorModified = true;
    EXPECT_TRUE(DecideCommands(state).Allows(C::acSave));
    EXPECT_FALSE(DecideCommands(state)[C::acRedo].Visible);
    // An enciphered database or a Kova lexicon is never edited from the toolbar.
    state.IsEnciphered = true;
    // The permission table shows this button with `wdEdit` alone, so it takes the later changes to
    // the state to hide it.
    EXPECT_FALSE(DecideCommands(state)[C::acEditButton].Visible);
}

// Copy needs a selection in the viewer or a text box, Cut needs a writable text box as well, and
// Paste needs only the writable text box. With a selection in a read-only text box, for example,
// just Copy is left; with the focus elsewhere none of the three is allowed.
TEST(AppCommands, ClipboardFollowsTheFocusedControl) {
    struct {
        TAppFocus Focus;
        bool Selection;
        bool ReadOnly;
        bool Cut, Copy, Paste;
    } const cases[] = {
        {TAppFocus::afViewer, true, true, false, true, false},
        {TAppFocus::afViewer, false, true, false, false, false},
        {TAppFocus::afTextBox, true, false, true, true, true},
        {TAppFocus::afTextBox, false, false, false, false, true},
        {TAppFocus::afTextBox, true, true, false, true, false},
        {TAppFocus::afOther, true, false, false, false, false},
    };
    for (const auto& c : cases) {
        // No permission is granted, which shows that the clipboard commands do not depend on one.
        TAppWindowState state = OpenWith({});
        state.Focus = c.Focus;
        state.FocusHasSelection = c.Selection;
        state.FocusReadOnly = c.ReadOnly;
        const TAppCommandStates states = DecideCommands(state);
        EXPECT_EQ(states.Allows(C::acCut), c.Cut) << int(c.Focus) << c.Selection << c.ReadOnly;
        EXPECT_EQ(states.Allows(C::acCopy), c.Copy) << int(c.Focus) << c.Selection << c.ReadOnly;
        EXPECT_EQ(states.Allows(C::acPaste), c.Paste) << int(c.Focus) << c.Selection << c.ReadOnly;
    }
}
