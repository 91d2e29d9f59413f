/*
 * Builds grids of objects once, in `Start`. `CubeCreator` divides the box given by the reference
 * object's scale into cells and fills each with a cube scaled to fit, copied from the template or
 * from a plain cube that it makes first. `CubeSpawner` leaves the size of its copies alone and
 * only spaces them out.
 */
#include "game/artifact/props/cube_tools.h"

#include "engine/content/template.h"
#include "engine/physics/collision.h"
#include "engine/render/mesh_renderer.h"

namespace lodestone {

LODESTONE_REGISTER(CubeCreator);
LODESTONE_REGISTER(CubeSpawner);

void CubeCreator::Describe(Type<CubeCreator>& type) {
  type.Field("cubeTemplate", &CubeCreator::cubeTemplate);
  type.Field("referenceObject", &CubeCreator::referenceObject);
  type.Field("divideFactorX", &CubeCreator::divideFactorX);
  type.Field("divideFactorY", &CubeCreator::divideFactorY);
  type.Field("divideFactorZ", &CubeCreator::divideFactorZ);
  type.Field("cubeMass", &CubeCreator::cubeMass);
}

void CubeCreator::Start() {
  if (!referenceObject) referenceObject = object().parent();
  objectSize = referenceObject->localScale();
  const Vec3 counts(divideFactorX, divideFactorY, divideFactorZ);
  // A factor of zero or less yields no cubes and never reaches the division below.
  if (std::min({counts.x, counts.y, counts.z}) <= 0) return;
  if (objectSize.x * objectSize.y * objectSize.z == 0) return;

  // A box of 4 by 8 by 4 with the default factors gives cells of 2 by 1 by 2, and 32 cubes.
  const Vec3 step = objectSize / counts;
  if (!cubeTemplate) {
    cube = MakePlainCube();
    cube->SetLocalScale(step);
  }
  const Vec3 corner = object().position() - objectSize / 2.0f;
  // A fractional factor rounds the number of cubes up but not their size: 2.5 gives three cubes,
  // each 1/2.5 of the side.
  const glm::ivec3 cubes(glm::ceil(counts));
  for (int y = 0; y < cubes.y; ++y) {
    for (int x = 0; x < cubes.x; ++x) {
      // The added half moves the position from the corner of the cell to its centre.
      for (int z = 0; z < cubes.z; ++z) PlaceCube(corner + (Vec3(x, y, z) + 0.5f) * step, step);
    }
  }
}

Object& CubeCreator::MakePlainCube() const {
  Object& plain = Object::Create("Cube");
  plain.SetTag("TK Object");
  auto& renderer = plain.AddComponent<MeshRenderer>();
  renderer.mesh = LoadAsset<Mesh>("cube");
  renderer.SetSharedMaterial(LoadAsset<Material>("materials/artifact/OutlineDifuseTKObject.yaml"));
  plain.AddComponent<BoxCollider>();
  plain.AddComponent<Rigidbody>().SetMass(cubeMass);
  return plain;
}

void CubeCreator::PlaceCube(Vec3 position, Vec3 size) const {
  Object* copy = cubeTemplate ? cubeTemplate->Instantiate(position, kIdentity)
                              : &Clone(*cube, position, kIdentity);
  if (!copy) return;
  copy->SetLocalScale(size);
  if (auto* body = copy->GetComponent<Rigidbody>()) body->SetUseGravity(true);
}

void CubeSpawner::Describe(Type<CubeSpawner>& type) {
  type.Field("cube", &CubeSpawner::cube);
  type.Field("sizeX", &CubeSpawner::sizeX);
  type.Field("sizeZ", &CubeSpawner::sizeZ);
  type.Field("squareSize", &CubeSpawner::squareSize);
}

void CubeSpawner::Start() {
  for (int x = 0; x < sizeX; ++x) {
    for (int z = 0; z < sizeZ; ++z) {
      // The grid starts at this object and grows towards positive x and z, so the object marks a
      // corner and not the middle.
      cube->Instantiate(object().position() + Vec3(x, 0, z) * squareSize, kIdentity);
    }
  }
}

}  // namespace lodestone
