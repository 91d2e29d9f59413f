#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"

namespace lodestone {

/// The base of everything that cameras draw. A new kind gives its bounds and hands over meshes:
///
///   Bounds bounds() const override { return mesh_.bounds().Transformed(object().localToWorld()); }
///   void Draw(DrawList& list) override {
///     list.Add({&mesh_, sharedMaterial(), object().localToWorld()});
///   }
///
/// Meshes that share a material are merged into one draw call, so do not copy materials needlessly.
class Renderer : public Component {
 public:
  template <class T>
  static void DescribeBase(Type<T>& type) {
    type.Property("material", &Renderer::assignedMaterial, &Renderer::SetSharedMaterial);
    type.Field("sortingOrder", &Renderer::sortingOrder);
    type.Method("SetFloat", &Renderer::SetMaterialFloat);
    type.Method("SetColor", &Renderer::SetMaterialColor);
  }

  /// The material in use, which others may be using too. Null when there is none.
  Material* sharedMaterial() const { return own_ ? own_.get() : assigned_.get(); }
  /// The material in use, first replaced by a copy that is this renderer's alone and lasts until
  /// another is set. Null when there is none.
  Material* material();
  void SetSharedMaterial(Material* material);
  /// Makes `material` this renderer's own.
  void AdoptMaterial(std::unique_ptr<Material> material) { own_ = std::move(material); }

  /// In world space; also while disabled.
  virtual Bounds bounds() const = 0;
  /// Whether it is enabled and in the view of an enabled camera, with or without a display.
  bool IsVisible() const;

  /// Called for each camera that sees it, but only when there is a display: build here whatever is
  /// needed for the picture alone, and change nothing that the game can observe.
  virtual void Draw(DrawList& list) = 0;

  /// Within a queue, lower numbers are drawn first, whatever the distance.
  int sortingOrder = 0;

 protected:
  // An override calls these.
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Graphics;

  Material* assignedMaterial() const { return assigned_; }
  void SetMaterialFloat(std::string_view property, float value);
  void SetMaterialColor(std::string_view property, Color value);

  Handle<Material> assigned_;
  std::unique_ptr<Material> own_;
  size_t listIndex_ = 0;
};

}  // namespace lodestone
