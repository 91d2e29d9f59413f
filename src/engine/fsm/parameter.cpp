/*
 * Turns the text of an action's fields into operands, and fetches their values when the action
 * asks. A literal is fixed on reading, a variable is read from its scope at each use, and an
 * object is looked up on first use and then kept. Checks against the machine's variables, events
 * and states go to `Reader::Afterwards` instead of running on the spot.
 */
#include "engine/fsm/parameter.h"

#include "engine/animation/channel.h"
#include "engine/fsm/script_reader.h"
#include "engine/fsm/state_machine.h"

namespace lodestone {
namespace {

/// The NAME of `function(NAME)`.
std::optional<std::string> ArgumentOf(std::string_view function, std::string_view text) {
  if (!text.starts_with(function)) return std::nullopt;
  text.remove_prefix(function.size());
  // "var(speed)" is "(speed)" by now, and 7 - 2 characters from index 1 give "speed". One
  // character cannot be both brackets, so the length is at least 2 here.
  if (!text.starts_with('(') || !text.ends_with(')')) return std::nullopt;
  return std::string(text.substr(1, text.size() - 2));
}

}  // namespace

Value Operand::value() const {
  switch (source_) {
    case Source::kNone:
    case Source::kLiteral:
      return literal_;
    case Source::kVariable: {
      const Value* held = machine_->ScopeOf(name_).Find(name_);
      return held ? *held : Value();
    }
    default:
      // While nothing has been found, each use searches again. A found object is kept even if its
      // tag or name changes.
      if (!found_) found_ = LookUp();
      return found_;
  }
}

Entity* Operand::LookUp() const {
  if (source_ == Source::kTag) return Object::FindWithTag(name_);
  if (source_ == Source::kFind) return Object::FindInScenes(name_, Search::kAll);
  for (Component* component : Object::FindAllComponents<Component>()) {
    // Only the exact type matches, not one derived from it.
    if (&component->type() == type_) return component;
  }
  return nullptr;
}

void Operand::Read(const Node& node, Reader& reader) { ReadAs(node, reader, ParseLiteral); }

void Operand::ReadAs(const Node& node, Reader& reader, const LiteralParser& parse,
                     const Value& like) {
  // An absent value leaves the field's default in place.
  if (node.isNull()) return;
  if (ArgumentOf("var", node.text)) return ReadVariable(node, reader, like);
  for (const auto& [function, source] :
       {std::pair{"tag", Source::kTag}, {"find", Source::kFind}, {"any", Source::kAny}}) {
    std::optional<std::string> name = ArgumentOf(function, node.text);
    if (!name) continue;
    // The empty handle stands in for the object to come, so a field that cannot take one fails on
    // reading and not in play.
    if (!ConvertLike(like, Handle<Entity>())) node.Fail("an object cannot be used here");
    source_ = source;
    name_ = std::move(*name);
    if (source != Source::kAny) return;
    type_ = TypeInfo::Find(name_);
    if (!type_ || !type_->isComponent)
      node.Fail(fmt::format("there is no component \"{}\"", name_));
    return;
  }
  SetLiteral(parse(node, reader));
}

void Operand::CopyFrom(const Operand& other, const CopyMap& copies) {
  *this = other;
  literal_ = CopyValue(other.literal_, copies);
  // A copied action must use the variables of the copied machine, not those of the one it was
  // copied from.
  CopyField(machine_, other.machine_, copies);
}

void Operand::SetLiteral(Value literal) {
  source_ = Source::kLiteral;
  literal_ = std::move(literal);
}

void Operand::ReadVariable(const Node& node, Reader& reader, const Value& like) {
  StateMachine& machine = ScriptReader::MachineOf(reader, node);
  source_ = Source::kVariable;
  // An `Output` may give the bare name: `score` and `var(score)` both yield "score".
  name_ = ArgumentOf("var", node.AsString()).value_or(node.text);
  machine_ = machine;
  reader.Afterwards([&machine, node, name = name_, like] {
    const Value* held = machine.ScopeOf(name).Find(name);
    if (!held) node.Fail(fmt::format("there is no variable \"{}\"", name));
    if (!ConvertLike(like, *held)) {
      node.Fail(fmt::format("the variable \"{}\" is of the wrong kind", name));
    }
  });
}

void Operand::Store(const Value& value) const {
  // Only a variable can be written; an operand with no source is ignored.
  if (source_ == Source::kVariable && !machine_->ScopeOf(name_).Set(name_, value)) {
    machine_->ReportFault(fmt::format("the variable \"{}\" is of the wrong kind", name_));
  }
}

void ActionEvent::Read(const Node& node, Reader& reader) {
  name = node.isNull() ? "" : node.AsString();
  if (name.empty()) return;
  reader.Afterwards([&machine = ScriptReader::MachineOf(reader, node), node] {
    // A state's name passes too, since `SendOwn` falls back on it when no transition takes the
    // event.
    if (!machine.ListensFor(node.text) && !machine.HasState(node.text)) {
      node.Fail(fmt::format("the machine has no event or state \"{}\"", node.text));
    }
  });
}

}  // namespace lodestone
