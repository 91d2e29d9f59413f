/*
 * Resolves a textual name such as `position.y` into a channel, then reads, writes and blends
 * whatever it names. Parsing looks up the type, field or method once. `Bind` then picks the object
 * or one of its components, and `Get` and `Set` cast that target by the channel's kind without
 * checking it, so they must be given what `Bind` returned for the same channel. Method overloads
 * are looked up again for each value, by name and number of parameters. `ParseLiteral` reads
 * values where no channel says which kind is expected.
 */
#include "engine/animation/channel.h"

#include <charconv>

namespace lodestone {
namespace {

// The number must use up the whole text: `3` spells an int, while `1.5` stops at the dot and does
// not. Empty text and numbers out of range of `T` fail too.
template <class T>
bool Spells(const std::string& text) {
  T number{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  return error == std::errc() && stop == end;
}

/// Every rotation has two sets of Euler angles. The one with less roll is the one that carries on
/// smoothly when the pitch passes straight up or down.
Vec3 WithLeastRoll(Vec3 angles) {
  // A pitch of 85 with yaw and roll of 180 becomes 95, 360, 360: the same rotation, with no roll
  // left.
  if (std::abs(DeltaAngle(0, angles.z)) <= 90) return angles;
  return {180 - angles.x, angles.y + 180, angles.z + 180};
}

}  // namespace

Channel Channel::Parse(std::string_view text, const Node& where) {
  // Only the first dot splits. Without one, `head` is the whole text and `member` is empty;
  // `position.` also has an empty member, but its dot makes it fail as an unknown axis.
  const size_t dot = text.find('.');
  const std::string_view head = text.substr(0, dot);
  const std::string_view member = dot == text.npos ? "" : text.substr(dot + 1);
  Channel channel;

  if (text == "active") {
    channel.kind_ = Kind::kActive;
    return channel;
  }
  for (const auto& [name, kind] : {std::pair{"position", Kind::kPosition},
                                   {"rotation", Kind::kRotation},
                                   {"scale", Kind::kScale}}) {
    if (head != name) continue;
    channel.kind_ = kind;
    if (member == "x" || member == "y" || member == "z") {
      // The letters follow one another, so x, y and z give the indices 0, 1 and 2.
      channel.axis_ = member[0] - 'x';
    } else if (dot != text.npos) {
      where.Fail(fmt::format("{} has no axis \"{}\"", head, member));
    }
    return channel;
  }

  channel.type_ = TypeInfo::Find(head);
  if (!channel.type_ || !channel.type_->isComponent) {
    where.Fail(fmt::format("there is no component \"{}\"", head));
  }
  // In `Play(run)` the bracket is at 4 of 9 characters, so the argument is the 9 - 4 - 2 = 3
  // characters after it. Empty brackets leave the argument empty, which means a method that takes
  // the value alone.
  if (const size_t open = member.find('('); open != member.npos && member.ends_with(')')) {
    const std::string_view name = member.substr(0, open);
    channel.kind_ = Kind::kMethod;
    channel.argument_ = member.substr(open + 1, member.size() - open - 2);
    const size_t arity = channel.argument_.empty() ? 1 : 2;
    // `Methods` reads `type_` and `argument_`, so both must be set by now.
    const std::vector<const MethodInfo*> methods = channel.Methods(name);
    if (methods.empty()) {
      where.Fail(fmt::format("{} has no method \"{}\" of {} parameters{}", head, name, arity,
                             arity == 2 ? " that takes a name first" : ""));
    }
    // The first match stands for its whole group of overloads; later only its name and arity are
    // used to choose again.
    channel.method_ = methods.front();
  } else {
    channel.kind_ = Kind::kField;
    channel.field_ = channel.type_->FindField(member);
    if (!channel.field_) where.Fail(fmt::format("{} has no field \"{}\"", head, member));
  }
  return channel;
}

Value Channel::ParseValue(const Node& node, Reader& reader) const {
  switch (kind_) {
    case Kind::kActive:
      return node.AsBool();
    case Kind::kField:
      return field_->Parse(node, reader);
    case Kind::kMethod:
      return ParseForMethod(node, reader);
    default:
      return axis_ == kAllAxes ? detail::ParseValue<Vec3>(node, reader) : node.AsFloat();
  }
}

std::vector<const MethodInfo*> Channel::Methods(std::string_view name) const {
  const size_t arity = argument_.empty() ? 1 : 2;
  std::vector<const MethodInfo*> methods = type_->Overloads(name, arity);
  // With two parameters, the first has to accept the text in the brackets; overloads that cannot
  // take it drop out.
  if (arity == 2) {
    std::erase_if(methods,
                  [&](const MethodInfo* method) { return method->Suits(0, argument_) < 0; });
  }
  return methods;
}

Value Channel::ParseForMethod(const Node& node, Reader& reader) const {
  Value value;
  ReadForOverload(Methods(method_->name), 1, [&](const MethodInfo& method, size_t) {
    // The value is the last parameter: index 0 of one, or 1 of two.
    value = method.ParseArgument(method.arity - 1, node, reader);
  });
  return value;
}

Entity* Channel::Bind(Object& object) const {
  // Without a component type the channel drives the object itself.
  if (!type_) return &object;
  for (Component* component : object.components()) {
    // Types are compared by address, and the first match in the object's order of components wins.
    if (&component->type() == type_) return component;
  }
  return nullptr;
}

Value Channel::Get(Entity& target) const {
  switch (kind_) {
    case Kind::kActive:
      return static_cast<Object&>(target).activeSelf();
    case Kind::kField:
      return field_->Get(InstanceOf(target));
    case Kind::kMethod:
      return {};
    default:
      const Vec3 vector = GetVector(static_cast<Object&>(target));
      return axis_ == kAllAxes ? Value(vector) : Value(vector[axis_]);
  }
}

bool Channel::Set(Entity& target, const Value& value) const {
  switch (kind_) {
    case Kind::kActive:
      // A value that does not convert to a bool is passed over, and the result is still true; only
      // methods report a mismatch.
      if (const auto on = FromValue<bool>(value)) static_cast<Object&>(target).SetActive(*on);
      break;
    case Kind::kField:
      field_->Set(InstanceOf(target), value);
      break;
    case Kind::kMethod: {
      const Value arguments[] = {argument_, value};
      // With one parameter just the value is passed, with two the name and then the value.
      const std::span given = std::span(arguments).last(method_->arity);
      // Of methods that share the name, the one that the value's type suits.
      const MethodInfo* method = type_->FindMethod(method_->name, given);
      if (!method || method->arity != method_->arity) return false;
      method->Call(InstanceOf(target), given);
      break;
    }
    default:
      SetVector(static_cast<Object&>(target), value);
  }
  return true;
}

Value Channel::Blend(const Value& from, const Value& to, float weight) const {
  if (kind_ == Kind::kRotation && from.index() == to.index()) {
    if (const auto* start = std::get_if<Vec3>(&from)) {
      // Whole rotations go through quaternions, since mixing three angles separately would wander
      // off the direct path.
      return EulerAngles(Slerp(Euler(*start), Euler(std::get<Vec3>(to)), weight));
    }
    if (const auto* start = std::get_if<float>(&from)) {
      // From 350 to 10 at half weight this gives 350 + 20 * 0.5 = 360, where a plain mix would
      // swing back through 180.
      return *start + DeltaAngle(*start, std::get<float>(to)) * Clamp01(weight);
    }
  }
  return Mix(from, to, weight);
}

Vec3 Channel::GetVector(const Object& object) const {
  if (kind_ == Kind::kPosition) return object.localPosition();
  if (kind_ == Kind::kScale) return object.localScale();
  // Pitch alone needs the set with less roll, so that it can run on past 90 instead of folding
  // back. `SetVector` starts from this same set, which keeps the other two angles consistent with
  // the new pitch.
  return axis_ == 0 ? WithLeastRoll(object.localEulerAngles()) : object.localEulerAngles();
}

void Channel::SetVector(Object& object, const Value& value) const {
  Vec3 vector;
  if (const auto* whole = std::get_if<Vec3>(&value); whole && axis_ == kAllAxes) {
    vector = *whole;
  } else if (const auto number = FromValue<float>(value); number && axis_ != kAllAxes) {
    // One axis is written by reading all three and replacing one. A number given to a channel of
    // all axes changes nothing.
    vector = GetVector(object);
    vector[axis_] = *number;
  } else {
    return;
  }
  // A pose that is held must not keep waking physics and drawing.
  if (kind_ == Kind::kPosition) {
    if (vector != object.localPosition()) object.SetLocalPosition(vector);
  } else if (kind_ == Kind::kScale) {
    if (vector != object.localScale()) object.SetLocalScale(vector);
  } else if (const Quat rotation = Normalized(Euler(vector)); rotation != object.localRotation()) {
    object.SetLocalRotation(rotation);
  }
}

Value Mix(const Value& from, const Value& to, float weight) {
  // Values of different kinds switch to `to` at once, whatever the weight. Past this line both
  // hold the same type, so the `std::get` calls below cannot throw.
  if (weight >= 1 || from.index() != to.index()) return to;
  return std::visit(
      [&]<class T>(const T& start) -> Value {
        if constexpr (std::same_as<T, Quat>) {
          return Slerp(start, std::get<T>(to), weight);
        } else if constexpr (detail::OneOf<T, float, Vec2, Vec3, Vec4, Color>) {
          return Lerp(start, std::get<T>(to), weight);
        } else {
          // Not interpolated: a bool going from false to true is still false at 0.99.
          return start;
        }
      },
      from);
}

Value ParseLiteral(const Node& node, Reader& reader) {
  if (node.isNull()) return {};
  if (node.isMap()) {
    node.AllowOnly("a value", {"object", "rotation"});
    if (const Node* angles = node.Find("rotation"))
      return detail::ParseValue<Quat>(*angles, reader);
    return detail::ParseValue<Handle<Entity>>(node.Require("object"), reader);
  }
  if (node.isList()) {
    if (node.children.size() == 2) return detail::ParseValue<Vec2>(node, reader);
    if (node.children.size() == 4) return detail::ParseValue<Vec4>(node, reader);
    // Every other count goes to the three-part reader. A bare list of four is a `Vec4`; a rotation
    // needs the map form.
    return detail::ParseValue<Vec3>(node, reader);
  }
  if (node.text.starts_with('#')) return detail::ParseValue<Color>(node, reader);
  // Quotes keep `"3"` a text. Int is tried before float, so `3` is an int, and a whole number too
  // large for an int is read as a float.
  if (!node.quoted) {
    if (node.text == "true" || node.text == "false") return node.AsBool();
    if (Spells<int>(node.text)) return node.AsInt();
    if (Spells<float>(node.text)) return node.AsFloat();
  }
  return node.text;
}

}  // namespace lodestone
