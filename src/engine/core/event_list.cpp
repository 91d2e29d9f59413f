/*
 * Turns calls written in content into targets with typed arguments, and makes them when an event
 * fires. `Read` does the matching of components and overloads, so mistakes surface while content
 * loads and `Invoke` just walks the list. `CopyFrom` repeats the list for a copied owner and
 * redirects its handles.
 */
#include "engine/core/event_list.h"

#include "engine/core/component.h"

namespace lodestone {
namespace {

constexpr std::string_view kSetActive = "SetActive";

std::span<const Node> ArgumentsOf(const Node& call) {
  // The span views the node itself, so it is valid only as long as `call`. If both keys are
  // written, `with` wins.
  if (const Node* one = call.Find("with")) return {one, 1};
  if (const Node* many = call.Find("args")) return many->AsList();
  return {};
}

// A null target, or an entity that is neither object nor component, yields an empty list, which
// makes `Read` fail the item.
std::vector<Component*> ComponentsOf(Entity* target) {
  if (auto* object = dynamic_cast<Object*>(target)) return object->GetComponents<Component>();
  if (auto* component = dynamic_cast<Component*>(target)) return {component};
  return {};
}

}  // namespace

void EventList::Invoke() const {
  for (const Call& call : calls_) {
    // A target that is gone reads as null, fails both casts and is skipped.
    if (auto* component = dynamic_cast<Component*>(call.target.get())) {
      if (!component->Call(call.method, call.arguments)) {
        component->ReportFault(fmt::format("{}: no \"{}\" takes {}", call.where, call.method,
                                           ArgumentKinds(call.arguments)));
      }
    } else if (auto* object = dynamic_cast<Object*>(call.target.get())) {
      // `Read` stores an object as target only for `SetActive` with one bool, so this access
      // holds.
      object->SetActive(std::get<bool>(call.arguments[0]));
    }
  }
}

void EventList::Read(const Node& node, Reader& reader) {
  calls_.clear();
  for (const Node& item : node.AsList()) {
    item.AllowOnly("a call", {"target", "call", "with", "args"});
    Handle<Entity> target;
    ReadField(item.Require("target"), reader, target);
    const std::string& method = item.Require("call").AsString();
    const std::span<const Node> arguments = ArgumentsOf(item);

    // One item can add several calls, one for each component that takes it; comparing sizes later
    // shows whether it added any.
    const size_t before = calls_.size();
    if (method == kSetActive && arguments.size() == 1 && dynamic_cast<Object*>(target.get())) {
      calls_.push_back({target, method, {arguments[0].AsBool()}});
      continue;
    }
    // A component whose method of that name cannot take the arguments is passed over, as long as
    // another on the object takes them.
    std::optional<ContentError> mistake;
    for (Component* component : ComponentsOf(target)) {
      // Same-named methods are told apart by the types of what is written for them.
      std::vector<Value> values(arguments.size());
      const auto read = [&](const MethodInfo& found, size_t i) {
        // Stored by index, not appended, so reading an argument again replaces its earlier value.
        values[i] = found.ParseArgument(i, arguments[i], reader);
      };
      try {
        if (ReadForOverload(component->type().Overloads(method, arguments.size()), arguments.size(),
                            read)) {
          calls_.push_back({component, method, std::move(values), item.Where()});
        }
      } catch (const ContentError& error) {
        // The first mistake is kept and thrown only if no component accepts the call.
        if (!mistake) mistake = error;
      }
    }
    if (calls_.size() == before && mistake) throw *mistake;
    if (calls_.size() == before) {
      item.Fail(fmt::format("\"{}\" has no method \"{}\" that takes {} argument(s)",
                            item.Require("target").text, method, arguments.size()));
    }
  }
}

void EventList::CopyFrom(const EventList& other, const CopyMap& copies) {
  calls_ = other.calls_;
  for (Call& call : calls_) {
    call.target = copies(call.target);
    for (Value& argument : call.arguments) {
      // Handles among the arguments are redirected like the target; other values stay as copied.
      if (auto* reference = std::get_if<Handle<Entity>>(&argument)) *reference = copies(*reference);
    }
  }
}

}  // namespace lodestone
