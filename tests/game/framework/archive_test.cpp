/*
 * The first tests encode a sample archive, decode it again and damage its bytes in many ways,
 * while a separate walker reads the same stream by the general grammar, so that an error shared by
 * encoder and decoder still shows. The later tests capture live objects as records, change the
 * scene and check what a restore brings back and what it leaves alone. Saves already on disk
 * depend on the member names, their order and the hash values expected here.
 */
#include "game/framework/saves/archive.h"

#include <gmock/gmock.h>

#include <cstring>
#include <set>

#include "engine/physics/collider.h"
#include "game/framework/string_hash.h"
#include "support/engine_test.h"

namespace lodestone {
namespace {

Archive SampleArchive() {
  Archive archive(std::string(200, 'n'), true);  // Its length takes two bytes.
  GameObjectData& door = archive.gameObjectData.emplace_back();
  // The umlaut takes two bytes in UTF-8, so the stored length must count bytes, not characters.
  door.name = "Tür";
  door.uid = -7;
  door.ParentName = "Hall";
  door.localPosition.Set({1, 2, 3});
  door.parented = true;
  door.componentsEnabled = {true, false, true};
  door.pathDistance = 4.5f;
  door.animatorStateParams = {{3, false, 0}, {0, true, 0.25f}};
  ComponentCheckPointData& slots = door.AddComponent("Gate");
  slots.floatData[11] = -1;
  slots.intData[11] = INT32_MIN;
  slots.boolData[5] = true;
  // A second record with nothing but a name covers empty lists and strings, and makes the encoder
  // write a class it has already described.
  archive.gameObjectData.emplace_back().name = "Bare";
  return archive;
}

/// Walks any MS-NRBF stream by the format's grammar alone, knowing nothing of archives.
class GrammarWalker {
 public:
  explicit GrammarWalker(std::string_view bytes) : rest_(bytes) {
    // Record 11 ends the stream. Nothing may follow it, and references are compared with
    // definitions only now because a record may be referred to before it appears.
    while (Record() != 11) {
    }
    EXPECT_TRUE(rest_.empty());
    EXPECT_TRUE(std::ranges::includes(defined_, referenced_));
  }

  /// The member names of each class, joined by spaces.
  std::map<std::string, std::string> classes;

 private:
  std::string_view Bytes(size_t count) {
    const std::string_view taken = rest_.substr(0, count);
    // Throws if fewer than count bytes are left, so a walk cannot run past the end unnoticed.
    rest_ = rest_.substr(count);
    return taken;
  }
  int Byte() { return static_cast<uint8_t>(Bytes(1).at(0)); }
  int Int() {
    int value = 0;
    std::memcpy(&value, Bytes(4).data(), 4);
    return value;
  }
  std::string Text() {
    size_t length = 0;
    // Each byte carries seven bits, lowest first, and its top bit says that another follows. 200
    // is stored as 0xC8 0x01: 72 + (1 << 7) = 200. The starting value of 128 only lets the loop
    // begin.
    for (int shift = 0, byte = 128; byte >= 128; shift += 7)
      length |= ((byte = Byte()) & 127) << shift;
    return std::string(Bytes(length));
  }
  int NewId() {
    const int id = Int();
    // Ids must be unique in the whole stream.
    EXPECT_TRUE(defined_.insert(id).second);
    return id;
  }
  // A type code outside these three throws from at(), so a new kind of field needs an entry here.
  size_t PrimitiveSize() { return std::map<int, size_t>{{1, 1}, {8, 4}, {11, 4}}.at(Byte()); }
  /// The size of a primitive; 0 for a value that is a record.
  size_t TypeDetails(int kind) {
    if (kind == 0) return PrimitiveSize();
    // An array member names its element type here, which must be read to stay in step, but the
    // array itself comes as a record of its own.
    if (kind == 7) PrimitiveSize();
    if (kind == 4) Text();
    // The library id is read only for kind 4, and after the class name, since && and || evaluate
    // from left to right.
    EXPECT_TRUE(kind != 4 || Int() == library_);
    return 0;
  }
  void Values(const std::vector<size_t>& sizes) {
    for (const size_t size : sizes) size ? void(Bytes(size)) : void(Record());
  }
  void ClassWithMetadata() {
    // Values may meet further classes and add to both maps while these references are in use. That
    // works because inserting into a std::map leaves references to its other elements valid.
    std::vector<size_t>& layout = layouts_[NewId()];
    std::string& members = classes[Text()];
    const int count = Int();
    for (int i = 0; i < count; ++i) members += (i ? " " : "") + Text();
    // The stream holds all names, then all kinds, then the details of each kind. The view of the
    // kinds stays valid while TypeDetails reads on, because it points into the original bytes.
    for (const char kind : Bytes(count)) layout.push_back(TypeDetails(kind));
    EXPECT_EQ(Int(), library_);
    Values(layout);
  }
  int Record() {
    const int record = Byte();
    if (record == 0) {
      referenced_.insert(Int());
      Int();
      EXPECT_TRUE(Int() == 1 && Int() == 0) << "format version";
    } else if (record == 12) {
      library_ = Int();
      Text();
    } else if (record == 5) {
      ClassWithMetadata();
    } else if (record == 1) {
      NewId();
      // A later object of a known class gives only the id of an earlier one, whose layout tells
      // how to read its values.
      Values(layouts_.at(Int()));
    } else if (record == 6) {
      NewId();
      Text();
    } else if (record == 7) {
      NewId();
      EXPECT_TRUE(Byte() == 0 && Int() == 1) << "one dimension";
      const size_t length = Int();
      // The element type is stored once for the whole array, so TypeDetails runs once and its
      // result is repeated for each element.
      Values(std::vector<size_t>(length, TypeDetails(Byte())));
    } else if (record == 15) {
      NewId();
      const size_t length = Int();
      Bytes(length * PrimitiveSize());
    } else if (record == 9) {
      referenced_.insert(Int());
    } else if (record != 10 && record != 11) {
      throw std::runtime_error("unknown record");
    }
    return record;
  }

  std::string_view rest_;
  int library_ = 0;
  std::map<int, std::vector<size_t>> layouts_;
  std::set<int> defined_, referenced_;
};

TEST(ArchiveFormat, RoundTripsAndFollowsTheGrammar) {
  const std::string bytes = EncodeArchive(SampleArchive());
  EXPECT_EQ(DecodeArchive(bytes), SampleArchive());
  EXPECT_EQ(DecodeArchive(EncodeArchive({})), Archive());

  const std::map<std::string, std::string> expected = {
      {"Archive", "IsStoring version Name gameObjectData"},
      {"GameObjectData",
       "name uid ParentName localPosition localRotation scale parentPos parentRot parented "
       "componentsEnabled animationTime animationName pathDistance animStateHash "
       "animatorStateParams componentData"},
      {"SerializableVector3", "X Y Z"},
      {"SerializableQuat", "X Y Z W"},
      {"AnimatorStateValue", "ival bval fval"},
      {"ComponentCheckPointData", "uid floatData intData boolData"}};
  // Names are appended to the class's entry, so a class described twice would show doubled names
  // and fail too.
  EXPECT_EQ(GrammarWalker(bytes).classes, expected);
}

TEST(ArchiveFormat, RefusesDamage) {
  const std::string bytes = EncodeArchive(SampleArchive());
  for (size_t length = 0; length < bytes.size(); ++length) {
    // Every proper prefix must be refused, as must a single extra byte at the end.
    ASSERT_FALSE(DecodeArchive(bytes.substr(0, length))) << "cut at " << length;
  }
  EXPECT_FALSE(DecodeArchive(bytes + '\0'));

  std::string otherType = bytes;
  // The replacement has the same length, so the stream stays well formed and only the type is
  // wrong.
  otherType.replace(otherType.find("Archive"), 7, "Process");
  EXPECT_FALSE(DecodeArchive(otherType));

  for (const float number : {kInfinity, std::nanf("")}) {
    Archive archive = SampleArchive();
    archive.gameObjectData[0].componentData[0].floatData[3] = number;
    EXPECT_FALSE(DecodeArchive(EncodeArchive(archive)));
  }

  // Every length, count and reference in turn becomes huge, negative, zero or the root's id. What
  // is still accepted differs only in a value, so it is written back at the same size.
  for (const int32_t forged : {INT32_MAX, -1, 0, 1}) {
    // Moves on by one byte, not four, because strings of any length leave the numbers unaligned.
    for (size_t at = 0; at + sizeof forged <= bytes.size(); ++at) {
      std::string damaged = bytes;
      std::memcpy(&damaged[at], &forged, sizeof forged);
      const std::optional<Archive> decoded = DecodeArchive(damaged);
      ASSERT_TRUE(!decoded || EncodeArchive(*decoded).size() == bytes.size()) << "at " << at;
    }
  }
}

using ObjectCapture = EngineTest;

TEST_F(ObjectCapture, HashesAreThoseOfExistingSaves) {
  // 97 * 31 * 31 + 98 * 31 + 99 = 96354. The next two lines show that the hash runs over UTF-16
  // units: é is one unit, the emoji a surrogate pair.
  EXPECT_EQ(StringHash("abc"), 96354);
  EXPECT_EQ(StringHash("é"), 0xE9);
  EXPECT_EQ(StringHash("\U0001F600"), 0xD83D * 31 + 0xDE00);
  LoadScene("objects: [{name: abc}, {name: xy, children: [{name: abc}]}]");
  EXPECT_EQ(GameObjectData::CalcHashCode(*Scenes::Get().Find("Test")->roots()[0]), 1797155856);
  // The same name gives another hash under a parent, so the place in the hierarchy counts.
  EXPECT_EQ(GameObjectData::CalcHashCode(Find("xy/abc")), 1811894292);
}

TEST_F(ObjectCapture, AnObjectWhoseComponentsChangedGetsBackItsPoseOnly) {
  LoadScene(R"(
    objects:
      - name: Door
        position: [1, 2, 3]
        components:
          - Timer
          - Animation: {clip: {length: 5}, playAutomatically: true}
          - GvrAudioSource: {playOnAwake: false}
          - MeshRenderer: {enabled: false}
          - BoxCollider
  )");
  Object& door = Find("Door");
  const GameObjectData saved(door);
  EXPECT_THAT(saved.componentsEnabled,
              testing::ElementsAre(true, true, false, true, true, true, true));

  // One more component than the record has entries for, so its flags can no longer be matched. The
  // door therefore stays inactive although it was saved active.
  door.AddComponent<SphereCollider>();
  door.SetPosition(kZero);
  door.SetActive(false);
  saved.Restore(door);
  EXPECT_EQ(door.position(), Vec3(1, 2, 3));
  EXPECT_FALSE(door.activeSelf());
}

TEST_F(ObjectCapture, ReturnsToTheSavedWorldPoseWhenTheParentCameOrWent) {
  LoadScene(R"(
    objects:
      - {name: Boat, position: [10, 0, 0], rotation: [0, 90, 0], children: [{name: Cargo, position: [0, 0, 2]}]}
      - {name: Crate, position: [5, 5, 5]}
  )");
  Object& cargo = Find("Cargo");
  Object& crate = Find("Crate");
  const GameObjectData aboard(cargo), ashore(crate);
  // The crate must take the boat as its parent before the cargo leaves it, or cargo.parent() would
  // already be null.
  crate.SetParent(cargo.parent(), Keep::kLocalPose);
  cargo.SetParent(nullptr, Keep::kLocalPose);

  aboard.Restore(cargo);
  ashore.Restore(crate);
  // The boat is turned by 90 degrees, so the cargo's local offset of 2 along z lies along x in the
  // world: 10 + 2 = 12.
  EXPECT_LT(Distance(cargo.position(), {12, 0, 0}), 1e-4f);
  EXPECT_LT(Distance(cargo.forward(), kRight), 1e-4f);
  EXPECT_EQ(crate.parent(), nullptr);
  EXPECT_EQ(crate.position(), Vec3(5, 5, 5));
}

TEST_F(ObjectCapture, ARenamedChildIsLeftAloneWithAllBelowItAndNamesakesShareARecord) {
  LoadScene(R"(
    objects:
      - name: Top
        children:
          - {name: Twin, position: [1, 0, 0]}
          - {name: Twin, position: [2, 0, 0]}
          - {name: Old, children: [{name: Leaf}]}
  )");
  Object& top = Find("Top");
  Archive archive("Test", true);
  archive.SaveGameObject(top, true);
  Find("Leaf").SetLocalPosition(kOne);
  Find("Old").SetName("New");

  archive.LoadGameObject(top, *archive.GetCheckPointData(top), true);
  // Both twins have the same path and so one record, which holds the pose of the first.
  EXPECT_EQ(top.Child(1)->localPosition(), Vec3(1, 0, 0));
  // No record matches the new name, so the walk stops there and never reaches Leaf, although Leaf
  // was saved.
  EXPECT_EQ(Find("Leaf").localPosition(), kOne);
}

}  // namespace
}  // namespace lodestone
