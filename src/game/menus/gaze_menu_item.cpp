/*
 * Turns pointer events on a menu row into a text style, a sound and a call to the display that
 * owns the row. `gazeing` follows the pointer even while the highlight is disabled, so the style
 * can be made right when the highlight is allowed again. Sounds go through the player's rig, and
 * are skipped when there is no player.
 */
#include "game/menus/gaze_menu_item.h"

#include "engine/audio/audio_clip.h"
#include "engine/text/text_renderer.h"
#include "game/menus/vfs_display.h"
#include "game/player/player_controller.h"

namespace lodestone {
namespace {

/// Taking the rig's sources in turn lets one sound ring out under the next.
constexpr int kBankCount = 3;

}  // namespace

LODESTONE_REGISTER(GazeMenuItem);

void GazeMenuItem::Describe(Type<GazeMenuItem>& type) {
  type.Field("Menu", &GazeMenuItem::Menu);
  type.Field("bank", &GazeMenuItem::bank);
  type.Property("DisableGaze", &GazeMenuItem::DisableGaze, &GazeMenuItem::SetDisableGaze);
  type.Method("GazeEnter", &GazeMenuItem::GazeEnter);
  type.Method("GazeExit", &GazeMenuItem::GazeExit);
  type.Method("ClickEvent", &GazeMenuItem::ClickEvent);
}

void GazeMenuItem::GazeEnter() {
  // Recorded before the early return, because `SetDisableGaze(false)` restyles from this flag.
  gazeing = true;
  if (disableGazeHighlight) return;
  Restyle();
  const PlayerController* player = PlayerController::Instance;
  if (player && player->AudioMenuHover) Play(player->AudioMenuHover);
}

void GazeMenuItem::GazeExit() {
  gazeing = false;
  if (!disableGazeHighlight) Restyle();
}

void GazeMenuItem::ClickEvent() {
  if (PlayerController::Instance) Play(PlayerController::Instance->AudioMenuItemClick);
  // The click is passed on whether or not the highlight is disabled; `disableGazeHighlight`
  // governs just style and hover sound.
  Menu->ClickEvent(*this);
}

void GazeMenuItem::SetDisableGaze(bool disable) {
  disableGazeHighlight = disable;
  // Disabling leaves the present style in place: a row that is bold at that moment stays bold.
  if (!disable) Restyle();
}

void GazeMenuItem::Start() {
  if (!Menu) Menu = object().GetComponentInParent<VFSDisplay>();
  const std::vector<TextRenderer*> texts = object().GetComponentsInChildren<TextRenderer>();
  // Gathered once, so texts added below the row later are not restyled. Until this has run,
  // `Restyle` has nothing to change.
  textObjs.assign(texts.begin(), texts.end());
}

void GazeMenuItem::Restyle() {
  for (TextRenderer* text : textObjs) {
    if (text) text->bold = text->italic = gazeing;
  }
}

void GazeMenuItem::Play(AudioClip* clip) {
  // Does not check the player itself: both callers test `PlayerController::Instance` first, and a
  // new caller must do the same.
  PlayerController::Instance->PlaySFX(clip, 1, bank, false);
  // Runs 0, 1, 2 and back to 0, so a fourth sound takes the source of the first.
  bank = (bank + 1) % kBankCount;
}

}  // namespace lodestone
