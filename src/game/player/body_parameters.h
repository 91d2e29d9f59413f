#pragma once

#include "engine/animation/animator_controller.h"

/// The parameters that the rig writes on the body's animator.
namespace lodestone::body {

inline constexpr NameHash kMoveSpeed = "MoveSpeed";
inline constexpr NameHash kJetPack = "JetPack";
inline constexpr NameHash kInAir = "InAir";
inline constexpr NameHash kIsLeftHanded = "IsLeftHanded";
inline constexpr NameHash kElbowPitch = "ElbowPitch";
inline constexpr NameHash kElbowYaw = "ElbowYaw";

}  // namespace lodestone::body
