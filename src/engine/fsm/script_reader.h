#pragma once

#include "engine/core/codec.h"

namespace lodestone {

class StateMachine;

/// The reader that actions get. It knows their machine, whose variables and events they name.
class ScriptReader final : public Reader {
 public:
  ScriptReader(Reader& outer, StateMachine& machine) : outer_(outer), machine_(machine) {}

  /// Fails `where` unless an action is being read.
  static StateMachine& MachineOf(Reader& reader, const Node& where) {
    auto* script = dynamic_cast<ScriptReader*>(&reader);
    if (!script) where.Fail("only a state machine's action can have this");
    return script->machine_;
  }

  Object* owner() const override { return outer_.owner(); }
  Entity* Resolve(const Node& node, const std::type_info& type, Accepts accepts) override {
    return outer_.Resolve(node, type, accepts);
  }
  void Afterwards(std::function<void()> check) override { outer_.Afterwards(std::move(check)); }

 private:
  Reader& outer_;
  StateMachine& machine_;
};

}  // namespace lodestone
