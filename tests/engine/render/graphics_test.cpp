/*
 * Renders small scenes and checks single pixels, the share of a colour, draw calls or the errors
 * that come up. Load provides the main camera and Add puts primitives in front of it, after which
 * Screenshot returns a picture that can be read at a screen or world position. A picture keeps
 * what was drawn when it was taken, so a test can change the scene and compare the two.
 */
#include "engine/render/graphics.h"

#include <gmock/gmock.h>

#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "support/engine_test.h"
#include "support/scenery.h"
#include "support/screenshot.h"

namespace lodestone {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
const Vec2 kMiddle(0.5f);

class SightCounter final : public Component {
 public:
  std::vector<std::string> cameras;

 private:
  void OnWillRenderObject(Camera& camera) override { cameras.push_back(camera.object().name()); }
};

class GraphicsTest : public EngineTest {
 protected:
  /// Adds a camera at the origin that looks along z and does not see the layer UI.
  void Load(const std::string& objects) {
    LoadScene(R"(
objects:
- name: Eye
  tag: MainCamera
  components: [{Camera: {cullingMask: {except: [UI]}, farClipPlane: 200}}])" +
              objects);
  }

  static MeshRenderer& Add(const std::string& mesh, const std::string& material, Vec3 position,
                           Color color = Color::White(), Vec3 scale = kOne) {
    Object& object = Object::Create(mesh);
    object.SetPosition(position);
    object.SetLocalScale(scale);
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = LoadAsset<Mesh>(mesh);
    renderer.SetSharedMaterial(LoadAsset<Material>("materials/" + material + ".yaml"));
    // The colour is set on the renderer and not on the material, so objects of different colours
    // go on sharing the loaded one.
    renderer.color = color;
    return renderer;
  }
};

TEST_F(GraphicsTest, ObjectsHearOfEachCameraThatSeesThemWithoutADisplay) {
  AddFile("targets/small.yaml", "size: [8, 8]");
  Load(R"(
- {name: Lens, components: [{Camera: {targetTexture: targets/small.yaml}}]})");
  const struct {
    Vec3 position;
    int layer;
    // The lens comes first because a camera that draws into a texture is done before the one for
    // the screen. It has no culling mask of its own and sees the layer UI, which the eye leaves
    // out, and at z = 300 the box is beyond the eye's limit of 200.
    std::vector<std::string> cameras;
  } kCases[] = {{{0, 0, 5}, 0, {"Lens", "Eye"}},
                {{0, 0, 5}, LayerNamed("UI"), {"Lens"}},
                {{6, 0, 5}, 0, {"Eye"}},  // The lens is square, the screen is wide.
                {{0, 0, 300}, 0, {"Lens"}},
                {{0, 0, -5}, 0, {}}};
  MeshRenderer& box = Add("cube", "stone", kZero);
  auto& counter = box.object().AddComponent<SightCounter>();
  for (const auto& [position, layer, cameras] : kCases) {
    box.object().SetPosition(position);
    box.object().SetLayer(layer);
    Step();
    // Empties the list as it reads it, so that the next case starts from nothing.
    EXPECT_EQ(std::exchange(counter.cameras, {}), cameras);
    EXPECT_EQ(box.IsVisible(), !cameras.empty());
  }

  box.object().SetPosition({0, 0, 5});
  Screenshot();
  box.SetEnabled(false);
  Step();
  // The list was last emptied in the loop, so neither the screenshot nor the step with the
  // renderer switched off may have added a name.
  EXPECT_THAT(counter.cameras, IsEmpty());
}

TEST_F(GraphicsTest, ATrackedCameraFollowsTheHeadAndMapsPointsBothWays) {
  Load("");
  Camera& camera = *Camera::main();
  camera.headTracked = true;
  headset.input.headPosition = {1, 2, 3};
  headset.input.headRotation = Euler(0, 90, 0);
  Step();
  // The head at (1, 2, 3) looks along x, and its right is -z. The point is therefore 10 ahead, 2
  // up and 3 to the right, which makes 10 the depth on screen.
  const Vec3 point(11, 4, 0);  // Ahead, up and to the right.
  const Vec3 onScreen = camera.WorldToScreenPoint(point);
  EXPECT_GT(onScreen.x, 640);
  EXPECT_GT(onScreen.y, 360);
  EXPECT_NEAR(onScreen.z, 10, 1e-3f);
  EXPECT_LT(Angle(camera.ScreenPointToRay(onScreen).direction, point - Vec3(1, 2, 3)), 0.1f);

  Add("cube", "unlit", point, kRed);
  EXPECT_EQ(Screenshot().AtWorld(point), kRed);
}

TEST_F(GraphicsTest, AnOwnMaterialLeavesTheSharedOneAlone) {
  Load("");
  MeshRenderer& own = Add("quad", "unlit", {-1, 0, 3});
  MeshRenderer& shared = Add("quad", "unlit", {1, 0, 3});
  own.material()->SetColor(kRed);
  // Changes the loaded material after the other renderer has asked for one of its own, and the red
  // of that one has to survive.
  shared.sharedMaterial()->SetColor(kGreen);
  const Picture picture = Screenshot();
  EXPECT_EQ(picture.AtWorld({-1, 0, 3}), kRed);
  EXPECT_EQ(picture.AtWorld({1, 0, 3}), kGreen);
}

TEST_F(GraphicsTest, QueuesAndDistanceDecideWhatCoversWhat) {
  Load("");
  MeshRenderer& near = Add("quad", "transparent", {0, 0, 2}, kRed);
  MeshRenderer& far = Add("quad", "transparent", {0, 0, 3}, kGreen);
  EXPECT_EQ(Screenshot().At(kMiddle), kRed);
  // Within a queue the nearer quad is drawn later and covers the farther. A higher queue overrides
  // that order, so the farther quad now comes out on top.
  far.material()->SetRenderQueue(kTransparentQueue + 1);
  EXPECT_EQ(Screenshot().At(kMiddle), kGreen);
  near.SetEnabled(false);
  // Mirrored, which must not turn it inside out and show its far side instead.
  Add("cube", "unlit", {0, 0, 3}, kRed, {-1, 1, 1});
  EXPECT_EQ(Screenshot().At(kMiddle), kRed);
}

TEST_F(GraphicsTest, ChangedPixelsAndCameraTargetsShowOnMaterials) {
  AddFile("targets/lens.yaml", "size: [64, 64]");
  Load(R"(
- {name: Lens, rotation: [0, 180, 0], components: [{Camera: {targetTexture: targets/lens.yaml}}]}
- name: Screen
  position: [0, 0, 2]
  components:
    - MeshRenderer:
        mesh: quad
        material: {shader: shaders/unlit.yaml, properties: {_MainTex: targets/lens.yaml}})");
  Texture texture(1, 1, Pixel::From(kRed));
  Add("cube", "unlit", {-1, 1, -3}).material()->SetMainTexture(&texture);
  // Behind the eye and on its left is on the right for the lens.
  const Vec3 upperRight(0.25f, 0.25f, 2);
  EXPECT_EQ(Screenshot().AtWorld(upperRight), kRed);
  texture.Fill(kGreen);
  // The material was given the texture before this, so the change must arrive without setting it
  // again.
  texture.Upload();
  EXPECT_EQ(Screenshot().AtWorld(upperRight), kGreen);
}

TEST_F(GraphicsTest, StereoScaleAndSamplesShapeThePicture) {
  Load("");
  Add("crystal", "unlit", {0, 0, 0.5f}, kRed, Vec3(0.2f));
  RenderSettings& settings = Graphics::Get().settings;
  // The share of pixels that are neither pure red nor pure black, which are the softened edges.
  // The plain picture must have none.
  const auto blended = [](const Picture& picture) {
    return 1 - picture.Coverage(kRed, 0) - picture.Coverage(Color::Black(), 0);
  };
  const Picture plain = Screenshot();
  EXPECT_NEAR(blended(plain), 0, 1e-6f);
  for (const RenderSettings& softer : {RenderSettings{.renderScale = 0.5f}, {.samples = 8}}) {
    // Replaces all the settings, so each picture differs from the plain one in a single respect.
    settings = softer;
    const Picture picture = Screenshot();
    EXPECT_GT(blended(picture), 1e-4f);
    EXPECT_LT(picture.Difference(plain), 0.005f);
  }

  settings = {.stereo = true};
  const Picture pair = Screenshot("stereo");
  // Each eye sees what is near shifted towards the nose.
  for (const float x : {0.33f, 0.67f}) EXPECT_EQ(pair.At({x, 0.5f}), kRed);
  for (const float x : {0.18f, 0.5f, 0.82f}) EXPECT_EQ(pair.At({x, 0.5f}), Color::Black());
}

TEST_F(GraphicsTest, ATrailFollowsItsObjectAndRunsOut) {
  Load(R"(
- name: Comet
  position: [-2, 0, 4]
  components: [{TrailRenderer: {material: materials/unlit.yaml, time: 0.5, startColor: "#ff0000",
                                endColor: "#ff0000"}}])");
  for (int frame = 0; frame < 20; ++frame) {
    // The step comes before the move, so the trail gets a point at the start too. The comet goes
    // from x = -2 to 2 in a third of a second, so no part of the trail is older than its 0.5 s
    // yet.
    Step();
    Find("Comet").SetPosition(Find("Comet").position() + kRight * 0.2f);
  }
  EXPECT_EQ(Screenshot().AtWorld({0, 0, 4}), kRed);
  Run(0.6f);
  EXPECT_EQ(Screenshot().Coverage(kRed), 0);
}

TEST_F(GraphicsTest, TheLatestEnvironmentHoldsUntilAnotherIsChosenOrItGoes) {
  for (const std::string name : {"A", "B", "C"}) {
    LoadScene("objects: [{name: " + name + ", components: [Environment]}]", name);
  }
  EXPECT_EQ(Environment::current(), &Get<Environment>("C"));
  Environment::SetCurrent(&Get<Environment>("A"));
  EXPECT_EQ(Environment::current(), &Get<Environment>("A"));
  Scenes::Get().Unload("A");
  // With the chosen one gone, the latest of those that are left takes over, which is C and not B.
  EXPECT_EQ(Environment::current(), &Get<Environment>("C"));
}

TEST_F(GraphicsTest, HundredsOfLitPrimitivesTakeOneDrawCallForEachMaterial) {
  Load(std::string(kDaylight) + R"(
- {name: Lamp, position: [-5, -1, 7], components: [{Light: {color: "#00e0ff", range: 5}}]})");
  const char* kMeshes[] = {"cube",    "bevelled_cube", "sphere", "cylinder", "cone",
                           "capsule", "torus",         "wedge",  "crystal",  "rock"};
  const char* kMaterials[] = {"stone", "masonry", "rock", "stone_dark", "moss"};
  Add("cube", "masonry", {0, -2.5f, 0}, Color::White(), {300, 1, 300});
  for (int row = 0; row < 30; ++row) {
    for (int column = 0; column < 10; ++column) {
      const float size = 1 + 0.6f * row;
      // Column plus three times the row puts all ten meshes in each row, and each material is used
      // by whole rows, so a material has to draw every mesh. Half the size minus 2 stands each
      // object on the ground, whose top is at y = -2.
      Add(kMeshes[(column + 3 * row) % 10], kMaterials[row % 5],
          Vec3((column - 4.5f) * size * 1.6f, size / 2 - 2, 7 + row * (2 + size / 2)),
          Color::White(), Vec3(size));
    }
  }
  const Picture lit = Screenshot("primitives");
  // The five materials take one call each, and one more makes six. The ground shares masonry and
  // adds none.
  EXPECT_EQ(Graphics::Get().drawCalls(), 6);
  EXPECT_EQ(lit.Coverage(Color::Black()), 0);

  Find("Lamp").SetActive(false);
  const Vec3 underLamp(-5, -2, 6);
  // The lamp is mostly blue and about 1.4 away from this point on the ground, so its loss must
  // show in the blue channel.
  EXPECT_GT(lit.AtWorld(underLamp).b, Screenshot().AtWorld(underLamp).b + 0.1f);
}

TEST_F(GraphicsTest, EveryShaderCompilesAndOneThatDoesNotIsNamed) {
  // Has to exist before the shaders are checked and stay until the end of the test, as compiling
  // them needs a display.
  const OffscreenDisplay display;
  EXPECT_THAT(Graphics::Get().CheckShaders(), IsEmpty());

  AddFile("shaders/broken.yaml", "fragment: void main() { nonsense; }");
  AddFile("materials/broken.yaml", "shader: shaders/broken.yaml");
  EXPECT_THAT(Graphics::Get().CheckShaders(), ElementsAre(HasSubstr("shaders/broken.yaml")));
  Load("");
  Add("cube", "broken", {0, 0, 3});
  Step(3);
  // Three frames try to draw with the broken shader, but it is reported once and not in each of
  // them.
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("shaders/broken.yaml")));

  AddFile("materials/typo.yaml", "shader: shaders/lit.yaml\nproperties: {_Colour: [1, 1, 1]}");
  // A property that the shader does not know refuses the whole material, and the error gives the
  // line, here the second, on which it stands.
  EXPECT_FALSE(LoadAsset<Material>("materials/typo.yaml"));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("materials/typo.yaml:2")));
}

}  // namespace
}  // namespace lodestone
