// The layout of a checkpoint file. Any change here needs a new `Archive::kCURR_VERSION`.

#include "game/framework/saves/archive.h"
#include "game/framework/saves/nrbf.h"

namespace lodestone {
namespace {

// The name is part of the preamble, which the reader compares byte for byte, so files written
// under another name do not decode.
constexpr std::string_view kLibrary = "Lodestone";

}  // namespace

// Member names and their order are both part of the format. The writer puts names and types into
// the first record of a class and the values in the same order, and the reader requires an exact
// match. Renaming, adding or swapping a member therefore makes older files fail to decode before
// any version is compared.
template <>
struct nrbf::Schema<SerializableVector3> {
  static constexpr std::string_view kName = "SerializableVector3";
  static void Members(auto& self, auto&& member) {
    member("X", self.X);
    member("Y", self.Y);
    member("Z", self.Z);
  }
};

template <>
struct nrbf::Schema<SerializableQuat> {
  static constexpr std::string_view kName = "SerializableQuat";
  static void Members(auto& self, auto&& member) {
    member("X", self.X);
    member("Y", self.Y);
    member("Z", self.Z);
    member("W", self.W);
  }
};

// The three members are written whatever the parameter's kind, so an entry takes 4 + 1 + 4 = 9
// bytes of values.
template <>
struct nrbf::Schema<AnimatorStateValue> {
  static constexpr std::string_view kName = "AnimatorStateValue";
  static void Members(auto& self, auto&& member) {
    member("ival", self.ival);
    member("bval", self.bval);
    member("fval", self.fval);
  }
};

template <>
struct nrbf::Schema<ComponentCheckPointData> {
  static constexpr std::string_view kName = "ComponentCheckPointData";
  static void Members(auto& self, auto&& member) {
    member("uid", self.uid);
    member("floatData", self.floatData);
    member("intData", self.intData);
    member("boolData", self.boolData);
  }
};

template <>
struct nrbf::Schema<GameObjectData> {
  static constexpr std::string_view kName = "GameObjectData";
  static void Members(auto& self, auto&& member) {
    member("name", self.name);
    member("uid", self.uid);
    member("ParentName", self.ParentName);
    member("localPosition", self.localPosition);
    member("localRotation", self.localRotation);
    member("scale", self.scale);
    member("parentPos", self.parentPos);
    member("parentRot", self.parentRot);
    member("parented", self.parented);
    member("componentsEnabled", self.componentsEnabled);
    member("animationTime", self.animationTime);
    member("animationName", self.animationName);
    member("pathDistance", self.pathDistance);
    member("animStateHash", self.animStateHash);
    // An object without animator parameters has no vector here, which is written as a null record
    // instead of a reference.
    member("animatorStateParams", self.animatorStateParams);
    member("componentData", self.componentData);
  }
};

template <>
struct nrbf::Schema<Archive> {
  static constexpr std::string_view kName = "Archive";
  static void Members(auto& self, auto&& member) {
    member("IsStoring", self.IsStoring);
    member("version", self.version);
    member("Name", self.Name);
    member("gameObjectData", self.gameObjectData);
  }
};

std::string EncodeArchive(const Archive& archive) {
  return nrbf::Writer::Encode(archive, kLibrary);
}

// The version is decoded but not compared, so the caller still has to ask `IsUpToDate`.
std::optional<Archive> DecodeArchive(std::string_view bytes) {
  return nrbf::Reader::Decode<Archive>(bytes, kLibrary);
}

}  // namespace lodestone
