/*
 * Tests how scanning marks a target's mask and when that reveals it. A ray hit adds a band of
 * pixels to the mask, percentDone holds the share covered, and the target is revealed once that
 * share reaches scanPercent. One test sweeps the beam as a player would, while others call
 * RayCastHit directly with chosen points. The last drives a laser and two painters, which work
 * from rays of their own, by setting the mouse input.
 */
#include "engine/fsm/state_machine.h"
#include "engine/render/renderer.h"
#include "engine/text/text_renderer.h"
#include "game/artifact/scan/scan_object_reveal.h"
#include "game/artifact/scan/texture_painters.h"
#include "support/game_test.h"
#include "support/scenery.h"
#include "support/screenshot.h"

namespace lodestone {
namespace {

// The share is a count divided by 1024, a power of two, so multiplying it back gives the exact
// count and the tests can compare without a tolerance.
constexpr float kMaskPixels = 32 * 32;

class ScanTest : public GameTest {
 protected:
  static ScanObjectReveal& target() { return Get<ScanObjectReveal>("ScanTarget"); }
  static Material& material() { return *Get<Renderer>("ScanTarget").sharedMaterial(); }

  /// Without a player. `changes` are further entries of the target's object.
  void LoadTarget(const std::string& changes) {
    // Clears the previous target, so a loop can load one after another under the same name.
    Restart();
    LoadScene("objects: [{template: templates/artifact/scan_target.yaml, " + changes + "}]");
    Step();
  }
};

TEST_F(ScanTest, SweepingTheBeamRevealsATarget) {
  StartLevel(std::string(kDaylight) + R"(
- template: templates/artifact/scan_target.yaml
  position: [0, 1.4, 4]
  with: {script: ../Script, showMessage: false}
- name: Script
  components:
    - StateMachine: {states: {Other: {}}}
    - StateMachine: {name: Scan - Complete, states: {Waiting: {on: {ScanComplete: Done}}, Done: {}}}
- name: UI_Helmet_Scan_Percent
  position: [0, 0, -9]
  components:
    - TextRenderer
    - StateMachine: {name: UI On or Off, variables: {scanUIPercent: {object: .}}, states: {On: {}}})");
  // Found by name, since the object carries a second state machine that knows nothing of the scan.
  const StateMachine& script = *StateMachine::Find(Find("Script"), "Scan - Complete");
  // Moves the gaze 1 cm a frame to the right while it waves between heights 0.2 and 2.6, about one
  // wave in 25 cm. Ends early once the target is revealed.
  const auto sweep = [&](float from, float to) {
    for (float x = from; x < to && !target().IsRevealed(); x += 0.01f) {
      pilot.GlanceAt({x, 1.4f + 1.2f * std::sin(x * 25), 3.8f});
      Step();
    }
  };
  pilot.LookAt({-0.9f, 1.4f, 3.8f});
  pilot.Hold();
  sweep(-0.9f, -0.2f);
  pilot.LookAt({0.1f, 1.4f, 3.8f});
  ASSERT_EQ(player().CurState(), PlayerController::State::kScanning);
  EXPECT_EQ(script.stateName(), "Waiting");
  EXPECT_EQ(Get<TextRenderer>("UI_Helmet_Scan_Percent").text(),
            player().ScanPercentageText->text());
  const Picture picture = Screenshot("scan_grid");
  // Both points lie at the same height; the left one has been swept and the right one has not, so
  // the left must be brighter.
  EXPECT_GT(picture.AtWorld({-0.6f, 1.9f, 3.8f}).r, picture.AtWorld({0.8f, 1.9f, 3.8f}).r + 0.03f);

  sweep(-0.2f, 1);
  EXPECT_EQ(script.stateName(), "Done");
  EXPECT_EQ(material().GetColor("_OutlineColor"), target().OutlineScannedShipIt);
  pilot.Release();
  Step(95);
  EXPECT_GT(material().GetFloat("_GridLayer"), 0.9f);
  // 210 frames after the release the effect is over, and the material shows its starting mask
  // again.
  Step(115);
  EXPECT_FALSE(material().IsKeywordEnabled("SCAN_OBJECT"));
  EXPECT_EQ(material().GetTexture("_Mask"), target().startMaskTex.get());
}

TEST_F(ScanTest, BandsJoinUpWrapAroundAndCountOnce) {
  // One pixel to a metre, with pixel (0, 0) at the origin.
  LoadTarget("position: [16, 16, 0], scale: [32, 32, 1]");
  const Texture& mask = *material().GetTexture("_Mask");
  // A hit covers 4 columns and 5 rows. The repeated hit adds nothing. The third, in the same
  // columns, joins rows 8 to 12 with rows 23 to 27, which makes 20 rows. The last one is in other
  // columns and adds 5 rows of its own.
  const struct {
    Vec3 hit;
    int counted;
  } kHits[] = {{{10.5f, 10.5f, 0}, 4 * 5},
               {{10.5f, 10.5f, 0}, 4 * 5},
               {{10.5f, 25.5f, 0}, 4 * 20},
               {{0.5f, 25.5f, 0}, 4 * 25}};
  for (const auto& [hit, counted] : kHits) {
    target().RayCastHit(hit);
    EXPECT_EQ(target().percentDone * kMaskPixels, counted);
  }
  // The hit at column 0 reaches back over the left edge: column 30 is marked, but column 2 is not.
  EXPECT_GT(mask.GetPixel(30, 25).r, 0);
  EXPECT_EQ(mask.GetPixel(2, 25).r, 0);
  // The bands go into a copy. The starting texture must stay unmarked, because it is put back
  // after a reveal.
  EXPECT_EQ(target().startMaskTex->GetPixel(10, 10).r, 0);
}

TEST_F(ScanTest, ContentSetsTheHeightOfABandUpToTheWholeMask) {
  // The height is 2 * offset + 1 rows, so 5 gives 11 and a negative offset gives none. Doubling 1
  // << 30, or adding a row number to the largest int, would overflow, so the range has to be
  // limited to the mask's 32 rows first.
  const struct {
    int offset;
    int rows;
  } kCases[] = {{0, 1}, {5, 11}, {-3, 0}, {1 << 30, 32}, {std::numeric_limits<int>::max(), 32}};
  for (const auto& [offset, rows] : kCases) {
    SCOPED_TRACE(offset);
    LoadTarget(
        fmt::format("position: [16, 16, 0], scale: [32, 32, 1], components: [{{ScanObjectReveal: "
                    "{{scanLineOffset: {}}}}}]",
                    offset));
    target().RayCastHit({10.5f, 10.5f, 0});
    EXPECT_EQ(target().percentDone * kMaskPixels, 4 * rows);
  }
}

TEST_F(ScanTest, TheThresholdDependsOnTheTarget) {
  // Content below 0.5 is raised to 0.5 unless it overrides the minimum, and small targets get
  // 0.01. One touch covers 20 of 1024 pixels, about 0.0195, which passes 0.01 but not 0.3. Without
  // a mask or material a target is not revealed at all.
  const struct {
    const char* changes;
    float threshold;
    bool revealedByATouch;
  } kCases[] = {
      {"components: [{ScanObjectReveal: {scanPercent: 0.3}}]", 0.5f, false},
      {"components: [{ScanObjectReveal: {scanPercent: 0.3, OverrideScanPercentMin: true}}]", 0.3f,
       false},
      {"scale: 0.9", 0.01f, true},
      {"rotation: [90, 0, 0], scale: [0, 0, 0], with: {mesh: quad}", 0.01f, true},
      {"scale: 0.9, components: [{ScanObjectReveal: {startMaskTex: null}}]", 0.01f, false},
      {"scale: 0.9, components: [{ScanObjectReveal: {materialTemplate: null}}]", 0.01f, false}};
  for (const auto& [changes, threshold, revealedByATouch] : kCases) {
    SCOPED_TRACE(changes);
    LoadTarget(changes);
    target().RayCastHit(kZero);
    Run(1);
    EXPECT_EQ(target().scanPercent, threshold);
    EXPECT_EQ(target().IsRevealed(), revealedByATouch);
  }
}

TEST_F(ScanTest, OnlyATargetNearThePlayerFlickers) {
  StartLevel(R"(
    - {template: templates/artifact/scan_target.yaml, name: Near, position: [3, 1.4, 4]}
    - {template: templates/artifact/scan_target.yaml, name: Far, position: [3, 1.4, 14]})");
  // The keyword comes on with nobody scanning. For the far target the whole 8 s have to pass
  // without it.
  const auto flickers = [&](const char* name) {
    const Material& look = *Get<Renderer>(name).sharedMaterial();
    return RunUntil([&] { return look.IsKeywordEnabled("SCAN_OBJECT"); }, 8);
  };
  EXPECT_TRUE(flickers("Near"));
  EXPECT_FALSE(flickers("Far"));
}

TEST_F(ScanTest, TheLaserAndThePaintersActWhereTheirRaysLand) {
  // Both images must exist before the scene is loaded, as its materials and components name them.
  AddFile("textures/canvas.png", Texture(200, 100, Pixel::From(Color::White())).EncodePng());
  AddFile("textures/dark.png", Texture(64, 64).EncodePng());
  LoadScene(R"(
objects:
  - name: Canvas
    layer: World
    position: [0, 0, 5]
    scale: 4
    components:
      - MeshCollider: {mesh: quad}
      - MeshRenderer:
          mesh: quad
          material:
            shader: shaders/highlight.yaml
            properties: {_MainTex: textures/canvas.png, _Mask: black}
  - name: Painter
    components:
      - Camera
      - TexturePaint
      - ChangePixelColor: {startMaskTex: textures/dark.png}
      - StateMachine: {name: Scan - Controls, variables: {Scanning: false}, states: {On: {}}}
  - name: Laser
    rotation: [0, 90, 0]
    components: [{ScanLaser: {Mask: [World]}}]
    children: [{name: End}])");
  const Texture& canvas = *LoadAsset<Texture>("textures/canvas.png");
  const auto blackPixels = [&] { return std::ranges::count(canvas.pixels(), Pixel{0, 0, 0, 255}); };
  Step(2);
  // The laser is turned 90 degrees about y, yet its end lies along z, so the beam leaves from the
  // object's side and not along its forward axis.
  EXPECT_NEAR(Find("End").position().z, 5, 0.01f);
  EXPECT_EQ(Get<ChangePixelColor>("Painter").pixelCounter, 0);

  Get<StateMachine>("Painter").variables().Set("Scanning", true);
  headset.input.mouseButtons[0] = true;
  // A block that does not fit is left out whole, not clipped: no pixel turns black, although the
  // other painter counts its pixels.
  headset.input.mousePosition = {800, 360};  // The block would cross the right edge.
  Step(2);
  EXPECT_EQ(Get<ChangePixelColor>("Painter").pixelCounter, 33 * 5);
  EXPECT_EQ(blackPixels(), 0);
  // Near the middle of the view, so the block of 70 by 30 pixels fits and covers the canvas's
  // centre pixel.
  headset.input.mousePosition = {641, 361};
  Step();
  EXPECT_EQ(blackPixels(), 70 * 30);
  EXPECT_EQ(canvas.GetPixel(100, 50), Color::Black());

  Find("Canvas").SetActive(false);
  Step();
  // With nothing left to hit, the end goes out to 15.
  EXPECT_NEAR(Find("End").position().z, 15, 0.01f);
}

}  // namespace
}  // namespace lodestone
