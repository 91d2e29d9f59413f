#pragma once

#include "engine/core/component.h"
#include "game/artifact/world_object.h"

namespace lodestone {

class Material;

/// Makes an object with a collider respond to the gaze: it brightens, and becomes the input's gaze
/// object with its `ObjectType`.
class GazeObject final : public Component {
 public:
  static void Describe(Type<GazeObject>& type);

  void GazeEnter() { SetGazedAt(true); }
  void GazeExit() { SetGazedAt(false); }
  void SetGazedAt(bool gazedAt);

  /// Replaced by that of the first mesh renderer on or below the object, if there is one.
  Handle<Material> material;
  WorldObjectType ObjectType = WorldObjectType::kInvalid;
  /// "_well_color" while the in-game menu is open, and otherwise.
  Color MenuOnColor;
  Color MenuOffColor;

 private:
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void ShowMenuColor();
  void ShowHighlight(bool gazedAt);

  bool menuOn = false;
};

}  // namespace lodestone
