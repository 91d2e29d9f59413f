/*
 * Manages a shared material and a private copy, made when first asked for, that takes precedence
 * until another is set. Enabling and disabling keep the list in Graphics up to date.
 */
#include "engine/render/renderer.h"

#include "engine/render/camera.h"
#include "engine/render/graphics.h"

namespace lodestone {

Material* Renderer::material() {
  if (!own_ && assigned_) own_ = assigned_->Copy();
  return own_.get();
}

void Renderer::SetSharedMaterial(Material* material) {
  // Returns early because the reset below would destroy the very material that was passed in.
  if (material && material == own_.get()) return;
  assigned_ = material;
  own_.reset();
}

bool Renderer::IsVisible() const {
  const auto sees = [this](const Camera* camera) { return camera->Sees(*this); };
  return activeAndEnabled() && std::ranges::any_of(Graphics::Get().cameras_, sees);
}

void Renderer::OnEnable() { Graphics::Get().List(*this); }
void Renderer::OnDisable() { Graphics::Get().Unlist(*this); }

void Renderer::SetMaterialFloat(std::string_view property, float value) {
  if (Material* own = material()) own->SetFloat(property, value);
}

void Renderer::SetMaterialColor(std::string_view property, Color value) {
  if (Material* own = material()) own->SetColor(property, value);
}

}  // namespace lodestone
