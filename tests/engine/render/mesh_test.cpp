/*
 * Checks built-in meshes by summing over their triangles, then the decoding of meshes and textures
 * from sound and damaged bytes. Triangle() wraps any vertex count and buffer URI in a small glTF
 * document, so it serves both the sound case and the damaged ones. A damaged file has to load as
 * null and leave exactly one error.
 */
#include "engine/render/mesh.h"

#include <gmock/gmock.h>

#include "engine/render/texture.h"
#include "support/engine_test.h"

namespace lodestone {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(Mesh, PrimitivesAreClosedAndFaceOutwards) {
  const struct {
    const char* name;
    float volume;
  } kCases[] = {{"cube", 1},         {"bevelled_cube", 0.98f}, {"sphere", 0.52f},
                {"cylinder", 0.79f}, {"cone", 0.26f},          {"capsule", 1.31f},
                {"wedge", 0.5f},     {"torus", 0.02f},         {"crystal", 0.33f},
                {"rock", 0.53f}};
  for (const auto& [name, expectedVolume] : kCases) {
    SCOPED_TRACE(name);
    const std::unique_ptr<Mesh> mesh = Mesh::Builtin(name);
    float volume = 0;
    Vec3 openArea;
    for (size_t i = 0; i < mesh->indices.size(); i += 3) {
      const auto corner = [&](size_t n) { return mesh->vertices.at(mesh->indices[i + n]); };
      const Vec3 a = corner(0).position;
      const Vec3 facing = Cross(corner(1).position - a, corner(2).position - a);
      // The winding must agree with the stored normal; 0.8 allows about 37 degrees between a flat
      // facet and a smooth normal.
      EXPECT_GT(Dot(Normalized(facing), corner(0).normal), 0.8f);
      // Signed volume of the tetrahedron from the origin to this triangle. Facets that face the
      // origin subtract, so the sum is the enclosed volume wherever the origin lies.
      volume += Dot(a, facing) / 6;
      // Area vectors cancel out over a closed surface; a missing triangle would leave its own
      // behind.
      openArea += facing;
    }
    EXPECT_NEAR(volume, expectedVolume, expectedVolume * 0.08f);
    EXPECT_LT(Length(openArea), 1e-4f);
  }
}

/// The triangle (0, 0, 1), (1, 0, 1), (0, 1, 1), which faces +z.
std::string Triangle(int vertexCount, const std::string& uri) {
  // The buffer is declared as 36 bytes, three positions of 12, whatever the count says: a count of
  // 6 would need 72.
  return R"({"asset": {"version": "2.0"}, "buffers": [{"byteLength": 36, "uri": ")" + uri + R"("}],
    "bufferViews": [{"buffer": 0, "byteLength": 36}],
    "meshes": [{"primitives": [{"attributes": {"POSITION": 0}}]}],
    "accessors": [{"bufferView": 0, "componentType": 5126, "type": "VEC3", "count": )" +
         std::to_string(vertexCount) + "}]}";
}
const std::string kCorners =
    "data:application/octet-stream;base64,AAAAAAAAAAAAAIA/AACAPwAAAAAAAIA/AAAAAAAAgD8AAIA/";

TEST(Mesh, GltfIsMirroredIntoLeftHandedSpace) {
  const std::unique_ptr<Mesh> mesh = Mesh::Decode(Triangle(3, kCorners));
  EXPECT_EQ(mesh->bounds().min, Vec3(0, 0, -1));
  EXPECT_EQ(mesh->bounds().max, Vec3(1, 1, -1));
  // The file has no normals, so this one comes from the winding. Negating z alone would leave the
  // corners' cross product at +z; their order has to be reversed too.
  EXPECT_EQ(mesh->vertices[0].normal, -kForward);
}

TEST(Texture, SurvivesAPngRoundTripAndWrapsItsCoordinates) {
  Texture texture(3, 2);
  // x wraps from -1 to 2 and y from 2 to 0, which is index 0 * 3 + 2 = 2. 0.5 * 255 = 127.5 is
  // stored as 128.
  texture.SetPixel(-1, 2, {1, 0.5f, 0, 1});
  EXPECT_EQ(texture.pixels()[2], (Pixel{255, 128, 0, 255}));
  const std::unique_ptr<Texture> decoded = Texture::Decode(texture.EncodePng());
  EXPECT_EQ(decoded->width(), 3);
  EXPECT_TRUE(std::ranges::equal(decoded->pixels(), texture.pixels()));
}

using DamagedArt = EngineTest;

TEST_F(DamagedArt, IsAnErrorThatNamesTheFile) {
  const std::pair<std::string, std::string> kMeshes[] = {
      {"meshes/text.gltf", "not a mesh"},
      {"meshes/binary.glb", "glTF...."},
      {"meshes/short.gltf", Triangle(6, kCorners)},
      {"meshes/ragged.gltf", Triangle(2, kCorners)},
      {"meshes/outside.gltf", Triangle(3, "/dev/zero")}};
  for (const auto& [path, bytes] : kMeshes) {
    AddFile(path, bytes);
    EXPECT_FALSE(LoadAsset<Mesh>(path));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(path)));
  }
  AddFile("textures/cut.png", Texture::Builtin("noise")->EncodePng().substr(0, 100));
  EXPECT_FALSE(LoadAsset<Texture>("textures/cut.png"));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("textures/cut.png")));
}

}  // namespace
}  // namespace lodestone
