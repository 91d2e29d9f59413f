#pragma once

namespace lodestone {

/// An item for a scene's list of objects, not indented: sun, sky and haze for screenshots.
inline constexpr const char* kDaylight = R"(
- name: Sun
  rotation: [35, -50, 0]
  components:
    - Environment: {sky: materials/sky.yaml, fogColor: "#b9b4b0", fogDensity: 0.012}
    - Light: {kind: Directional, color: "#ffe9c8", intensity: 0.8})";

}  // namespace lodestone
