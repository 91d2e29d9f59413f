/*
 * Drives a tree of menu pages over one set of rows. `Awake` calls `Init`, which builds the root
 * page and makes it `Current`, a plain pointer into the tree that `root_` owns. Clicks and frame
 * updates go to the current page alone.
 */
#include "game/menus/vfs_display.h"

#include "engine/text/text_renderer.h"
#include "game/menus/gaze_menu_item.h"
#include "game/menus/vfs_directory.h"
#include "game/player/player_input.h"

namespace lodestone {
namespace {

void ForEachText(const std::vector<Handle<Object>>& rows, void (*change)(TextRenderer&)) {
  for (const Object* row : rows) {
    if (!row) continue;
    for (TextRenderer* text : row->GetComponentsInChildren<TextRenderer>()) change(*text);
  }
}

}  // namespace

LODESTONE_REGISTER(VFSDisplay);

void VFSDisplay::Describe(Type<VFSDisplay>& type) { DescribeBase(type); }

VFSDisplay::VFSDisplay() = default;
// Defined here, where `VFSDirectory` is complete, because `root_` must be able to delete it.
VFSDisplay::~VFSDisplay() = default;

void VFSDisplay::Init(bool addNavEntry) {
  root_ = std::make_unique<VFSDirectory>("/", nullptr, *this, addNavEntry,
                                         VFSDirectory::kBracketedName);
  Current = root_.get();
}

void VFSDisplay::ResetDisplay() {
  ForEachText(MenuEntries, [](TextRenderer& text) { text.color = Color::Black(); });
}

void VFSDisplay::ClickEvent(GazeMenuItem& selected) {
  if (Current) Current->Execute(&selected.object());
}

void VFSDisplay::ClearText() {
  ForEachText(MenuEntries, [](TextRenderer& text) { text.SetText(""); });
}

void VFSDisplay::Awake() { Init(true); }

void VFSDisplay::OnEnable() { ActiveMenu = this; }

void VFSDisplay::Update() {
  if (!Current) return;
  Current->FrameUpdate();
  // `Current` is read again after `FrameUpdate`, in case an entry changed the page. A page without
  // a parent, such as the root, ignores the button.
  if (PlayerInput::BackButton() && Current->Parent()) Current->Parent()->Execute();
}

void VFSDisplay::OnDisable() {
  ActiveMenu = nullptr;
  ResetDisplay();
}

}  // namespace lodestone
