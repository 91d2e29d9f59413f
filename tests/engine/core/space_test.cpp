/*
 * Pins down the conventions of the vector and rotation maths, then how the world and local poses
 * of objects follow from one another, then the seeded random stream. The maths tests call free
 * functions, while the Transforms tests load a scene or create objects through ProbeTest. IsNear
 * absorbs rounding; exact equality is kept for results that must be one definite value.
 */
#include "engine/core/random.h"
#include "probe.h"

namespace lodestone {
namespace {

MATCHER_P(IsNear, expected, "") {
  *result_listener << "which is " << arg.x << ", " << arg.y << ", " << arg.z;
  // Compares plain numbers, so when it is used on angles, 359.999 does not match 0.
  return Distance(arg, expected) < 2e-3f;
}

TEST(Space, EulerAnglesApplyZThenXThenYAndReadBackInAFullTurn) {
  EXPECT_THAT(Euler(90, 0, 0) * kForward, IsNear(kDown));
  EXPECT_THAT(Euler(0, 90, 0) * kForward, IsNear(kRight));
  // Z takes right to up, X takes up to forward and Y takes forward to right. Applied as Y, X, Z it
  // would end at left.
  EXPECT_THAT(Euler(90, 90, 90) * kRight, IsNear(kRight));
  EXPECT_THAT(Euler(0, 90, 0) * Euler(90, 0, 0) * kUp, IsNear(kRight));
  // Angles read back from 0 up to 360, so -10 becomes 350. A pitch of 100 folds to 80 with half
  // turns in y and z. At a pitch of 90, y and z turn about one axis, so 50 and 20 merge into y =
  // 30.
  const std::pair<Vec3, Vec3> kCases[] = {{{10, 20, 30}, {10, 20, 30}},
                                          {{-10, -90, -1}, {350, 270, 359}},
                                          {{0, 720, 0}, {0, 0, 0}},
                                          {{100, 0, 0}, {80, 180, 180}},
                                          {{90, 50, 20}, {90, 30, 0}}};
  for (const auto& [written, read] : kCases) EXPECT_THAT(EulerAngles(Euler(written)), IsNear(read));
}

TEST(Space, DegenerateInputGivesUsableResults) {
  EXPECT_EQ(Normalized(Vec3(9e-6f, 0, 0)), kZero);
  EXPECT_EQ(LookRotation(kZero), kIdentity);
  EXPECT_THAT(LookRotation(kUp) * kForward, IsNear(kUp));
  EXPECT_THAT(LookRotation(Vec3(1, 0, 0), kDown) * kUp, IsNear(kDown));
  EXPECT_THAT(FromToRotation(kUp, kDown) * kUp, IsNear(kDown));
  EXPECT_EQ(Lerp(1.0f, 3.0f, 7), 3);
  EXPECT_NEAR(Angle(Slerp(kIdentity, Euler(0, 40, 0), 2), kIdentity), 40, 1e-3);
  // The short way to 350 is 10 degrees backwards, so a step of 4 lands on 356.
  EXPECT_NEAR(Angle(RotateTowards(kIdentity, Euler(0, 350, 0), 4), Euler(0, 356, 0)), 0, 1e-3);
  EXPECT_EQ(RotateTowards(kIdentity, kIdentity, 0), kIdentity);
  EXPECT_EQ(InverseLerp(2, 2, 5), 0);
}

using Transforms = ProbeTest;

TEST_F(Transforms, WorldPosesFollowAncestorsAndSurviveReparenting) {
  LoadScene(R"(objects:
    - name: A
      position: [1, 0, 0]
      rotation: [0, 90, 0]
      scale: 2
      children: [{name: B, position: [0, 0, 1], children: [{name: C, position: [0, 1, 0]}]}]
    - {name: D, position: [0, 5, 0], rotation: [30, 0, 0], scale: 4})");
  Object& c = Find("C");
  // A's scale doubles both offsets: B lies at (3, 0, 0) along A's turned forward, and C is 2 above
  // it.
  EXPECT_THAT(c.position(), IsNear(Vec3(3, 2, 0)));
  Find("A").SetLocalPosition({0, 0, 0});
  EXPECT_THAT(c.position(), IsNear(Vec3(2, 2, 0)));
  EXPECT_THAT(c.InverseTransformPoint(c.TransformPoint({1, 2, 3})), IsNear(Vec3(1, 2, 3)));

  c.SetParent(&Find("D"));
  EXPECT_THAT(c.position(), IsNear(Vec3(2, 2, 0)));
  EXPECT_THAT(c.forward(), IsNear(kRight));
  // The default keeps the world pose, so under D's scale of 4 the local scale has to become 0.5.
  EXPECT_THAT(c.worldScale(), IsNear(Vec3(2)));
  const Vec3 local = c.localPosition();
  c.SetParent(nullptr, Keep::kLocalPose);
  EXPECT_THAT(c.position(), IsNear(local));
}

TEST_F(Transforms, RefuseWhatWouldCorruptThem) {
  Object& parent = Object::Create("Parent");
  Object& child = Object::Create("Child", &parent);
  child.SetLocalRotation(Quat(0, 0, 3, 0));
  EXPECT_EQ(child.localRotation(), Quat(0, 0, 1, 0));
  child.SetLocalPosition({0, NAN, 0});
  parent.SetParent(&child);
  // One error is for the NaN and one for the cycle; both calls leave the objects as they were.
  EXPECT_EQ(TakeErrors().size(), 2u);
  EXPECT_EQ(parent.parent(), nullptr);
  parent.SetLocalScale(kZero);
  // Under a zero scale no local position can reach (1, 2, 3), and dividing by the scale would give
  // infinities.
  child.SetPosition({1, 2, 3});
  EXPECT_EQ(child.localPosition(), kZero);
}

TEST(RandomStream, RepeatsForASeedAndKeepsToItsRanges) {
  RandomStream a(5);
  RandomStream b(5);
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    // The upper bound is left out: -1, 0 and 1 can come up, 2 cannot.
    const int number = a.Range(-1, 2);
    EXPECT_EQ(number, b.Range(-1, 2));
    seen.insert(number);
  }
  EXPECT_THAT(seen, testing::ElementsAre(-1, 0, 1));
  EXPECT_NE(RandomStream(5).Next(), RandomStream(6).Next());
  EXPECT_EQ(a.Pick(std::vector<Handle<Object>>()), nullptr);
}

}  // namespace
}  // namespace lodestone
