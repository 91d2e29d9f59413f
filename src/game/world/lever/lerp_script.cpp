/*
 * Moves an object by interpolating between two fixed points against the clock: LerpTranslate
 * stores one journey and Update carries it out frame by frame until isLerpingPos clears.
 */
#include "game/world/lever/lerp_script.h"

namespace lodestone {

LODESTONE_REGISTER(LerpScript);
LODESTONE_REGISTER(LerpTest);

void LerpScript::Describe(Type<LerpScript>& type) {
  type.Field("isLerpingPos", &LerpScript::isLerpingPos);
  type.Method("LerpTranslate", &LerpScript::LerpTranslate);
}

void LerpScript::LerpTranslate(Object& gameObj, Vec3 startPos, Vec3 endPos, float lerpSpeed) {
  gameObjToLerp = gameObj;
  startPosition = startPos;
  endPosition = endPos;
  speed = lerpSpeed;
  journeyLength = Distance(startPos, endPos);
  isLerpingPos = recordStartTime = true;
}

void LerpScript::Update() {
  if (!isLerpingPos) return;
  // The clock starts at the first Update after the request, so time between the call and that
  // frame does not count.
  if (std::exchange(recordStartTime, false)) startTime = Time::now();
  const float covered = static_cast<float>(Time::now() - startTime) * speed;
  const float fraction = DivideOr(covered, journeyLength, 1);
  // At speed 5 a journey of 10 is a quarter done after 0.5 seconds. A journey of no length or a
  // lost object ends at once, which frees callers waiting on the flag.
  isLerpingPos = gameObjToLerp && fraction < 1;
  if (gameObjToLerp) gameObjToLerp->SetPosition(Lerp(startPosition, endPosition, fraction));
}

void LerpTest::Describe(Type<LerpTest>& type) {
  type.Field("EndPos", &LerpTest::EndPos);
  type.Field("speed", &LerpTest::speed);
}

void LerpTest::Start() {
  myLerpComp = object().AddComponent<LerpScript>();
  startPos = object().position();
  myLerpComp->LerpTranslate(object(), startPos, EndPos, speed);
}

}  // namespace lodestone
