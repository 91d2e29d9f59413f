#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"

namespace lodestone {

/// The hash of a state's or parameter's name, the same in every run. It is made from the name, or
/// from a `value` kept earlier.
struct NameHash {
  constexpr NameHash(int hash = 0) : value(hash) {}
  constexpr NameHash(std::string_view name) {
    uint32_t hash = 2166136261u;  // FNV-1a.
    for (const char c : name) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    value = static_cast<int>(hash);
  }
  constexpr NameHash(const char* name) : NameHash(std::string_view(name)) {}
  NameHash(const std::string& name) : NameHash(std::string_view(name)) {}
  friend bool operator==(NameHash, NameHash) = default;

  int value = 0;
};

struct AnimatorParameter {
  enum class Kind { kFloat, kInt, kBool, kTrigger };

  std::string name;
  int hash = 0;
  Kind kind = Kind::kFloat;
};

/// The parameters, states and transitions that an `Animator` runs.
class AnimatorController final : public Asset {
 public:
  // Parameters and states are referred to by index.
  struct Condition {
    enum class Test { kEqual, kNotEqual, kLess, kGreater };

    size_t parameter = 0;
    Test test = Test::kNotEqual;
    float operand = 0;
  };

  struct Transition {
    size_t to = 0;
    std::vector<Condition> conditions;
    float after = 0;  ///< The normalised time that the state must have reached.
    float blend = 0;  ///< Seconds.
  };

  struct State {
    std::string name;
    int hash = 0;
    Handle<AnimationClip> clip;  ///< May be null.
    float speed = 1;
    std::optional<size_t> speedParameter;
    std::optional<size_t> timeParameter;
    std::vector<Transition> transitions;
  };

  static void Describe(Type<AnimatorController>& type);
  void Read(const Node& node, Reader& reader);

  std::vector<AnimatorParameter> parameters;
  std::vector<State> states;  ///< At least one. The first is the default state.
  std::vector<Transition> fromAnyState;
};

}  // namespace lodestone
