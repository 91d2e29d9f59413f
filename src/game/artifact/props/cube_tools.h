#pragma once

#include "engine/core/component.h"

namespace lodestone {

class Template;

/// Before its first frame, fills a box around itself with a stack of falling cubes. The box is as
/// large as the local scale of `referenceObject`.
class CubeCreator final : public Component {
 public:
  static void Describe(Type<CubeCreator>& type);

  /// Without one, plain cubes are made.
  Handle<Template> cubeTemplate;
  /// The parent unless set.
  Handle<Object> referenceObject;
  float divideFactorX = 2;
  float divideFactorY = 8;
  float divideFactorZ = 2;
  float cubeMass = 1;

 private:
  void Start() override;
  Object& MakePlainCube() const;
  void PlaceCube(Vec3 position, Vec3 size) const;

  Vec3 objectSize;
  Handle<Object> cube;
};

/// Before its first frame, lays out copies of a template in rows along x and z.
class CubeSpawner final : public Component {
 public:
  static void Describe(Type<CubeSpawner>& type);

  Handle<Template> cube;
  int sizeX = 8;
  int sizeZ = 8;
  float squareSize = 1;

 private:
  void Start() override;
};

}  // namespace lodestone
