/*
 * Builds a machine's states from content nodes, and copies them from one machine to another.
 * Reading goes from the list of states to each state and on to its actions, whose fields are
 * filled through their type information. A transition stores the name of its target, and the check
 * that the target exists goes through `Reader::Afterwards`, so a state may lead to one written
 * further down. Both paths create actions with the same function and give them their machine
 * before filling their fields.
 */
#include "engine/fsm/action.h"
#include "engine/fsm/script_reader.h"
#include "engine/fsm/state_machine.h"

namespace lodestone {
namespace {

/// Null when `type` is not a kind of action.
std::unique_ptr<Action> CreateAction(const TypeInfo* type) {
  // Components and assets have type information too, so a name written as an action may well lead
  // to one; these are turned away before anything is created.
  if (!type || !type->create || type->isComponent || type->isAsset) return nullptr;
  std::unique_ptr<Entity> entity = type->create();
  if (!dynamic_cast<Action*>(entity.get())) return nullptr;
  return std::unique_ptr<Action>(static_cast<Action*>(entity.release()));
}

/// The parameters as a map: a lone value stands for the action's first field.
Node AsParameters(const Node& written, const TypeInfo& type) {
  if (written.isMap()) return written;
  Node map{Node::Kind::kMap, false, written.line, written.column, written.file};
  if (written.isNull()) return map;
  if (type.fields.empty()) written.Fail(fmt::format("{} has no parameters", type.name));
  map.children.push_back(written);
  // With `variable` as the first field, a lone `Score` becomes the map `variable: Score`.
  map.children.back().key = type.fields.front()->name;
  return map;
}

}  // namespace

void StateMachine::Transitions::Add(std::string event, const Node& state, StateMachine& machine,
                                    Reader& reader) {
  entries.emplace_back(std::move(event), state.AsString());
  // The node is captured by value, as the check may run after the caller's node is gone; the
  // machine is captured by reference and has to outlive the check.
  reader.Afterwards([&machine, state] {
    if (!machine.HasState(state.text)) {
      state.Fail(fmt::format("the machine has no state \"{}\"", state.text));
    }
  });
}

const std::string* StateMachine::Transitions::Find(std::string_view event) const {
  for (const auto& [name, state] : entries) {
    if (name == event) return &state;
  }
  return nullptr;
}

void StateMachine::GlobalTransitions::Read(const Node& node, Reader& reader) {
  all.entries.clear();
  for (const Node& entry : node.AsMap()) all.Add(entry.key, entry, machine, reader);
}

void StateMachine::States::Read(const Node& node, Reader& reader) {
  ScriptReader script(reader, machine);
  // Without this, reading a second time would report the old states as duplicates of the new ones.
  list.clear();
  for (const Node& entry : node.AsMap()) {
    if (machine.HasState(entry.key)) entry.Fail(fmt::format("two states are \"{}\"", entry.key));
    list.push_back(machine.ReadState(entry, script));
  }
}

void StateMachine::States::CopyFrom(const States& other, const CopyMap& copies) {
  list.clear();
  for (const State& original : other.list) {
    // Transitions hold names, not pointers, so they suit the new machine as they are. The actions
    // are owned singly and have to be created anew, in the same order, or `firstStep` would point
    // at the wrong one.
    list.push_back({original.name, original.transitions, {}, original.firstStep});
    for (const std::unique_ptr<Action>& action : original.actions) {
      Action& source = *action;
      const TypeInfo* type = TypeInfo::Find(typeid(source));
      Action& copy = *list.back().actions.emplace_back(CreateAction(type));
      copy.machine_ = &machine;
      type->CopyFields(InstanceOf(copy), InstanceOf(source), copies);
    }
  }
}

StateMachine::State StateMachine::ReadState(const Node& node, Reader& reader) {
  node.AllowOnly("a state", {"do", "steps", "on", "then"});
  State state{node.key};
  const auto readActions = [&](std::string_view key) {
    const Node* actions = node.Find(key);
    if (!actions) return;
    for (const Node& action : actions->AsList())
      state.actions.push_back(ReadAction(action, reader));
  };
  readActions("do");
  // Two actions under `do` and three under `steps` give 2 here and five actions in all. Without
  // `steps` this is the number of actions, so none of them waits.
  state.firstStep = state.actions.size();
  readActions("steps");
  if (const Node* on = node.Find("on")) {
    for (const Node& entry : on->AsMap()) state.transitions.Add(entry.key, entry, *this, reader);
  }
  if (const Node* then = node.Find("then")) {
    // `Find` gives the first match, so an entry for the same event under `on` comes before this
    // one.
    state.transitions.Add(std::string(kFinishedEvent), *then, *this, reader);
  }
  return state;
}

std::unique_ptr<Action> StateMachine::ReadAction(const Node& node, Reader& reader) {
  if (!node.isScalar() && !(node.isMap() && node.children.size() == 1)) {
    node.Fail("expected an action: its name, or `Name: parameters`");
  }
  const std::string& name = node.isMap() ? node.children[0].key : node.text;
  const TypeInfo* type = TypeInfo::Find(name);
  std::unique_ptr<Action> action = CreateAction(type);
  if (!action) node.Fail(fmt::format("there is no action \"{}\"", name));

  // Stands in for absent parameters, and carries the action's position so that errors still point
  // to it.
  const Node none{Node::Kind::kNull, false, node.line, node.column, node.file};
  const Node parameters = AsParameters(node.isMap() ? node.children[0] : none, *type);
  // Has to come before `OnRead`, where actions already ask for their target and so for their
  // owner.
  action->machine_ = this;
  type->ReadFields(InstanceOf(*action), parameters, reader);
  action->OnRead(parameters, reader);
  return action;
}

}  // namespace lodestone
