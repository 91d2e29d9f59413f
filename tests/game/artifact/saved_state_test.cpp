/*
 * Checks that wells, batteries and statues come back from a checkpoint as they were when it was
 * reached. A case puts the subject into a state, walks the player into the checkpoint, changes the
 * subject again, and then expects the saved state after a death and once more after a restart. The
 * cases reach their object by the name Subject, which the level template gives it.
 */
#include "engine/render/material.h"
#include "game/artifact/orbs/battery_drain.h"
#include "game/artifact/wells/gravity_well.h"
#include "game/world/statues/laser_statue.h"
#include "game/world/statues/laser_statue_head.h"
#include "support/artifact_test.h"

namespace lodestone {
namespace {

// Looks the object up afresh at each call, so the reference fits the current scene after a death
// or restart. Object and component must both exist, as the results are dereferenced directly.
template <class T>
T& Subject() {
  return *Object::FindInScenes("Subject")->GetComponentInChildren<T>(Search::kAll);
}

// The orbs are handed over first, so that the drain finds 30 of them when it is triggered.
void FillBattery() {
  PlayerController::Instance->OrbCount = 30;
  Subject<BatteryDrain>().Trigger();
}

// The flag, the well and the material must all agree. The indicator is compared exactly, so call
// this once the drain has settled.
bool BatteryShows(bool done) {
  const auto& battery = Subject<BatteryDrain>();
  return battery.isDone() == done && battery.drainerGW->Inactive == done &&
         battery.drainerMaterial->GetFloat("_PowerIndicatorAmount") == (done ? 1 : 0);
}

bool StatueGuards(bool guarding) {
  const auto& statue = Subject<LaserStatue>();
  return statue.Inactive != guarding && statue.StatueHeadTransform->activeSelf() == guarding &&
         statue.ScanLasersParent->activeInHierarchy() == guarding;
}

// The steps are plain function pointers, so their lambdas can capture nothing and go through
// Subject. afterSaving must make isAsSaved false, or the case would prove nothing.
struct SavedCase {
  const char* name;
  const char* subject;
  void (*beforeSaving)();
  void (*afterSaving)();
  bool (*isAsSaved)();
};

// The states come in opposites, so restoring is tried in both directions. FullBattery only
// switches the well on again afterwards, which is enough to make BatteryShows(true) false.
const SavedCase kCases[] = {
    {"RepellingWell", "artifact/well", [] { Subject<GravityWell>().SetAttract(false); },
     [] { Subject<GravityWell>().SetAttract(true); },
     [] {
       const auto& well = Subject<GravityWell>();
       return !well.Attract && well.wellMaterial->GetColor("_well_color") == well.RepelColor;
     }},
    {"InactiveWell", "artifact/well", [] { Subject<GravityWell>().SetInactive(true); },
     [] { Subject<GravityWell>().SetInactive(false); },
     [] { return Subject<GravityWell>().Inactive; }},
    {"EmptyBattery", "artifact/battery", [] {}, FillBattery, [] { return BatteryShows(false); }},
    {"FullBattery", "artifact/battery", FillBattery,
     [] { Subject<GravityWell>().SetInactive(false); }, [] { return BatteryShows(true); }},
    {"WholeStatue", "statues/statue", [] {}, [] { Subject<LaserStatueHead>().destroyHead(); },
     [] { return StatueGuards(true); }},
    {"SmashedStatue", "statues/statue", [] { Subject<LaserStatueHead>().destroyHead(); },
     [] { Subject<LaserStatue>().Activate(); }, [] { return StatueGuards(false); }},
};

// GoogleTest finds this by overload and prints the name in place of the struct's raw bytes.
void PrintTo(const SavedCase& saved, std::ostream* out) { *out << saved.name; }

class SavedStateTest : public ArtifactTest, public testing::WithParamInterface<SavedCase> {};

TEST_P(SavedStateTest, ComesBackAfterADeathAndInANewProcess) {
  constexpr float kUntilSettled = 6;
  const SavedCase& saved = GetParam();
  // Doubled braces come out of fmt as single ones; the lone pair takes the template's path.
  const std::string level = fmt::format(R"(
    - {{template: templates/{}.yaml, name: Subject, position: [0, 0, 30]}}
    - {{template: templates/framework/checkpoint.yaml, position: [0, 0, 4], with: {{trees: [/Subject]}}}}
  )",
                                        saved.subject);
  StartLevel(level);
  saved.beforeSaving();
  Run(kUntilSettled);
  ASSERT_TRUE(pilot.WalkTo({0, 0, 4}));
  saved.afterSaving();
  Run(kUntilSettled);
  // Loading from no data must leave the parts alone: the assertion below still has to find the
  // changed state.
  for (auto* part : Find("Subject").GetComponents<ComponentWithCheckPoint>()) {
    part->CheckPointLoad(nullptr);
  }
  ASSERT_FALSE(saved.isAsSaved());

  player().Die();
  WaitUntilReady();
  EXPECT_TRUE(saved.isAsSaved()) << "after a death";

  Restart();
  StartLevel(level);
  EXPECT_TRUE(saved.isAsSaved()) << "in a new process";
}

INSTANTIATE_TEST_SUITE_P(Artifact, SavedStateTest, testing::ValuesIn(kCases),
                         [](const auto& each) { return each.param.name; });

}  // namespace
}  // namespace lodestone
