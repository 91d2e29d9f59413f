#pragma once

#include <vector>

#include "engine/core/component.h"

namespace lodestone {

class LookingGlassObject;

/// A volume outside which the listed hidden objects are switched off, until they are discovered.
class LG_Vis_Trigger final : public Component {
 public:
  static void Describe(Type<LG_Vis_Trigger>& type);

  /// Switches those that are not yet discovered.
  void visOn(bool on);

  bool DisableVisObjectsOnStart = true;
  std::vector<Handle<Object>> VisObjects;

 private:
  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  Routine DisableAllSoon();

  /// Each listed object once, in the order listed.
  std::vector<std::pair<Handle<Object>, Handle<LookingGlassObject>>> visObjectDict;
};

}  // namespace lodestone
