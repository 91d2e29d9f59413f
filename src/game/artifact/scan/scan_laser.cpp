/*
 * Casts a ray each frame from the object's position and moves the end piece to the hit, or to the
 * ray's full length on a miss. Scaling is a separate call that Update does not make.
 */
#include "game/artifact/scan/scan_laser.h"

namespace lodestone {

LODESTONE_REGISTER(ScanLaser);

void ScanLaser::Describe(Type<ScanLaser>& type) {
  type.Field("debug", &ScanLaser::debug);
  type.Field("DefaultMaxLength", &ScanLaser::DefaultMaxLength);
  type.Field("ScaleFactor", &ScanLaser::ScaleFactor);
  type.Field("LaserMesh", &ScanLaser::LaserMesh);
  type.Field("Mask", &ScanLaser::Mask);
  type.Method("setJointPosition", &ScanLaser::setJointPosition);
  type.Method("scaleLaserMesh", &ScanLaser::scaleLaserMesh);
}

void ScanLaser::Start() {
  if (!LaserMesh) LaserMesh = object().Child(0);
}

void ScanLaser::Update() {
  const Ray ray{object().position(), -object().right()};
  hit = Physics::Raycast(ray, DefaultMaxLength, Mask);
  setJointPosition(hit ? hit->point : ray.At(DefaultMaxLength));
}

void ScanLaser::setJointPosition(Vec3 position) {
  if (LaserMesh) LaserMesh->SetPosition(position);
}

void ScanLaser::scaleLaserMesh(float distance) {
  if (!LaserMesh) return;
  // Only y changes: at the default ScaleFactor of 0.25, a distance of 8 gives a y scale of 2.
  const Vec3 scale = LaserMesh->localScale();
  LaserMesh->SetLocalScale({scale.x, ScaleFactor * distance, scale.z});
}

}  // namespace lodestone
