/*
 * Describes a light's fields to content and keeps each light in the list of Graphics while it is
 * enabled, from where it is passed on for painting.
 */
#include "engine/render/light.h"

#include "engine/render/graphics.h"

namespace lodestone {

LODESTONE_REGISTER(Light);

void Light::Describe(Type<Light>& type) {
  type.Enum<Kind>({{"Directional", Kind::kDirectional}, {"Point", Kind::kPoint}});
  type.Field("kind", &Light::kind);
  type.Field("color", &Light::color);
  type.Field("intensity", &Light::intensity);
  type.Field("range", &Light::range);
}

void Light::OnEnable() { Graphics::Get().lights_.push_back(this); }
void Light::OnDisable() { std::erase(Graphics::Get().lights_, this); }

}  // namespace lodestone
