#pragma once

#include "game/menus/vfs_display.h"

namespace lodestone {

/// The display of the developer menu. It switches itself off in a shipped game.
class VFSMenu final : public VFSDisplay {
 public:
  static void Describe(Type<VFSMenu>& type);

  void Init(bool addNavEntry) override;

  // For an `EventTrigger` to call.
  void GazeEnter();
  void GazeExit();
  void ClickEvent();
  using VFSDisplay::ClickEvent;

  static inline Handle<VFSMenu> Instance;
};

}  // namespace lodestone
