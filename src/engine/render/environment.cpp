/*
 * Keeps the enabled environments in a list in `Graphics` whose last entry is the current one.
 * Enabling appends, and disabling removes an entry from wherever it stands, which uncovers the one
 * before it if it was last.
 */
#include "engine/render/environment.h"

#include "engine/render/graphics.h"

namespace lodestone {

LODESTONE_REGISTER(Environment);

void Environment::Describe(Type<Environment>& type) {
  type.Field("sky", &Environment::sky);
  type.Field("ambientSky", &Environment::ambientSky);
  type.Field("ambientGround", &Environment::ambientGround);
  type.Field("fogColor", &Environment::fogColor);
  type.Field("fogDensity", &Environment::fogDensity);
}

Environment* Environment::current() {
  const std::vector<Environment*>& enabled = Graphics::Get().environments_;
  return enabled.empty() ? nullptr : enabled.back();
}

void Environment::SetCurrent(Environment* environment) {
  std::vector<Environment*>& enabled = Graphics::Get().environments_;
  // Appending only what was erased keeps null and disabled ones out and prevents duplicates.
  if (std::erase(enabled, environment) > 0) enabled.push_back(environment);
}

void Environment::OnEnable() { Graphics::Get().environments_.push_back(this); }
void Environment::OnDisable() { std::erase(Graphics::Get().environments_, this); }

}  // namespace lodestone
