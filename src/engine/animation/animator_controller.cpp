/*
 * Reads an animator's parameters, states and transitions from content and checks them. Names of
 * states and parameters become indices into the controller's lists, so those lists must keep their
 * order afterwards. Parameters are read first, then the names of all states, and then what the
 * states contain, because transitions may name any state, even a later one.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>
#include <sstream>

namespace lodestone {
namespace {

using Condition = AnimatorController::Condition;
using Transition = AnimatorController::Transition;

// Gives the position of the first entry with that name; an unknown name fails with the position of
// `where` in the content.
template <class T>
size_t IndexOf(const std::vector<T>& list, std::string_view name, std::string_view what,
               const Node& where) {
  const auto found = std::ranges::find(list, name, &T::name);
  if (found == list.end()) where.Fail(fmt::format("the animator has no {} \"{}\"", what, name));
  return found - list.begin();
}

/// "Name", "not Name" or "Name < 3".
Condition ReadCondition(const Node& node, const AnimatorController& controller) {
  // Words are split at white space alone, so "Speed>1" is one word and is looked up as a parameter
  // of that name.
  std::istringstream text(node.AsString());
  const std::vector<std::string> words{std::istream_iterator<std::string>(text), {}};
  const auto parameter = [&](const std::string& name) {
    return IndexOf(controller.parameters, name, "parameter", node);
  };
  // A name alone holds for any value but 0, which suits bools and triggers; "not" reverses that.
  if (words.size() == 1) return {parameter(words[0]), Condition::Test::kNotEqual, 0};
  if (words.size() == 2 && words[0] == "not") {
    return {parameter(words[1]), Condition::Test::kEqual, 0};
  }
  for (const auto& [sign, test] : {std::pair{"==", Condition::Test::kEqual},
                                   {"!=", Condition::Test::kNotEqual},
                                   {"<", Condition::Test::kLess},
                                   {">", Condition::Test::kGreater}}) {
    // The count is tested first, so words[1] exists when it is read. Other counts match no sign
    // and end at the failure below.
    if (words.size() != 3 || words[1] != sign) continue;
    // Copying the node keeps its position for error messages, while its text is cut down to the
    // operand: "Speed > 3" leaves "3" to be read as a number.
    Node operand = node;
    operand.text = words[2];
    operand.quoted = false;
    return {parameter(words[0]), test, operand.AsFloat()};
  }
  node.Fail("expected a condition such as \"Walk\", \"not InAir\" or \"Speed > 1\"");
}

std::vector<Transition> ReadTransitions(const Node* list, const AnimatorController& controller) {
  std::vector<Transition> transitions;
  if (!list) return transitions;
  for (const Node& node : list->AsList()) {
    node.AllowOnly("a transition", {"to", "when", "after", "blend"});
    Transition& transition = transitions.emplace_back();
    transition.to = IndexOf(controller.states, node.Require("to").AsString(), "state", node);
    if (const Node* when = node.Find("when")) {
      // A condition that is not in a list is read as a list of one.
      for (const Node& condition : when->isList() ? when->children : std::span(when, 1)) {
        transition.conditions.push_back(ReadCondition(condition, controller));
      }
    }
    const Node* after = node.Find("after");
    // Without "after" and conditions, the transition waits for 1, the end of the clip. With
    // conditions alone it may happen at any time, even at the negative times that playing
    // backwards reaches.
    transition.after = after ? after->AsFloat() : transition.conditions.empty() ? 1 : -kInfinity;
    if (const Node* blend = node.Find("blend")) transition.blend = blend->AsFloat();
  }
  return transitions;
}

void ReadState(const Node& node, Reader& reader, const AnimatorController& controller,
               AnimatorController::State& state) {
  node.AllowOnly("a state", {"clip", "speed", "time", "transitions"});
  if (const Node* clip = node.Find("clip")) ReadField(*clip, reader, state.clip);
  if (const Node* speed = node.Find("speed")) {
    // Text that does not parse as a number is taken as the name of a parameter that gives the
    // speed while playing.
    if (const std::optional<double> number = AsNumber(ParseLiteral(*speed, reader))) {
      state.speed = static_cast<float>(*number);
    } else {
      state.speedParameter = IndexOf(controller.parameters, speed->AsString(), "parameter", *speed);
    }
  }
  if (const Node* time = node.Find("time")) {
    // Unlike the speed, the time can be given by a parameter alone, not by a number.
    state.timeParameter = IndexOf(controller.parameters, time->AsString(), "parameter", *time);
  }
  state.transitions = ReadTransitions(node.Find("transitions"), controller);
}

}  // namespace

LODESTONE_REGISTER(AnimatorController);
void AnimatorController::Describe(Type<AnimatorController>& type) {
  using Kind = AnimatorParameter::Kind;
  type.Folder("animators");
  type.Enum<Kind>({{"float", Kind::kFloat},
                   {"int", Kind::kInt},
                   {"bool", Kind::kBool},
                   {"trigger", Kind::kTrigger}});
}

void AnimatorController::Read(const Node& node, Reader& reader) {
  node.AllowOnly("an animator", {"parameters", "states", "any"});
  if (const Node* declared = node.Find("parameters")) {
    for (const Node& entry : declared->AsMap()) {
      parameters.push_back({entry.key, NameHash(entry.key).value});
      ReadField(entry, reader, parameters.back().kind);
    }
  }
  const std::vector<Node>& entries = node.Require("states").AsMap();
  // The animator starts in state 0 and indexes the list without checking, so there must be one.
  if (entries.empty()) node.Fail("an animator needs a state");
  // All names go in before any state is read, so that a transition in the first state can lead to
  // the last. The list no longer grows while ReadState holds a reference into it.
  for (const Node& entry : entries) states.push_back({entry.key, NameHash(entry.key).value});
  for (size_t i = 0; i < entries.size(); ++i) ReadState(entries[i], reader, *this, states[i]);
  // Without "any" the list stays empty.
  fromAnyState = ReadTransitions(node.Find("any"), *this);
}

}  // namespace lodestone
