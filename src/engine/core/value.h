#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace lodestone {

/// A value whose type is known only at run time: the argument of a message, the key of an animation
/// track, a state-machine variable. Enumerations travel as `int`.
using Value = std::variant<std::monostate, bool, int, float, std::string, Vec2, Vec3, Vec4, Quat,
                           Color, Handle<Entity>>;

namespace detail {
/// The entity type behind `Handle<T>` or `T*`; void for anything else.
template <class T>
struct Referent {
  using type = void;
};
template <class T>
struct Referent<Handle<T>> {
  using type = T;
};
template <class T>
struct Referent<T*> {
  using type = T;
};
template <class T>
concept Reference = !std::is_void_v<typename Referent<T>::type>;
template <class T, class... Listed>
concept OneOf = (std::same_as<T, Listed> || ...);
}  // namespace detail

/// The types that convert to and from `Value`.
template <class T>
concept ValueType = std::is_arithmetic_v<T> || std::is_enum_v<T> || detail::Reference<T> ||
    detail::OneOf<T, std::string, Vec2, Vec3, Vec4, Quat, Color>;

template <ValueType T>
Value ToValue(const T& from) {
  if constexpr (detail::Reference<T>) {
    return Handle<Entity>(static_cast<typename detail::Referent<T>::type*>(from));
  } else if constexpr (std::is_floating_point_v<T>) {
    return static_cast<float>(from);
  } else if constexpr (std::is_enum_v<T> || (std::is_integral_v<T> && !std::same_as<T, bool>)) {
    return static_cast<int>(from);
  } else {
    return from;
  }
}

/// Any of bool, int and float as a number.
std::optional<double> AsNumber(const Value& value);

/// Nothing when the value is of another kind. Numbers and bools convert into each other.
template <ValueType T>
std::optional<T> FromValue(const Value& value) {
  if constexpr (detail::Reference<T>) {
    if (std::holds_alternative<std::monostate>(value)) return T();
    const auto* handle = std::get_if<Handle<Entity>>(&value);
    if (!handle) return std::nullopt;
    auto* target = dynamic_cast<typename detail::Referent<T>::type*>(handle->get());
    if (*handle && !target) return std::nullopt;
    return T(target);
  } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
    const std::optional<double> number = AsNumber(value);
    if (!number) return std::nullopt;
    if constexpr (std::is_floating_point_v<T> || std::same_as<T, bool>) {
      return static_cast<T>(*number);
    } else {
      return static_cast<T>(static_cast<int>(std::clamp<double>(*number, INT32_MIN, INT32_MAX)));
    }
  } else {
    const T* held = std::get_if<T>(&value);
    return held ? std::optional<T>(*held) : std::nullopt;
  }
}

}  // namespace lodestone
