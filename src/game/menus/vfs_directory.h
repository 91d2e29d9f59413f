#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/menus/vfs_entry.h"

namespace lodestone {

class VFSDisplay;

/// A page of a menu, and the entry that leads to it. It owns its entries. All pages of a display
/// share the display's rows, which show the page executed last.
class VFSDirectory final : public VFSEntry {
 public:
  static constexpr const char* kPlainName = "{0}";
  static constexpr const char* kBracketedName = "[{0}]";

  /// `AddNavEntries` starts the page with its path and, under a parent, a way back.
  VFSDirectory(std::string name, VFSDirectory* parent, VFSDisplay& display, bool AddNavEntries,
               std::string nameFormat);

  /// Binds the entry to the next free row. One that finds none is kept, but never shown.
  void AddEntry(std::unique_ptr<VFSEntry> entry);
  /// Makes the entry as well.
  template <class Entry, class... Args>
  Entry& Add(Args&&... args) {
    auto entry = std::make_unique<Entry>(std::forward<Args>(args)...);
    Entry& added = *entry;
    AddEntry(std::move(entry));
    return added;
  }
  void AddNavBackEntry(VFSDirectory& parent, std::string backText);

  std::string ToString() const override { return Text(); }
  /// Shows this page.
  void Execute() override;
  /// Runs the entry that is bound to a row, if there is one.
  void Execute(const Object* go);
  std::string Text() const override;
  VFSEntry* GetEntry(const Object* go) const;
  void FrameUpdate();

  std::string Path() const;
  VFSDirectory* Parent() const { return parent_; }

  /// "{0}" in it stands for the label.
  std::string NameFormat;
  /// The entry last run from a row.
  VFSEntry* CurrentEntry = nullptr;

 private:
  std::vector<std::unique_ptr<VFSEntry>> entries_;
  VFSDisplay& display_;
  int nextGO_ = 0;
  VFSDirectory* parent_;
};

/// An entry that shows a page listed elsewhere.
class VFSDirectoryRef final : public VFSEntry {
 public:
  VFSDirectoryRef(std::string name, VFSDirectory& dir)
      : VFSEntry(std::move(name)), referencedDir_(dir) {}

  void Execute() override { referencedDir_.Execute(); }

 private:
  VFSDirectory& referencedDir_;
};

}  // namespace lodestone
