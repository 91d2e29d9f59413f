#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"

namespace lodestone {

class GazeMenuItem;
class VFSDirectory;

/// Shows a menu tree on a fixed set of rows. Activating its object shows it.
class VFSDisplay : public Component {
 public:
  static void Describe(Type<VFSDisplay>& type);
  template <class T>
  static void DescribeBase(Type<T>& type) {
    type.Field("MenuEntries", &VFSDisplay::MenuEntries);
    type.Method("ResetDisplay", &VFSDisplay::ResetDisplay);
    type.Method("ClearText", &VFSDisplay::ClearText);
  }
  VFSDisplay();
  ~VFSDisplay() override;

  /// Makes the root. Subclasses add their entries here.
  virtual void Init(bool addNavEntry);
  /// Turns the text of every row black.
  virtual void ResetDisplay();
  virtual void ClickEvent(GazeMenuItem& selected);
  void ClearText();

  VFSDirectory* Root() const { return root_.get(); }
  bool AtRoot() const { return Current == root_.get(); }

  /// The display enabled last. Disabling any display clears it.
  static inline Handle<VFSDisplay> ActiveMenu;

  /// The rows in order. Each has a `GazeMenuItem`, and below it a label text and a value text.
  std::vector<Handle<Object>> MenuEntries;
  /// The page shown. Null only in a display that `Init` has left without a root.
  VFSDirectory* Current = nullptr;

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Awake() override;

  std::unique_ptr<VFSDirectory> root_;
};

}  // namespace lodestone
