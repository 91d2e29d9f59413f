#pragma once

#include "desktop/desktop_input.h"
#include "engine/core/handle.h"

namespace lodestone {

class Object;

/// The system's "Quit?" screen, in front of the main camera. While it is up the game stands still
/// and gets no input.
class QuitScreen {
 public:
  void Open();
  bool isOpen() const { return open_; }

  /// Once a frame, before the game. Answers the question if it is up, and gives what is left of the
  /// input for the game: the key that dismisses the screen is withheld until it is released.
  DesktopInput Filter(const DesktopInput& input);

 private:
  void Close();

  bool open_ = false;
  Handle<Object> panel_;
  std::bitset<256> lastKeys_;
  std::bitset<256> withheld_;
};

}  // namespace lodestone
