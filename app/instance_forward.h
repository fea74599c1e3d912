#pragma once
// What the running copy does when a later start asks it forward.

enum class ForwardAction {
  OpenChooser,  // its main window is the active window: CmdChooseArticle
  Nothing,      // one of its dialogs is in front
  BringForward, // otherwise: raise and activate the main window
};

// mainIsForeground: the main window itself is the active window;
// foregroundRootIsMain: the active window is the main window or one of its
// dialogs (following owners up to the top).
ForwardAction DecideForwardAction(bool mainIsForeground, bool foregroundRootIsMain);
