// The real window on a virtual screen, worked with real mouse and key events.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include "desktop/app.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "game/artifact/throwable.h"
#include "game/framework/check_point.h"
#include "game/framework/game_controller.h"
#include "game/menus/vfs_display.h"
#include "game/player/player_controller.h"
#include "support/pilot.h"
#include "support/temporary_directory.h"

namespace lodestone {
namespace {

using State = PlayerController::State;

/// An X server of its own, which this process uses for as long as it exists. By default it would
/// reset whenever its last client left, and drop one that was just connecting.
class VirtualScreen {
 public:
  VirtualScreen()
      : server_(popen("echo $$; exec Xvfb -noreset -displayfd 1 -screen 0 1280x720x24", "r")) {
    int display = 0;
    if (!server_ || std::fscanf(server_, "%d %d", &process_, &display) != 2) {
      throw std::runtime_error("Xvfb did not start");
    }
    setenv("DISPLAY", fmt::format(":{}", display).c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
  }
  ~VirtualScreen() {
    kill(process_, SIGTERM);
    pclose(server_);
  }

 private:
  FILE* server_;
  int process_ = 0;
};

class RealWindow : public testing::Test {
 protected:
  RealWindow() {
    Log::SetSink([](Log::Level level, std::string_view line) {
      if (level == Log::Level::kError) ADD_FAILURE() << line;
    });
  }
  ~RealWindow() override { Log::SetSink({}); }

  void Launch() {
    app.reset();
    app.emplace(App::Options{.dataDirectory = data.path(),
                             .locale = "en_US",
                             .seed = 1,
                             .keysSteer = PlayerController::PadSteersAHold});
    app->Boot();
    running = true;
    // There is no window manager to do this.
    Send("search --sync --onlyvisible --name Lodestone windowfocus --sync");
  }

  static void Send(const std::string& command) {
    ASSERT_EQ(std::system(("xdotool " + command).c_str()), 0) << command;
  }

  /// The limit is in the game's time, so a slow machine only takes longer.
  [[nodiscard]] bool Until(const std::function<bool()>& done, float maxSeconds = 10) {
    for (float left = maxSeconds; !done(); left -= std::max(Time::delta(), 1.0f / 60)) {
      if (left <= 0 || !running) return false;
      running = app->Frame();
    }
    return true;
  }
  void Wait(float seconds) {
    (void)Until([] { return false; }, seconds);
  }
  [[nodiscard]] bool PlayerIs(State state) {
    return Until([state] {
      return PlayerController::Instance && PlayerController::Instance->CurState() == state &&
             GameController::Instance->IsFadedIn();
    });
  }
  [[nodiscard]] bool ArtifactIs(Throwable::State state) {
    return Until([state] { return Throwable::Instance->ArtifactState() == state; });
  }

  /// Moves the mouse until the row is in the middle of the view, and clicks.
  void ClickRow(size_t row) {
    constexpr float kPixelsPerDegree = 6;
    const Object& head = *PlayerController::Instance->LookAtTransform;
    for (int nudge = 0; nudge < 8; ++nudge) {
      const Vec3 seen =
          head.InverseTransformPoint(VFSDisplay::ActiveMenu->MenuEntries[row]->position());
      const Vec2 degrees =
          Vec2(std::atan2(seen.x, seen.z), -std::atan2(seen.y, seen.z)) * kRadToDeg;
      const glm::ivec2 pixels(degrees * kPixelsPerDegree);
      Send(fmt::format("mousemove_relative -- {} {}", pixels.x, pixels.y));
      Wait(0.1f);
    }
    Send("click 1");
    Wait(0.6f);
  }

  VirtualScreen screen;
  TemporaryDirectory data;
  std::optional<App> app;
  bool running = false;
};

TEST_F(RealWindow, ANewPlayerMovesThrowsQuitsAndContinues) {
  Launch();
  ASSERT_TRUE(PlayerIs(State::kOnGround));
  // F throws where the ring in the middle of the view is, so a new player starts with it shown.
  const Object* ring = Camera::main()->object().Find("ViewMark");
  EXPECT_TRUE(ring && ring->activeInHierarchy());
  const Object& head = *PlayerController::Instance->LookAtTransform;
  const Vec3 start = Pilot::Feet();

  Send("keydown w");
  EXPECT_TRUE(Until([&] { return Distance(Pilot::Feet(), start) > 1; }, 1));
  Send("keyup w keydown space");
  EXPECT_TRUE(Until([&] { return Pilot::Feet().y > start.y + 0.5f; }, 2));
  Send("keyup space");
  ASSERT_TRUE(PlayerIs(State::kOnGround));

  const Vec3 ahead = head.forward();
  Send("mousemove_relative 100 0");
  EXPECT_TRUE(Until([&] { return SignedAngle(ahead, head.forward(), kUp) > 5; }, 1));
  Send("key f");
  ASSERT_TRUE(ArtifactIs(Throwable::State::kThrown));
  Send("key r");
  ASSERT_TRUE(ArtifactIs(Throwable::State::kRecall));
  ASSERT_TRUE(ArtifactIs(Throwable::State::kAttached));

  Send("search --name Lodestone windowsize 800 500");
  EXPECT_TRUE(Until([] { return Devices::Get().display->size() == glm::ivec2(800, 500); }, 1));

  Send("key Tab");
  ASSERT_TRUE(PlayerIs(State::kInGameMenu));
  Wait(0.5f);
  Send("key Escape");
  ASSERT_TRUE(PlayerIs(State::kOnGround));
  Wait(0.2f);
  Send("key Escape");
  ASSERT_TRUE(Until([] { return Object::FindInScenes("QuitScreen") != nullptr; }));
  const std::string checkpoint = CheckPoint::LastCheckPointName;
  Send("key Return");
  ASSERT_TRUE(Until([&] { return !running; }, 1));

  Launch();
  ASSERT_TRUE(PlayerIs(State::kMainMenu));
  ClickRow(0);  // Play
  ClickRow(0);  // Continue
  ASSERT_TRUE(PlayerIs(State::kOnGround));
  EXPECT_EQ(CheckPoint::LastCheckPointName, checkpoint);
  EXPECT_LT(Distance(Pilot::Feet(), start), 1);
}

}  // namespace
}  // namespace lodestone
