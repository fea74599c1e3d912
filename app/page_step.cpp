/*
 * Forwards to the two-argument PageStep; without a view fields 2 and 4 give 0.
 */
#include "app/page_step.h"

#include "app/flags.h"
#include "app/settings_record.h"
#include "view/reading_view.h"

std::int32_t PageStep(std::uint32_t field) {
  return PageStep(field, Settings.mainView != nullptr ? Settings.mainView->linesPainted : 0);
}
