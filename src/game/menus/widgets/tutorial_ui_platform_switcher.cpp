/*
 * Matches a tutorial panel to the headset each time it is enabled. `OnEnable` finds the animator,
 * hides the objects of all four headsets, then asks `GameController` for the platform and shows
 * that one's objects with its animation. Arm images are switched off unless the platform is
 * Daydream. The object lists may contain null handles, which are skipped.
 */
#include "game/menus/widgets/tutorial_ui_platform_switcher.h"

#include "engine/animation/animator.h"
#include "engine/ui/image_renderer.h"
#include "game/framework/game_controller.h"

namespace lodestone {

LODESTONE_REGISTER(TutorialUIPlatformSwitcher);

void TutorialUIPlatformSwitcher::Describe(Type<TutorialUIPlatformSwitcher>& type) {
  using Self = TutorialUIPlatformSwitcher;
  type.Field("DaydreamObjects", &Self::DaydreamObjects);
  type.Field("GearVRObjects", &Self::GearVRObjects);
  type.Field("OculusGOObjects", &Self::OculusGOObjects);
  type.Field("ViveFocusObjects", &Self::ViveFocusObjects);
  type.Field("OriginalArmImages", &Self::OriginalArmImages);
  type.Field("AnimPlayer", &Self::AnimPlayer);
  type.Field("AnimName_Daydream", &Self::AnimName_Daydream);
  type.Field("AnimName_GearVR", &Self::AnimName_GearVR);
  type.Field("AnimName_OculusGo", &Self::AnimName_OculusGo);
  type.Field("AnimName_ViveFocus", &Self::AnimName_ViveFocus);
  type.Method("SetupObjectsForPlatform", &Self::SetupObjectsForPlatform);
  type.Method("EnableOriginalArmImages", &Self::EnableOriginalArmImages);
  type.Method("playAnim", &Self::playAnim);
  type.Method("Reset", &Self::Reset);
}

PlatformDevices TutorialUIPlatformSwitcher::CurrentPlatform() {
  const GameController* game = GameController::Instance;
  // Without a controller the result matches none of the four headsets, so the panel shows none of
  // their objects.
  return game ? game->CurrentPlatformConfig() : PlatformDevices::kInvalid;
}

// Only switches things on. A caller that changes from one platform to another must first hide the
// earlier objects, as `OnEnable` does.
void TutorialUIPlatformSwitcher::SetupObjectsForPlatform(PlatformDevices platform) {
  const auto show = [this](const Objects& objects, const std::string& animation) {
    ActivateObjects(objects, true);
    playAnim(animation);
  };
  if (platform == PlatformDevices::kDaydream) show(DaydreamObjects, AnimName_Daydream);
  if (platform == PlatformDevices::kGearVR) show(GearVRObjects, AnimName_GearVR);
  if (platform == PlatformDevices::kOculusGo) show(OculusGOObjects, AnimName_OculusGo);
  if (platform == PlatformDevices::kViveFocus) show(ViveFocusObjects, AnimName_ViveFocus);
}

void TutorialUIPlatformSwitcher::ActivateObjects(const Objects& objects, bool activate) {
  for (Object* each : objects) {
    if (each) each->SetActive(activate);
  }
}

void TutorialUIPlatformSwitcher::EnableOriginalArmImages(bool enable) {
  for (ImageRenderer* image : OriginalArmImages) {
    if (image) image->SetEnabled(enable);
  }
}

void TutorialUIPlatformSwitcher::playAnim(const std::string& name) {
  // An empty name means that the platform has no animation of its own, and whatever the animator
  // is doing goes on.
  if (AnimPlayer && !name.empty()) AnimPlayer->Play(name);
}

void TutorialUIPlatformSwitcher::Reset() {
  if (!AnimPlayer) AnimPlayer = object().GetComponentInChildren<Animator>();
}

void TutorialUIPlatformSwitcher::OnEnable() {
  // Needed before the set-up below, because `playAnim` silently does nothing without an animator.
  Reset();
  // All sets are hidden before one is shown, so an object listed for two headsets ends up visible
  // on both. Hiding the other sets afterwards would switch it off again.
  for (const Objects* set :
       {&DaydreamObjects, &GearVRObjects, &OculusGOObjects, &ViveFocusObjects}) {
    DeactivateObjects(*set);
  }
  // On Daydream the images keep the state they already have.
  if (CurrentPlatform() != PlatformDevices::kDaydream) EnableOriginalArmImages(false);
  SetupObjectsForPlatform(CurrentPlatform());
}

}  // namespace lodestone
