// Replays the whole walkthrough, and prints what it cost.
//
//   lodestone_replay            frame times, allocations, start-up time and memory, without drawing
//   lodestone_replay --rounds N the growth of memory over N rounds of the five acts
//   lodestone_replay --draw     the heaviest of the views, taken twice a second at 1280x720

#include <fmt/core.h>
#include <time.h>

#include <chrono>
#include <fstream>

#include "desktop/window.h"
#include "engine/content/scenes.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"
#include "game/framework/check_point.h"
#include "game/framework/fade.h"
#include "game/framework/game_controller.h"
#include "game/player/player_controller.h"
#include "playthrough/walkthrough/walkthrough.h"
#include "support/allocations.h"
#include "support/headless_engine.h"

namespace lodestone {
namespace {

constexpr float kFrameTime = 1.0f / 60;

// Seconds and nanoseconds are joined into one number: 2 s and 500,000,000 ns give 2500. The
// caller's clock decides whether waiting and other threads count.
double Milliseconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

/// A line of /proc/self/status, such as "VmHWM:".
double Megabytes(std::string_view key) {
  std::ifstream status("/proc/self/status");
  double kilobytes = 0;
  // Goes through the file word by word and reads the number after the key, which the kernel gives
  // in kB: 51200 becomes 50. A key that is not there gives 0.
  for (std::string word; status >> word;) {
    if (word == key) status >> kilobytes;
  }
  return kilobytes / 1024;
}

// `count` holds draw calls when `TimeView` fills it, and stays 0 for the frames that `TimeFrame`
// keeps.
struct Sample {
  double milliseconds = 0;
  int count = 0;
  std::string where;
};

std::string Where() {
  return fmt::format("{:.2f} s, after {}", Time::now(), CheckPoint::LastCheckPointName);
}

// Plays the acts on one engine. The measurements differ mainly in the step they give to `Play`,
// which the pilot uses to run frames. Results gather in the members and are not cleared, so each
// measurement needs a new `Replay`.
class Replay {
 public:
  Replay() { Scenes::Get().LoadNow(Scenes::Get().buildList().front()); }

  void MeasureFrames() {
    Play([this] { TimeFrame(); });
    std::ranges::sort(frames_);
    fmt::print("frames                    {}\n", frames_.size());
    // Sorting comes first, as these are places in the sorted list: of 1000 frames, the median is
    // at index 500 and the 99th percentile at 990.
    fmt::print("median                    {:.3f} ms\n", frames_[frames_.size() / 2]);
    fmt::print("99th percentile           {:.3f} ms\n", frames_[frames_.size() * 99 / 100]);
    fmt::print("longest that can be seen  {:.3f} ms ({})\n", worst_.milliseconds, worst_.where);
    fmt::print("longest                   {:.3f} ms\n", frames_.back());
    fmt::print("walking frames            {}, of which {} allocate\n", walkingFrames_,
               allocatingFrames_);
    fmt::print("start to act 1            {:.0f} ms of CPU time\n", startUp_);
    fmt::print("peak memory               {:.1f} MB\n", Megabytes("VmHWM:"));
  }

  void MeasureGrowth(int rounds) {
    const auto step = [this] { game_.engine.Frame(kFrameTime); };
    for (int round = 1; round <= rounds; ++round) {
      Play(step);
      // VmRSS is the memory held now and can fall again, while the peak only rises. Growth from
      // round to round shows in the first.
      fmt::print("after round {:2}: {:.1f} MB, peak {:.1f} MB\n", round, Megabytes("VmRSS:"),
                 Megabytes("VmHWM:"));
      Pilot pilot(game_.headset, step);
      // `Play` ends at the main menu; these rows start a new game there, so that the next round
      // begins from act 1 again.
      for (const char* row : {"Play", "New Game", "Delete"}) pilot.ChooseRow(row);
    }
  }

  void MeasureDrawing(Display& display) {
    constexpr int kFramesBetweenViews = 30;
    Sample busiest;
    Play([&] {
      game_.engine.Frame(kFrameTime);
      // Every 30th frame is half a second of game time at 60 frames a second. Views hidden by a
      // fade are left out.
      if (Time::frame() % kFramesBetweenViews != 0 || !Visible()) return;
      // The display is attached only while the picture is taken, so the frames in between run
      // without drawing.
      game_.devices.display = &display;
      const Sample view = TimeView();
      game_.devices.display = nullptr;
      frames_.push_back(view.milliseconds);
      if (view.milliseconds > worst_.milliseconds) worst_ = view;
      // Kept apart from the slowest view, since the one with the most draw calls need not take the
      // longest.
      if (view.count > busiest.count) busiest = view;
    });
    std::ranges::sort(frames_);
    fmt::print("views            {}\n", frames_.size());
    fmt::print("median           {:.1f} ms\n", frames_[frames_.size() / 2]);
    // Time turned into a rate: 8 ms for a view gives 125 frames a second.
    fmt::print("slowest          {:.1f} ms, {:.0f} frames a second ({})\n", worst_.milliseconds,
               1000 / worst_.milliseconds, worst_.where);
    fmt::print("most draw calls  {} ({})\n", busiest.count, busiest.where);
  }

 private:
  // Waits for the main menu after the last act, because `MeasureGrowth` goes on from its rows.
  void Play(const std::function<void()>& step) {
    Pilot pilot(game_.headset, step);
    for (int act = 1; act <= walkthrough::kActs; ++act) {
      walkthrough::Play(pilot, walkthrough::ActNumbered(act));
    }
    walkthrough::AwaitMainMenu(pilot);
  }

  static bool Visible() {
    // The instance is tested first, so a scene without a controller counts as not visible. A fade
    // that is only partly drawn still counts as visible.
    return GameController::Instance && !GameController::Instance->IsFaded() &&
           fade::Instance->Alpha() < 1;
  }

  bool Walking() {
    const PlayerController* player = PlayerController::Instance;
    return Visible() && player->CurState() == PlayerController::State::kOnGround &&
           game_.headset.controller().touching && !Scenes::Get().loading();
  }

  void TimeFrame() {
    const bool seen = Visible();
    const size_t allocations = AllocationCount();
    // CPU time of this thread alone, so neither sleep nor other programs lengthen a frame.
    const double start = Milliseconds(CLOCK_THREAD_CPUTIME_ID);
    game_.engine.Frame(kFrameTime);
    const double cost = Milliseconds(CLOCK_THREAD_CPUTIME_ID) - start;
    if (Walking()) {
      ++walkingFrames_;
      // Adds one for a frame however often it allocates. It has to come before the lines below,
      // because growing `frames_` and formatting the place allocate too.
      allocatingFrames_ += AllocationCount() != allocations;
    }
    frames_.push_back(cost);
    // The picture must be visible both before and after the frame, so a hitch behind a fade counts
    // only towards the plain longest.
    if (seen && Visible() && cost > worst_.milliseconds) worst_ = {cost, 0, Where()};
    // Zero means not reached yet, so this is set once. The process clock covers all threads since
    // the program began.
    if (startUp_ == 0 && Scenes::Get().Find("WAD_ACT1_050")) {
      startUp_ = Milliseconds(CLOCK_PROCESS_CPUTIME_ID);
    }
  }

  /// The quickest of a few pictures, each read back: the first also compiles and uploads.
  static Sample TimeView() {
    // Starts at infinity so that the first attempt always replaces it. Wall time is used because
    // reading a picture back includes waiting for it to be drawn.
    double quickest = kInfinity;
    for (int attempt = 0; attempt < 3; ++attempt) {
      const double start = Milliseconds(CLOCK_MONOTONIC);
      Graphics::Get().Capture();
      quickest = std::min(quickest, Milliseconds(CLOCK_MONOTONIC) - start);
    }
    return {quickest, Graphics::Get().drawCalls(), Where()};
  }

  HeadlessEngine game_;
  std::vector<double> frames_;
  Sample worst_;
  int walkingFrames_ = 0;
  int allocatingFrames_ = 0;
  double startUp_ = 0;
};

}  // namespace
}  // namespace lodestone

int main(int argc, char** argv) try {
  using namespace lodestone;
  const std::string_view mode = argc > 1 ? argv[1] : "";
  if (mode == "--draw") {
    // A named window outlives the temporary `Replay` on the next line, which draws to it.
    Window window({.offscreen = true});
    Replay().MeasureDrawing(window);
  } else if (mode == "--rounds" && argc > 2) {
    Replay().MeasureGrowth(std::stoi(argv[2]));
  } else if (mode.empty()) {
    Replay().MeasureFrames();
  } else {
    throw std::runtime_error("usage: lodestone_replay [--rounds N | --draw]");
  }
} catch (const std::exception& error) {
  lodestone::Log::Error("{}", error.what());
  return EXIT_FAILURE;
}
