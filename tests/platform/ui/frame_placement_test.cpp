// A window placed by its outer rectangle under a window manager that frames
// it only once it is shown: start after start it must come back to the
// stored rectangle, normal, maximised or un-maximised.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/ui/frame_placement.h"
#include "tests/support/case_name.h"

namespace {

using platform::FrameMargins;
using platform::FramePlacement;
using platform::Rect;
using platform::ShowState;

constexpr FrameMargins TitleAndBorder{1, 20, 1, 5};
constexpr FrameMargins MaximisedTitle{0, 19, 0, 0};
constexpr FrameMargins NoFrame{};
constexpr Rect Stored{100, 60, 700, 480};

// One run of the program as the window manager answers it: placed by the
// stored rectangle, shown (maximised or not; the frame told late or at once),
// perhaps un-maximised, then the normal rectangle with its frame as the next
// run gets it.
struct Session {
  FrameMargins frame;
  bool lateFrame = false;  // first shown with the frame not yet told (or the old one)
  bool startMaximised = false;
  bool unmaximise = false;
  bool maximiseLater = false;
};

Rect RunOnce(const Session& run, const Rect& stored, Rect* insideShown) {
  FramePlacement placement;  // a new process
  const Rect guess = platform::StartFramePlacement(placement, stored, FrameMargins{});
  // The window manager keeps the frame's corner where it was asked for.
  Rect inside{stored.left + run.frame.left, stored.top + run.frame.top, stored.left + run.frame.left + guess.Width(),
              stored.top + run.frame.top + guess.Height()};
  const auto show = [&](const FrameMargins& frame, bool normal) {
    if (auto settled = platform::SettleFramePlacement(placement, frame, normal)) inside = *settled;
  };
  bool normal = !run.startMaximised;
  if (!normal) {
    show(MaximisedTitle, false);
  } else {
    if (run.lateFrame) show(FrameMargins{}, true);
    show(run.frame, true);
  }
  if (run.startMaximised && run.unmaximise) {
    normal = true;
    if (run.lateFrame) show(MaximisedTitle, true);  // the state has changed, the frame not yet
    show(run.frame, true);
  }
  platform::EndFrameSettling(placement);
  if (run.maximiseLater) {
    // Half-way through the change the state still reads normal while the frame
    // is already the maximised one: that is not the normal frame.
    EXPECT_FALSE(platform::SettleFramePlacement(placement, MaximisedTitle, true));
    normal = false;
  }
  *insideShown = inside;
  return platform::NormalFrame(placement, inside, normal ? run.frame : MaximisedTitle, normal);
}

struct PlacementCase {
  const char* name;
  Session run;
};

class FramePlacementRuns : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(FramePlacementRuns, ThreeStartsKeepTheStoredRectangle) {
  const Session& run = GetParam().run;
  Rect stored = Stored;
  for (int start = 1; start <= 3; ++start) {
    Rect inside;
    stored = RunOnce(run, stored, &inside);
    EXPECT_EQ(stored, Stored) << "start " << start;
    if (!run.startMaximised || run.unmaximise) {
      EXPECT_EQ(inside, platform::InsideOfFrame(Stored, run.frame)) << "start " << start;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FramePlacementRuns,
    ::testing::Values(PlacementCase{"Framed", {TitleAndBorder}},
                      PlacementCase{"FrameToldLate", {TitleAndBorder, true}},
                      PlacementCase{"NoWindowManager", {FrameMargins{}}},
                      PlacementCase{"StartsMaximised", {TitleAndBorder, false, true}},
                      PlacementCase{"StartsMaximisedThenUnmaximised", {TitleAndBorder, true, true, true}},
                      PlacementCase{"MaximisedDuringTheRun", {TitleAndBorder, true, false, false, true}}),
    [](const auto& info) { return std::string(info.param.name); });

// A change of state while the window is on the screen, as the window system
// tells it back, step by step: the program's own change may pass through the
// normal state (maximised to full screen and back) with any frame.
struct StateStep {
  enum Kind { Ask, Tell, Show } kind;
  ShowState state;
  FrameMargins frame{};
};

struct StateChangeCase {
  const char* name;
  bool startMaximised;
  std::vector<StateStep> steps;
  std::vector<Rect> placed;  // each inside set, in turn
};

class FramePlacementStateChanges : public ::testing::TestWithParam<StateChangeCase> {};

TEST_P(FramePlacementStateChanges, PlaceOnlyWhenShownNormalForItsOwnSake) {
  const StateChangeCase& c = GetParam();
  FramePlacement placement;
  platform::StartFramePlacement(placement, Stored, FrameMargins{});
  std::vector<Rect> placed;
  const auto show = [&](const FrameMargins& frame, ShowState state) {
    if (auto inside = platform::SettleFramePlacement(placement, frame, state == ShowState::Normal)) {
      placed.push_back(*inside);
    }
  };
  show(c.startMaximised ? MaximisedTitle : NoFrame, c.startMaximised ? ShowState::Maximised : ShowState::Normal);
  for (const StateStep& step : c.steps) {
    switch (step.kind) {
      case StateStep::Ask:
        platform::ChangeShowState(placement, step.state);
        break;
      case StateStep::Tell:
        platform::ShowStateTold(placement, step.state);
        show(step.frame, step.state);
        break;
      case StateStep::Show:
        show(step.frame, step.state);
        break;
    }
  }
  EXPECT_EQ(placed, c.placed);
}

const std::vector<StateStep> FullScreenAndBackToMaximised{
    {StateStep::Ask, ShowState::FullScreen},
    {StateStep::Show, ShowState::FullScreen, MaximisedTitle},  // the widget's state, before any word back
    {StateStep::Tell, ShowState::Normal, MaximisedTitle},      // on the way
    {StateStep::Show, ShowState::Normal, NoFrame},
    {StateStep::Tell, ShowState::FullScreen, NoFrame},
    {StateStep::Ask, ShowState::Maximised},
    {StateStep::Tell, ShowState::Normal, NoFrame},  // on the way back
    {StateStep::Show, ShowState::Normal, TitleAndBorder},
    {StateStep::Tell, ShowState::Maximised, MaximisedTitle},
};

std::vector<StateStep> Then(std::vector<StateStep> steps, std::initializer_list<StateStep> more) {
  steps.insert(steps.end(), more);
  return steps;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FramePlacementStateChanges,
    ::testing::Values(
        StateChangeCase{"StartedMaximisedFullScreenAndBack", true, FullScreenAndBackToMaximised, {}},
        StateChangeCase{"StartedMaximisedRestoredByTheUser",
                        true,
                        {{StateStep::Tell, ShowState::Normal, TitleAndBorder}},
                        {platform::InsideOfFrame(Stored, TitleAndBorder)}},
        StateChangeCase{"RestoredByTheUserAfterFullScreen", true,
                        Then(FullScreenAndBackToMaximised, {{StateStep::Tell, ShowState::Normal, TitleAndBorder}}),
                        {platform::InsideOfFrame(Stored, TitleAndBorder)}},
        StateChangeCase{"StartedNormalPlacedOnceTheFrameIsKnown",
                        false,
                        {{StateStep::Show, ShowState::Normal, TitleAndBorder}},
                        {platform::InsideOfFrame(Stored, NoFrame), platform::InsideOfFrame(Stored, TitleAndBorder)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FramePlacement, LaterPlacementsUseTheFrameAlreadySeen) {
  FramePlacement placement;
  platform::StartFramePlacement(placement, Stored, FrameMargins{});
  platform::SettleFramePlacement(placement, TitleAndBorder, true);
  const Rect next{10, 10, 410, 310};
  EXPECT_EQ(platform::StartFramePlacement(placement, next, FrameMargins{}), platform::InsideOfFrame(next, TitleAndBorder));
  EXPECT_EQ(platform::NormalFrame(placement, Rect{}, TitleAndBorder, true), next);  // not reached yet
}

TEST(FramePlacement, OnceSettledAChangeOfFrameMovesNothing) {
  FramePlacement placement;
  platform::StartFramePlacement(placement, Stored, FrameMargins{});
  ASSERT_TRUE(platform::SettleFramePlacement(placement, TitleAndBorder, true));
  EXPECT_FALSE(platform::SettleFramePlacement(placement, TitleAndBorder, true));  // the same frame again
  platform::EndFrameSettling(placement);
  EXPECT_FALSE(platform::SettleFramePlacement(placement, FrameMargins{4, 30, 4, 4}, true));
}

TEST(FramePlacement, InsideOfAFrameTooSmallKeepsAPixel) {
  EXPECT_EQ(platform::InsideOfFrame({0, 0, 10, 10}, {8, 20, 8, 5}), (Rect{8, 20, 9, 21}));
  EXPECT_EQ(platform::FrameAround(platform::InsideOfFrame(Stored, TitleAndBorder), TitleAndBorder), Stored);
}

}  // namespace
