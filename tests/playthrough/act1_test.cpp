// Act 1's court, where the carving is scanned, as the content ships.

#include <gmock/gmock.h>

#include "engine/text/text_renderer.h"
#include "game/artifact/scan/scan_object_reveal.h"
#include "game/menus/fade_message.h"
#include "game/menus/widgets/ui_text.h"
#include "shipped_game_test.h"

namespace lodestone::walkthrough {
namespace {

/// Above this the message can be read.
constexpr float kReadable = 0.5f;
/// What a person takes to let go of the trigger once the carving shows as revealed.
constexpr float kReaction = 0.5f;

class ActOne : public ShippedGameTest {};

TEST_F(ActOne, TheCarvingsMessageStaysAfterTheScanForAsLongAsALessonPage) {
  StartAct(1);
  const Act act = Act1();
  Play(pilot, act, 0, 4);
  AwaitStart(pilot, act.at(4));
  // The page time of the lesson that tells how to scan.
  const float pageTime =
      Find("ScanLesson").GetComponentsInChildren<UI_Text>(Search::kAll).at(0)->WaitTime;
  Follow(pilot, {{0, 0, 14}, {4.2f, 0, 18}});

  const Vec3 carving = Where("Carving");
  pilot.LookAt(carving);
  pilot.Hold();
  const double start = Time::now();
  ASSERT_TRUE(pilot.WaitUntil([&] {
    const auto time = static_cast<float>(Time::now() - start);
    pilot.GlanceAt(carving + Vec3(0.9f * std::sin(time), 1.2f * std::sin(time * 14), 0));
    return Seen<ScanObjectReveal>("Carving").IsRevealed();
  }));
  const double revealed = Time::now();
  pilot.Wait(kReaction);
  pilot.Release();

  const FadeMessage& message = *Handle<FadeMessage>(
      Object::FindInScenes("Head/ScanMessage", Search::kAll)->GetComponent<FadeMessage>());
  const auto readable = [&] {
    return message.object().activeInHierarchy() && message.curAlpha > kReadable;
  };
  ASSERT_TRUE(pilot.WaitUntil(readable, 2)) << "the message never showed";
  EXPECT_THAT(message.GUIText->text(), testing::StartsWith("We taught stone to fly."));
  ASSERT_TRUE(pilot.WaitUntil(std::not_fn(readable), 30)) << "the message never went";
  const double gone = Time::now();
  fmt::print("readable until {:.2f} s after the scan, {:.2f} s after the trigger was let go\n",
             gone - revealed, gone - revealed - kReaction);
  EXPECT_GE(gone - revealed, pageTime);
}

}  // namespace
}  // namespace lodestone::walkthrough
