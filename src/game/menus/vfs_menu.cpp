/*
 * Colours the text under the pointer and passes clicks to the page shown, in handlers that take
 * their target from the pointer event being delivered and do nothing without one.
 */
#include "game/menus/vfs_menu.h"

#include "engine/text/text_renderer.h"
#include "engine/ui/pointer.h"
#include "game/menus/vfs_directory.h"

namespace lodestone {
namespace {

constexpr Color kBlue{0, 0, 1, 1};

void ColorEnteredText(Color color) {
  const Pointer* pointer = PointerBeingDelivered();
  if (!pointer || !pointer->entered) return;
  if (auto* text = pointer->entered->GetComponent<TextRenderer>()) text->color = color;
}

}  // namespace

LODESTONE_REGISTER(VFSMenu);

void VFSMenu::Describe(Type<VFSMenu>& type) {
  DescribeBase(type);
  type.Method("GazeEnter", &VFSMenu::GazeEnter);
  type.Method("GazeExit", &VFSMenu::GazeExit);
  // The cast picks the overload without parameters, since the inherited one takes an item.
  type.Method("ClickEvent", static_cast<void (VFSMenu::*)()>(&VFSMenu::ClickEvent));
}

// Called by the base class's `Awake`. It makes no root, so `Current` keeps its default of null and
// `ClickEvent` has no page to run.
void VFSMenu::Init(bool /*addNavEntry*/) { object().SetActive(false); }

void VFSMenu::GazeEnter() { ColorEnteredText(kBlue); }

void VFSMenu::GazeExit() { ColorEnteredText(Color::Black()); }

void VFSMenu::ClickEvent() {
  const Pointer* pointer = PointerBeingDelivered();
  if (pointer && Current) Current->Execute(pointer->pressTarget);
}

}  // namespace lodestone
