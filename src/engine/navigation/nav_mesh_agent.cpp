/*
 * Keeps an object in step with a walker in a mesh's crowd. Enabling lists the agent with
 * `Navigation`, whose `Animate` calls `Steer` before the crowds advance and `MoveObject` after.
 * `Steer` attaches an agent that has no mesh to the nearest one, and `MoveObject` copies the
 * walker's place back to the object. `placedAt_` ties the two together: once the object's position
 * differs from it, `mesh` gives null and the next `Steer` attaches anew.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include "engine/navigation/nav_mesh_surface.h"
#include "engine/navigation/navigation.h"

namespace lodestone {
namespace {

/// An agent this near to a mesh steps onto it.
constexpr float kSnapDistance = 2;
/// Slower than this, the direction of travel is not worth facing.
constexpr float kMinTurningSpeed = 0.05f;

}  // namespace

LODESTONE_REGISTER(NavMeshAgent);

void NavMeshAgent::Describe(Type<NavMeshAgent>& type) {
  type.WakeFirst();
  type.Field("speed", &NavMeshAgent::speed);
  type.Field("acceleration", &NavMeshAgent::acceleration);
  type.Field("angularSpeed", &NavMeshAgent::angularSpeed);
  type.Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
  type.Method("SetDestination", &NavMeshAgent::SetDestination);
  type.Method("Stop", &NavMeshAgent::Stop);
  type.Method("Resume", &NavMeshAgent::Resume);
  type.Method("remainingDistance", &NavMeshAgent::remainingDistance);
}

void NavMeshAgent::OnEnable() { Navigation::Get().agents_.push_back(this); }

void NavMeshAgent::OnDisable() {
  Detach();
  goal_.reset();
  std::erase(Navigation::Get().agents_, this);
}

NavMesh* NavMeshAgent::mesh() const {
  // The comparison is exact, so `placedAt_` must hold what the object itself reports, not what was
  // asked of it.
  const bool standsThere =
      surface_ && surface_->activeAndEnabled() && object().position() == placedAt_;
  return standsThere ? surface_->mesh_.get() : nullptr;
}

bool NavMeshAgent::isOnNavMesh() const {
  const Navigation& navigation = Navigation::Get();
  return activeAndEnabled() && (mesh() || navigation.building() ||
                                navigation.SamplePosition(object().position(), kSnapDistance));
}

Vec3 NavMeshAgent::destination() const { return goal_ ? reachable_ : object().position(); }

void NavMeshAgent::SetDestination(Vec3 goal) {
  // Repeating the current goal plans nothing, so it may be set again every frame.
  if (!IsFinite(goal) || goal_ == goal) return;
  goal_ = goal;
  // Off a mesh the goal itself stands in until `Attach` plans the way.
  reachable_ = mesh() ? mesh()->SendWalker(walker_, goal) : goal;
}

float NavMeshAgent::remainingDistance() const {
  return mesh() ? mesh()->RemainingDistance(walker_) : Distance(object().position(), destination());
}

Vec3 NavMeshAgent::velocity() const { return mesh() ? mesh()->Velocity(walker_) : kZero; }

void NavMeshAgent::Attach() {
  Detach();
  const auto sample = Navigation::Get().Nearest(object().position(), kSnapDistance);
  if (!sample) return;
  const std::optional<int> walker = sample->surface->mesh_->AddWalker(sample->point);
  if (!walker) return ReportFault("there are too many agents on one navigation mesh");
  surface_ = sample->surface;
  walker_ = *walker;
  // The object's own position, not the sample's: with an object 1.5 above the ground, `MoveObject`
  // then sees a difference and lowers it onto the mesh.
  placedAt_ = object().position();
  if (goal_) reachable_ = mesh()->SendWalker(walker_, *goal_);
}

void NavMeshAgent::Detach() {
  // Tests the surface and not `mesh()`, so the walker is also removed after its object was moved
  // or the surface disabled.
  if (surface_) surface_->mesh_->RemoveWalker(walker_);
  surface_ = nullptr;
}

void NavMeshAgent::Steer() {
  if (!mesh()) Attach();
  if (!mesh()) return;
  const bool walks = !stopped_ && remainingDistance() > stoppingDistance;
  mesh()->SetPace(walker_, walks ? speed : 0, acceleration);
}

void NavMeshAgent::MoveObject() {
  const NavMesh* ground = mesh();
  if (!ground) return;
  const Vec3 position = ground->Position(walker_);
  if (position == placedAt_) return;

  const Vec3 heading = ProjectOnPlane(ground->Velocity(walker_), kUp);
  Quat rotation = object().rotation();
  // The heading is level, so slopes do not tilt the object. At 120 degrees per second, a frame of
  // 0.05 s turns it by at most 6.
  if (Length(heading) > kMinTurningSpeed) {
    rotation = RotateTowards(rotation, LookRotation(heading), angularSpeed * Time::delta());
  }
  object().SetPose(position, rotation);
  placedAt_ = object().position();
}

}  // namespace lodestone
