#pragma once

namespace lodestone {

/// Known to the rest of the game as `PlayerInput::Platform`.
enum class InputPlatform { kXBox, kPS4, kOculus, kDD, kVive, kPC, kGearVR, kViveFocus, kInvalid };

}  // namespace lodestone
