/*
 * Keeps a page of menu entries and ties them to the display's shared rows. Adding an entry claims
 * the next row, `Execute()` draws the page and makes it current, and `Execute(go)` passes a click
 * to the entry on that row.
 */
#include "game/menus/vfs_directory.h"

#include "game/menus/vfs_display.h"

namespace lodestone {

VFSDirectory::VFSDirectory(std::string name, VFSDirectory* parent, VFSDisplay& display,
                           bool AddNavEntries, std::string nameFormat)
    : VFSEntry(std::move(name)),
      NameFormat(std::move(nameFormat)),
      display_(display),
      parent_(parent) {
  if (!AddNavEntries) return;
  Add<VFSText>(Path());
  if (parent) AddNavBackEntry(*parent, "[BACK]");
}

void VFSDirectory::AddEntry(std::unique_ptr<VFSEntry> entry) {
  // Entries beyond the last row are kept without one: with 8 rows, entries 9 and 10 are not shown.
  // A null row is still counted, and its entry goes without.
  if (nextGO_ < std::ssize(display_.MenuEntries)) {
    if (Object* row = display_.MenuEntries[nextGO_]) entry->AssignGUIText(*row, nextGO_);
    ++nextGO_;
  }
  entries_.push_back(std::move(entry));
}

void VFSDirectory::AddNavBackEntry(VFSDirectory& parent, std::string backText) {
  Add<VFSDirectoryRef>(std::move(backText), parent);
}

void VFSDirectory::Execute() {
  // Pages share the rows, so a shorter page would otherwise leave the end of a longer one
  // standing.
  display_.ClearText();
  for (const auto& entry : entries_) entry->UpdateGUIText();
  display_.Current = this;
}

void VFSDirectory::Execute(const Object* go) {
  if (VFSEntry* entry = GetEntry(go)) {
    CurrentEntry = entry;
    entry->Execute();
  }
}

std::string VFSDirectory::Text() const {
  constexpr std::string_view kLabelMark = kPlainName;
  std::string text = NameFormat;
  if (const size_t at = text.find(kLabelMark); at != text.npos) {
    text.replace(at, kLabelMark.size(), RawText());
  }
  return text;
}

VFSEntry* VFSDirectory::GetEntry(const Object* go) const {
  // An entry without a row could otherwise match a null object.
  if (!go) return nullptr;
  for (const auto& entry : entries_) {
    if (entry->GO() == go) return entry.get();
  }
  return nullptr;
}

void VFSDirectory::FrameUpdate() {
  // An entry run here must not add to this directory, as that could invalidate the loop's
  // iterators.
  for (const auto& entry : entries_) {
    if (entry->AlwaysExecute) entry->Execute();
  }
}

std::string VFSDirectory::Path() const {
  // Climbs to the root: C in B in A gives A/B/C.
  return parent_ ? parent_->Path() + "/" + RawText() : RawText();
}

}  // namespace lodestone
