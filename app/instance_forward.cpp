/*
 * Picks the running copy's answer from three flags, testing for a modal dialog first, so the
 * chooser opens only without one.
 */
#include "app/instance_forward.h"

ForwardAction DecideForwardAction(bool mainIsForeground, bool foregroundRootIsMain, bool modalDialogOpen) {
  if (modalDialogOpen) {
    // An active window that leads up to the main window without being it is a dialog.
    const bool dialogInFront = foregroundRootIsMain && !mainIsForeground;
    return dialogInFront ? ForwardAction::Nothing : ForwardAction::BringDialogForward;
  }
  if (mainIsForeground) return ForwardAction::OpenChooser;
  if (foregroundRootIsMain) return ForwardAction::Nothing;
  return ForwardAction::BringForward;
}
