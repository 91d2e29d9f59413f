#pragma once

#include <string>
#include <vector>

#include "engine/core/codec.h"

namespace lodestone {

/// Calls that content wires to an event of a component:
///
///   EnterEvent:
///     - {target: ../Gate, call: Trigger}            # every component there with that method
///     - {target: "../Lamp:Light", call: SetEnabled, with: true}
///     - {target: ../Bridge, call: SetActive, with: false}
///
/// `with` is one argument; `args` is a list of them. Calls reach inactive objects too.
class EventList {
 public:
  /// Makes the calls in order, skipping those whose target is gone.
  void Invoke() const;
  bool empty() const { return calls_.empty(); }

  void Read(const Node& node, Reader& reader);
  void CopyFrom(const EventList& other, const CopyMap& copies);

 private:
  struct Call {
    Handle<Entity> target;
    std::string method;
    std::vector<Value> arguments;
    std::string where;  ///< The file and line that wrote the call.
  };

  std::vector<Call> calls_;
};

}  // namespace lodestone
