/*
 * Reads clips from content and samples their tracks. Reading rejects empty tracks and key times
 * that do not rise, and Track::Sample relies on both. A clip's length grows to cover its last key
 * or event, unless the content gives one.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>

namespace lodestone {
namespace {

using Ease = AnimationClip::Ease;

// Turns the share of the time between two keys into the share of the change in value. At t = 0.25,
// kSmooth gives 0.15625, kIn 0.0625 and kOut 0.4375; kStep stays on the earlier key until the next
// one is reached.
float Eased(Ease ease, float t) {
  switch (ease) {
    case Ease::kSmooth:
      return t * t * (3 - 2 * t);
    case Ease::kIn:
      return t * t;
    case Ease::kOut:
      return t * (2 - t);
    case Ease::kStep:
      return 0;
    default:
      return t;
  }
}

void ReadEases(const Node& node, Reader& reader, std::vector<AnimationClip::Key>& keys) {
  // Three keys have two gaps and so take a list of two eases. A single ease that is not a list
  // applies to all the gaps.
  if (node.isList() && node.children.size() + 1 != keys.size()) {
    node.Fail("expected one ease for each gap between keys");
  }
  for (size_t i = 0; i + 1 < keys.size(); ++i) {
    ReadField(node.isList() ? node.children[i] : node, reader, keys[i].ease);
  }
}

AnimationClip::Track ReadTrack(const std::string& path, const Node& node, Reader& reader) {
  AnimationClip::Track track{path, Channel::Parse(node.key, node), {}, node.Where()};
  for (const Node& entry : node.AsMap()) {
    if (entry.key == "ease") continue;
    const float time = entry.KeyNode().AsFloat();
    // Equal times are refused too, so the gap that Sample divides by is not zero. The first key
    // may come later than 0.
    if (time < 0 || (!track.keys.empty() && time <= track.keys.back().time)) {
      entry.Fail("the times of keys must rise from 0");
    }
    track.keys.push_back({time, track.channel.ParseValue(entry, reader)});
  }
  if (track.keys.empty()) node.Fail("a track needs a key");
  // Read after the loop, because the number of eases is checked against the finished list of keys.
  if (const Node* ease = node.Find("ease")) ReadEases(*ease, reader, track.keys);
  return track;
}

AnimationClip::Event ReadEvent(const Node& node, Reader& reader) {
  node.AllowOnly("an event", {"time", "call", "with", "path"});
  const Node* path = node.Find("path");
  const Node* with = node.Find("with");
  AnimationClip::Event event{node.Require("time").AsFloat(), path ? path->AsString() : ".",
                             node.Require("call").AsString(),
                             with ? ParseLiteral(*with, reader) : Value(), node.Where()};
  // What plays the clip is not known here, so some kind of component must take the call.
  const std::span arguments(&event.argument, with ? 1 : 0);
  // Without "with" the span is empty, so the method has to accept a call with no arguments.
  const auto answers = [&](const TypeInfo* type) {
    return type->isComponent && type->FindMethod(event.method, arguments);
  };
  if (std::ranges::none_of(TypeInfo::All(), answers)) {
    node.Fail(fmt::format("no component has a method \"{}\" that takes {}", event.method,
                          ArgumentKinds(arguments)));
  }
  return event;
}

}  // namespace

LODESTONE_REGISTER(AnimationClip);
void AnimationClip::Describe(Type<AnimationClip>& type) {
  type.Folder("animations");
  type.Enum<WrapMode>(
      {{"once", WrapMode::kOnce}, {"loop", WrapMode::kLoop}, {"hold", WrapMode::kHold}});
  type.Enum<Ease>({{"linear", Ease::kLinear},
                   {"smooth", Ease::kSmooth},
                   {"in", Ease::kIn},
                   {"out", Ease::kOut},
                   {"step", Ease::kStep}});
}

void AnimationClip::Read(const Node& node, Reader& reader) {
  node.AllowOnly("a clip", {"name", "wrap", "length", "tracks", "events"});
  if (const Node* name = node.Find("name")) SetName(name->AsString());
  if (const Node* wrap = node.Find("wrap")) ReadField(*wrap, reader, wrapMode_);
  if (const Node* objects = node.Find("tracks")) {
    for (const Node& object : objects->AsMap()) {
      for (const Node& track : object.AsMap()) {
        tracks_.push_back(ReadTrack(object.key, track, reader));
        length_ = std::max(length_, tracks_.back().keys.back().time);
      }
    }
  }
  if (const Node* events = node.Find("events")) {
    for (const Node& event : events->AsList()) {
      events_.push_back(ReadEvent(event, reader));
      length_ = std::max(length_, events_.back().time);
    }
    // Stable, so events at the same time keep the order in which they were written.
    std::ranges::stable_sort(events_, {}, &Event::time);
  }
  if (const Node* length = node.Find("length")) {
    // Replaces the computed length, and may be shorter or longer: with the last key at 2 and a
    // length of 3, the last value holds for the final second.
    length_ = length->AsFloat();
    if (length_ < 0) length->Fail("a length cannot be negative");
  }
}

Value AnimationClip::Track::Sample(float time) const {
  // Finds the first key later than `time`. With keys at 0, 1 and 3, time 2 falls between the last
  // two with a share of 0.5, and time 1 gives the middle key's own value. Before the first key or
  // after the last, the nearest key's value holds.
  const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
  if (next == keys.begin()) return next->value;
  const Key& last = *(next - 1);
  if (next == keys.end()) return last.value;
  return Mix(last.value, next->value, Eased(last.ease, InverseLerp(last.time, next->time, time)));
}

}  // namespace lodestone
