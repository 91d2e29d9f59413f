#pragma once

#include <vector>

#include "engine/core/component.h"

namespace lodestone {

class AudioClip;
class TextRenderer;
class VFSDisplay;

/// A menu row: highlights under the pointer, and passes clicks to its display. The row's
/// `EventTrigger` calls the three pointer operations.
class GazeMenuItem final : public Component {
 public:
  static void Describe(Type<GazeMenuItem>& type);

  void GazeEnter();
  void GazeExit();
  void ClickEvent();

  bool DisableGaze() const { return disableGazeHighlight; }
  /// Allowing the highlight also brings the row's style up to date.
  void SetDisableGaze(bool disable);

  /// The nearest display above the row, when not set.
  Handle<VFSDisplay> Menu;

 private:
  void Start() override;
  /// A hidden row is not told that the pointer has left it.
  void OnDisable() override { gazeing = false; }
  void Restyle();
  void Play(AudioClip* clip);

  int bank = 0;
  std::vector<Handle<TextRenderer>> textObjs;
  bool gazeing = false;
  bool disableGazeHighlight = false;
};

}  // namespace lodestone
