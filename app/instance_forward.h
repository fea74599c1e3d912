#pragma once
// What the running copy does when a later start asks it forward.

enum class ForwardAction {
  OpenChooser,         // its main window is the active window: CmdChooseArticle
  Nothing,             // one of its dialogs is in front
  BringForward,        // otherwise: raise and activate the main window
  BringDialogForward,  // a modal dialog of it is open, not in front: raise and activate that one
};

// mainIsForeground: the main window itself is the active window;
// foregroundRootIsMain: the active window is the main window or one of its
// dialogs (following owners up to the top); modalDialogOpen: a modal dialog
// of the program is open. Under a modal dialog the main window takes no
// command, so a request then never opens a second chooser over the first:
// requests that come together, or while the chooser is still on its way to
// the front, bring the open dialog forward.
ForwardAction DecideForwardAction(bool mainIsForeground, bool foregroundRootIsMain, bool modalDialogOpen);
