/*
 * Builds the option rows that both menus share, bound to the GameController's live options. That
 * controller must exist before a row is added, while the player is looked up when the helmet row
 * is used.
 */
#include "game/menus/option_entries.h"

#include "game/framework/game_controller.h"
#include "game/menus/vfs_directory.h"
#include "game/player/player_controller.h"

namespace lodestone {
namespace {

GameController::localOptions& Options() { return GameController::Instance->LocalOptions; }

}  // namespace

VFSEnum& AddHelmetChoice(VFSDirectory& page, std::string label) {
  return page.Add<VFSEnum>(
      std::move(label), [](VFSEntry& entry) { PlayerController::Instance->NextHelmetMode(&entry); },
      PlayerController::ModeHelmetNames(), Options().HelmetMode);
}

std::pair<VFSEnum*, VFSBool*> AddPlayerOptions(VFSDirectory& page) {
  const Ref<bool> reticle([] { return Options().ReticleEnabled; },
                          [](bool on) { Options().SetReticleEnabled(on); });
  // Braces evaluate from left to right, so the helmet row is added above the reticle row; as
  // arguments of an ordinary call the order would be open.
  return {&AddHelmetChoice(page, "~GUI/MM_HELMET"), &page.Add<VFSBool>("~GUI/MM_RETICLE", reticle)};
}

}  // namespace lodestone
