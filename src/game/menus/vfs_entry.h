#pragma once

#include <fmt/core.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "game/framework/ref.h"

namespace lodestone {

class GazeMenuItem;
class Object;
class TextRenderer;

/// One row of a menu: a label, and what clicking it does. A label that starts with "~" is a term.
class VFSEntry {
 public:
  using ExecuteDelegate = std::function<void(VFSEntry&)>;

  explicit VFSEntry(std::string text, ExecuteDelegate execFunc = {});
  VFSEntry(const VFSEntry&) = delete;
  VFSEntry& operator=(const VFSEntry&) = delete;
  virtual ~VFSEntry() = default;

  virtual std::string ToString() const { return Text(); }
  /// The action runs first, so a value that it writes into the entry shows at once.
  virtual void Execute();
  virtual std::string Text() const { return text_; }
  virtual Color color() const { return Color::Black(); }
  /// Does not refresh the row.
  virtual void SetText(std::string text) { text_ = std::move(text); }
  /// Writes the entry into its row, if it has one.
  virtual void UpdateGUIText();

  const std::string& RawText() const { return text_; }
  Object* GO() const;
  TextRenderer* TextObj() const;
  /// Binds the entry to a row, whose first text shows the label and whose second shows the value.
  void AssignGUIText(Object& go, int ID);

  /// The display executes the entry in every frame in which its directory is shown.
  bool AlwaysExecute = false;

 protected:
  static constexpr int kLabelWidth = 14;
  static constexpr int kValueWidth = 12;

  /// The spaces that bring `text` up to `width` characters.
  static std::string Padding(std::string_view text, int width);
  std::string PaddedLabel() const { return text_ + Padding(text_, kLabelWidth); }
  void ShowLabelAndValue(std::string_view value);
  void DisableGaze(bool disable);

 private:
  std::string text_;
  ExecuteDelegate exec_;
  std::vector<Handle<TextRenderer>> guiText_;
  Handle<Object> gameObject_;
  Handle<GazeMenuItem> gazeItem_;
  int entryID_ = 0;
};

/// A bold line that never highlights.
class VFSText final : public VFSEntry {
 public:
  explicit VFSText(std::string text) : VFSEntry(std::move(text)) {}
  void UpdateGUIText() override;
};

/// An on/off row.
class VFSBool final : public VFSEntry {
 public:
  /// The action is to write the new `Value`.
  VFSBool(std::string text, ExecuteDelegate execFunc, bool enabled);
  /// A click flips what `val` refers to.
  VFSBool(std::string text, Ref<bool> val);

  void Execute() override;
  std::string Text() const override { return PaddedLabel(); }
  void UpdateGUIText() override;

  bool Value;

 private:
  std::optional<Ref<bool>> value_;
};

/// A choice among names, which may be terms. The action is to write the new `Value`.
class VFSEnum final : public VFSEntry {
 public:
  VFSEnum(std::string name, ExecuteDelegate execFunc, std::vector<std::string> enumValues, int val);

  std::string Text() const override { return PaddedLabel(); }
  void UpdateGUIText() override;
  void SetNext();

  /// One outside the names shows as no value.
  int Value;

 private:
  std::vector<std::string> enumValues_;
};

/// A live readout.
template <class T>
class VFSWatch final : public VFSEntry {
 public:
  VFSWatch(std::string text, Ref<T> valToWatch)
      : VFSEntry(std::move(text)), watchVal_(std::move(valToWatch)) {
    AlwaysExecute = true;
  }

  std::string Text() const override {
    const std::string value = ValueText();
    return PaddedLabel() + ": " + Padding(value, kValueWidth) + value;
  }
  void UpdateGUIText() override { ShowLabelAndValue(ValueText()); }

 private:
  std::string ValueText() const { return fmt::format("{}", watchVal_.Value()); }

  Ref<T> watchVal_;
};

}  // namespace lodestone
