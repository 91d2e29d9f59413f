/*
 * Passes physics trigger callbacks on as signals carrying the other collider's object; entering
 * and staying share one signal.
 */
#include "engine/fsm/trigger_sensor.h"

#include "engine/physics/collider.h"

namespace lodestone {

LODESTONE_REGISTER(TriggerSensor);

void TriggerSensor::OnTriggerEnter(Collider& other) { inside.Emit(other.object()); }
void TriggerSensor::OnTriggerStay(Collider& other) { inside.Emit(other.object()); }
void TriggerSensor::OnTriggerExit(Collider& other) { left.Emit(other.object()); }

}  // namespace lodestone
