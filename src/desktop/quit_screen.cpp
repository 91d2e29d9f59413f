/*
 * Shows a quit prompt and keeps input from the game while it is open, acting only on keys newly
 * down since the last frame.
 */
#include "desktop/quit_screen.h"

#include "engine/content/template.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"

namespace lodestone {

void QuitScreen::Open() {
  // Stays open even without a camera or panel, and the keys still answer.
  if (std::exchange(open_, true)) return;
  const Camera* camera = Camera::main();
  const Template* panel =
      camera ? LoadAsset<Template>("templates/desktop/quit_screen.yaml") : nullptr;
  if (panel) panel_ = panel->Instantiate(&camera->object());
}

void QuitScreen::Close() {
  open_ = false;
  DestroyImmediate(panel_);
}

DesktopInput QuitScreen::Filter(const DesktopInput& input) {
  const DesktopInput pressed{.keys = input.keys & ~lastKeys_};
  lastKeys_ = input.keys;
  if (!open_) {
    withheld_ &= input.keys;
    DesktopInput rest = input;
    rest.keys &= ~withheld_;
    return rest;
  }
  if (pressed.Held(Key::kReturn) || pressed.Held(Key{'Y'})) Engine::Get().Quit();
  if (pressed.Held(Key::kEscape) || pressed.Held(Key{'N'})) Close();
  // Also runs in the frame that closes the screen, so the dismissing key is masked.
  withheld_ = input.keys;
  return {};
}

}  // namespace lodestone
