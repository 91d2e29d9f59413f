// What the engine costs on top of Bullet's own step.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <deque>

#include "engine/physics/physics.h"
#include "support/allocations.h"
#include "support/headless_engine.h"

namespace lodestone {
namespace {

constexpr int kBoxes = 500;
constexpr int kBoxesInARow = 25;
constexpr float kFloorSize = 200;
/// Until every box lies on the floor with all its contacts.
constexpr int kWarmUpSteps = 50;
/// Too weak to move a box, but it keeps it awake.
const Vec3 kNudge{0.01f, 0, 0};

// Boxes stand in rows of 25 with 2 units between centres. Box 27 is in column 2 of row 1, so it
// gets (4, 0.5, 2).
Vec3 PlaceOf(int box) { return Vec3(box % kBoxesInARow * 2, 0.5f, box / kBoxesInARow * 2); }

class ContactCounter final : public Component {
 public:
  // Shared by all the counters, so one reset after the warm-up clears the whole total.
  static inline int64_t count = 0;

 private:
  void OnCollisionStay(const Collision&) override { ++count; }
};

// Awake boxes get a nudge on each step and a contact counter. Asleep ones get neither: `bodies`
// stays empty and `step` only runs the frame.
void FrameBodies(benchmark::State& state, bool awake) {
  HeadlessEngine bench;
  Object& floor = Object::Create("Floor");
  floor.SetPosition(kDown * 0.5f);
  floor.AddComponent<BoxCollider>().SetSize({kFloorSize, 1, kFloorSize});
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < kBoxes; ++i) {
    Object& box = Object::Create("Box");
    box.SetPosition(PlaceOf(i));
    box.AddComponent<BoxCollider>();
    Rigidbody& body = box.AddComponent<Rigidbody>();
    if (!awake) continue;
    box.AddComponent<ContactCounter>();
    bodies.push_back(&body);
  }
  const auto step = [&] {
    for (Rigidbody* body : bodies) body->AddForce(kNudge);
    bench.engine.Frame(Time::kFixedStep);
  };
  // Awake runs 50 steps, asleep 250, because a body must lie still for a while before Bullet puts
  // it to sleep.
  for (int i = 0; i < (awake ? 1 : 5) * kWarmUpSteps; ++i) step();

  ContactCounter::count = 0;
  size_t allocations = 0;
  for ([[maybe_unused]] auto iteration : state) {
    const size_t before = AllocationCount();
    step();
    allocations += AllocationCount() - before;
  }
  // A total over the whole run, while the contacts below are divided by the number of iterations.
  state.counters["allocations"] = static_cast<double>(allocations);
  state.counters["contacts"] = {static_cast<double>(ContactCounter::count),
                                benchmark::Counter::kAvgIterations};
}

void FloorBodies(benchmark::State& state) {
  btBoxShape floorShape({kFloorSize / 2, 0.5f, kFloorSize / 2});
  btBoxShape boxShape({0.5f, 0.5f, 0.5f});
  // The world keeps pointers to the bodies, and a deque leaves its elements in place as it grows.
  // Standing before the world, it is also destroyed after it.
  std::deque<btRigidBody> bodies;
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
  world.setGravity({0, -Physics::kGravity, 0});

  const auto add = [&](btBoxShape& shape, float mass, Vec3 place) {
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape);
    shape.calculateLocalInertia(mass, info.m_localInertia);
    info.m_startWorldTransform.setOrigin({place.x, place.y, place.z});
    // Bullet multiplies the frictions of the two bodies that touch, so each gets the square root:
    // 0.5 times 0.5 gives 0.25.
    info.m_friction = std::sqrt(PhysicsMaterial::kDefaultFriction);
    world.addRigidBody(&bodies.emplace_back(info));
  };
  add(floorShape, 0, kDown * 0.5f);
  for (int i = 0; i < kBoxes; ++i) add(boxShape, 1, PlaceOf(i));
  const auto step = [&] {
    for (btRigidBody& body : bodies) {
      body.applyCentralForce({kNudge.x, kNudge.y, kNudge.z});
      body.activate();
    }
    // With no substeps allowed, Bullet takes exactly one step of the given length and does not
    // split or interpolate it.
    world.stepSimulation(Time::kFixedStep, 0);
  };
  for (int i = 0; i < kWarmUpSteps; ++i) step();

  for ([[maybe_unused]] auto iteration : state) step();
  // Manifolds left after the last step, one for a pair of bodies, not single contact points.
  state.counters["contacts"] = dispatcher.getNumManifolds();
}

BENCHMARK_CAPTURE(FrameBodies, awake, true)->Name("Frame/Bodies");
BENCHMARK_CAPTURE(FrameBodies, asleep, false)->Name("Frame/BodiesAsleep");
BENCHMARK(FloorBodies)->Name("Floor/Bodies");

}  // namespace
}  // namespace lodestone
