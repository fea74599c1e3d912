#include "app/instance_forward.h"

ForwardAction DecideForwardAction(bool mainIsForeground, bool foregroundRootIsMain) {
  if (mainIsForeground) return ForwardAction::OpenChooser;
  if (foregroundRootIsMain) return ForwardAction::Nothing;
  return ForwardAction::BringForward;
}
