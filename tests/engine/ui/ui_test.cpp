/*
 * Tests how pointer events find their objects, how raycasters are ranked, and which parts of an
 * image are drawn. ScriptedModule stands in for an input device: a test sets its target, and
 * stepping the engine moves the pointer there. The other two tests need no input, as they ask the
 * EventSystem for a hit or read pixels from a screenshot.
 */
#include <gmock/gmock.h>

#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image_renderer.h"
#include "support/engine_test.h"
#include "support/screenshot.h"

namespace lodestone {
namespace {

using testing::ElementsAre;

/// Points wherever the test says.
class ScriptedModule final : public InputModule {
 public:
  void Process() override { MovePointerTo(pointer, target); }
  // Moving to null leaves whatever the pointer was over, so switching the module off still sends
  // the exit events.
  void Deactivate() override { MovePointerTo(pointer, nullptr); }

  Pointer pointer;
  Handle<Object> target;
};

using UiTest = EngineTest;

TEST_F(UiTest, EnterAndExitReachOnlyTheObjectsThatThePointerCrosses) {
  LoadScene(R"(
objects:
  - {name: System, components: [EventSystem]}
  - name: Panel
    components: [EventTrigger]
    children:
      - {name: A, components: [EventTrigger], children: [{name: Icon}]}
      - {name: B, components: [EventTrigger]}
)");
  std::vector<std::string> heard;
  for (const std::string name : {"Panel", "A", "B"}) {
    EventTrigger& trigger = Get<EventTrigger>(name);
    // The name is captured by value because the loop variable is gone by the time the event
    // arrives.
    trigger.Listen(UiEvent::kPointerEnter, trigger, [&, name] { heard.push_back("+" + name); });
    trigger.Listen(UiEvent::kPointerExit, trigger, [&, name] { heard.push_back("-" + name); });
  }
  auto& module = Find("System").AddComponent<ScriptedModule>();
  for (const char* name : {"Icon", "A", "B"}) {
    module.target = Find(name);
    Step(2);
  }
  module.SetEnabled(false);
  Step();
  // Icon has no trigger, so pointing at it enters A and then Panel. Moving on to A changes
  // nothing. Going to B exits A and enters B, while Panel, their common parent, hears nothing
  // until the module is disabled.
  EXPECT_THAT(heard, ElementsAre("+A", "+Panel", "-A", "+B", "-B", "-Panel"));

  EXPECT_EQ(FindUiHandler(&Find("Icon"), UiEvent::kPointerClick), &Find("A"));
  Get<EventTrigger>("A").SetEnabled(false);
  // A disabled trigger is passed over, so the event climbs past A to Panel.
  EXPECT_EQ(BubbleUiEvent(&Find("Icon"), UiEvent::kPointerClick, {}), &Find("Panel"));
}

TEST_F(UiTest, ARaycasterOfHigherPriorityWinsFromBehindAWall) {
  LoadScene(R"(
objects:
  - name: Eye
    components: [Camera, EventSystem, Raycaster, {Raycaster: {layers: [UI], priority: 1}}]
  - {name: Wall, position: [0, 0, 2.5], scale: [9, 9, 1], components: [BoxCollider]}
  - {name: Row, position: [0, 0, 4.5], layer: UI, components: [{BoxCollider: {isTrigger: true}}]}
)");
  // The wall's near face is at 2.5 - 0.5 = 2 and the row's at 4.5 - 0.5 = 4. Choosing by distance
  // alone would return the wall.
  const PointerHit centre = EventSystem::current()->Raycast(Camera::kScreenSize / 2.0f);
  EXPECT_EQ(centre.object, &Find("Row"));
  EXPECT_NEAR(centre.distance, 4, 0.01f);
  // The corner of the screen misses the small row, so the raycaster of lower priority gets its
  // turn.
  EXPECT_EQ(EventSystem::current()->Raycast({}).object, &Find("Wall"));
}

TEST_F(UiTest, AnImageIsDrawnAsFarAsItIsFilled) {
  LoadScene(R"(
objects:
  - {name: Eye, tag: MainCamera, components: [Camera]}
  - {name: Image, position: [0, 0, 2], components: [{ImageRenderer: {size: [2, 2], cornerRadius: 1}}]}
)");
  using enum ImageRenderer::Fill;
  // Clockwise from the upper right, then the centre and a corner that is rounded off.
  const Vec2 kProbes[] = {{.6, .6}, {.6, -.6}, {-.6, -.6}, {-.6, .6}, {.1, .1}, {-.9, -.9}};
  // The image spans -1 to 1, and a corner radius of 1 makes it a disc. Filling 0.3 of it
  // horizontally reaches x = -0.4 and lights the two probes at -0.6; vertically it does the same
  // from the bottom. Radial filling runs clockwise from the top, so 0.7 ends at 252 degrees, short
  // of the probe at 315. A border of 0.3 leaves only the ring beyond radius 0.7, which excludes
  // the probe near the centre.
  const struct {
    ImageRenderer::Fill fill;
    float amount, border;
    const char* lit;
  } kCases[] = {{kHorizontal, 1, 0, "#####."}, {kHorizontal, 0.3, 0, "..##.."},
                {kVertical, 0.3, 0, ".##..."}, {kRadial, 0.25, 0, "#...#."},
                {kRadial, 0.7, 0.3, "###..."}, {kRadial, 0, 0, "......"}};
  ImageRenderer& image = Get<ImageRenderer>("Image");
  for (const auto& each : kCases) {
    image.fill = each.fill;
    image.fillAmount = each.amount;
    image.border = each.border;
    const Picture picture = Screenshot();
    std::string lit;
    for (const Vec2& probe : kProbes) lit += picture.AtWorld({probe, 2}).r > 0.5f ? '#' : '.';
    EXPECT_EQ(lit, each.lit);
  }
}

}  // namespace
}  // namespace lodestone
