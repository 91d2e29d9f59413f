#pragma once

#include <functional>
#include <utility>

namespace lodestone {

/// A getter and a setter through which a menu entry reads and writes a setting.
template <class T>
class Ref final {
 public:
  /// Without a setter the setting is read-only: writing it does nothing.
  explicit Ref(std::function<T()> get, std::function<void(T)> set = {})
      : getter(std::move(get)), setter(std::move(set)) {}

  T Value() const { return getter(); }
  void SetValue(T value) const {
    if (setter) setter(std::move(value));
  }

 private:
  std::function<T()> getter;
  std::function<void(T)> setter;
};

}  // namespace lodestone
