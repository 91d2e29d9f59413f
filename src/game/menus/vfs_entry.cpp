/*
 * Writes menu entries into the rows they are bound to. `AssignGUIText` stores handles to a row's
 * texts and gaze item. `Execute` then runs the action and calls the virtual `UpdateGUIText`,
 * through which each kind of entry draws itself. Plain entries fill only the label, while switches
 * and enums also fill the value text through `ShowLabelAndValue`.
 */
#include "game/menus/vfs_entry.h"

#include "engine/text/localisation.h"
#include "engine/text/text_renderer.h"
#include "engine/text/utf8.h"
#include "game/framework/localized_string.h"
#include "game/menus/gaze_menu_item.h"

namespace lodestone {

VFSEntry::VFSEntry(std::string text, ExecuteDelegate execFunc)
    : text_(std::move(text)), exec_(std::move(execFunc)) {}

void VFSEntry::Execute() {
  if (exec_) exec_(*this);
  UpdateGUIText();
}

void VFSEntry::UpdateGUIText() {
  if (TextRenderer* label = TextObj()) label->SetText(Text());
  // Pages share their rows, so a `VFSText` shown here before may have left gaze off.
  DisableGaze(false);
}

Object* VFSEntry::GO() const { return gameObject_; }

TextRenderer* VFSEntry::TextObj() const { return guiText_.empty() ? nullptr : guiText_[0].get(); }

void VFSEntry::AssignGUIText(Object& go, int ID) {
  const std::vector<TextRenderer*> texts = go.GetComponentsInChildren<TextRenderer>();
  guiText_.assign(texts.begin(), texts.end());
  gameObject_ = go;
  gazeItem_ = go.GetComponent<GazeMenuItem>();
  entryID_ = ID;
}

// For a width of 14, a label of 5 characters gets 9 spaces. One of 16 gives -2, which becomes 0,
// so long text is kept whole and overruns its column.
std::string VFSEntry::Padding(std::string_view text, int width) {
  return std::string(std::max(width - CountCharacters(text), 0), ' ');
}

void VFSEntry::ShowLabelAndValue(std::string_view value) {
  if (TextRenderer* label = TextObj()) label->SetText(PaddedLabel());
  if (guiText_.size() > 1 && guiText_[1]) {
    guiText_[1]->SetText(fmt::format(": {}{}", value, Padding(value, kValueWidth)));
  }
  DisableGaze(false);
}

void VFSEntry::DisableGaze(bool disable) {
  if (gazeItem_) gazeItem_->SetDisableGaze(disable);
}

void VFSText::UpdateGUIText() {
  DisableGaze(true);
  if (TextRenderer* label = TextObj()) {
    label->SetText(Text());
    label->bold = true;
    label->italic = false;
  }
}

VFSBool::VFSBool(std::string text, ExecuteDelegate execFunc, bool enabled)
    : VFSEntry(std::move(text), std::move(execFunc)), Value(enabled) {}

// `Value` is declared before `value_`, so `val` is read before it is moved from.
VFSBool::VFSBool(std::string text, Ref<bool> val)
    : VFSEntry(std::move(text)), Value(val.Value()), value_(std::move(val)) {}

void VFSBool::Execute() {
  if (value_) {
    value_->SetValue(!value_->Value());
    // Read back rather than negated, so the row shows what the setting holds after the write.
    Value = value_->Value();
  }
  VFSEntry::Execute();
}

void VFSBool::UpdateGUIText() {
  ShowLabelAndValue(Localisation::Get().Translate(Value ? "GUI/MM_ON" : "GUI/MM_OFF"));
}

VFSEnum::VFSEnum(std::string name, ExecuteDelegate execFunc, std::vector<std::string> enumValues,
                 int val)
    : VFSEntry(std::move(name), std::move(execFunc)),
      Value(val),
      enumValues_(std::move(enumValues)) {}

void VFSEnum::UpdateGUIText() {
  std::string_view name;
  if (Value >= 0 && Value < std::ssize(enumValues_)) name = enumValues_[Value];
  if (name.starts_with(LocalizedString::kTermMark)) {
    name = Localisation::Get().Translate(name.substr(1));
  }
  ShowLabelAndValue(name);
}

// With 3 names, 0, 1 and 2 lead to 1, 2 and 0. This neither runs the action nor redraws the row.
void VFSEnum::SetNext() { Value = Value < std::ssize(enumValues_) - 1 ? Value + 1 : 0; }

}  // namespace lodestone
