/*
 * Draws a debug line as an object of its own that is destroyed after `duration`, and passes
 * messages to the engine's log.
 */
#include "game/player/debug/debug.h"

#include "engine/render/line_renderer.h"

namespace lodestone {

void Debug::DrawLine(Vec3 start, Vec3 end, Color color, float duration, bool depthTest) {
  constexpr float kWidth = 0.01f;
  Object& object = Object::Create("DebugLine");
  LineRenderer& line = object.AddComponent<LineRenderer>();
  line.SetSharedMaterial(LoadAsset<Material>(depthTest ? "materials/transparent.yaml"
                                                       : "materials/ui/image_overlay.yaml"));
  line.positions = {start, end};
  line.startWidth = line.endWidth = kWidth;
  // The material is shared, so the colour is set on the line.
  line.startColor = line.endColor = color;
  Destroy(&object, duration);
}

void Debug::Write(Level level, std::string_view message, const Object* context) {
  // Qualified because inside this class `Log` names the method.
  lodestone::Log::Write(
      level, context ? fmt::format("{} ({})", message, context->path()) : std::string(message));
}

}  // namespace lodestone
