#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/framework/platform_configuration.h"

namespace lodestone {

class Animator;
class ImageRenderer;

/// Whenever it is enabled, shows the tutorial objects of the headset in use and hides the rest.
class TutorialUIPlatformSwitcher final : public Component {
 public:
  using Objects = std::vector<Handle<Object>>;

  static void Describe(Type<TutorialUIPlatformSwitcher>& type);
  static PlatformDevices CurrentPlatform();

  void SetupObjectsForPlatform(PlatformDevices platform);
  static void ActivateObjects(const Objects& objects, bool activate);
  static void DeactivateObjects(const Objects& objects) { ActivateObjects(objects, false); }
  void EnableOriginalArmImages(bool enable);
  void playAnim(const std::string& name);
  /// Finds `AnimPlayer` among the children if it is not set.
  void Reset();

  Objects DaydreamObjects, GearVRObjects, OculusGOObjects, ViveFocusObjects;
  /// For the Daydream only.
  std::vector<Handle<ImageRenderer>> OriginalArmImages;
  Handle<Animator> AnimPlayer;
  std::string AnimName_Daydream, AnimName_GearVR, AnimName_OculusGo, AnimName_ViveFocus;

 private:
  void OnEnable() override;
};

}  // namespace lodestone
