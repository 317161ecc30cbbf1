/*
 * Sets the marker's place and heading afresh each frame from two running values, one for the bob
 * and one for the turn, both advanced by the frame time and wrapped so they stay small.
 */
#include "content/prefabs/CheckpointBeacon.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Register.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace gallop::content {

GALLOP_REGISTER(CheckpointBeacon, .property("degreesPerSecond", &CheckpointBeacon::degreesPerSecond)
                                      .property("bobHeight", &CheckpointBeacon::bobHeight)
                                      .property("bobPeriod", &CheckpointBeacon::bobPeriod))

void CheckpointBeacon::onUpdate() {
    const float dt = Time::delta();
    // Phase runs from 0 to 1 over one bobPeriod, which must not be zero: 0.4 s into 1.6 is 0.25,
    // the top of the bob.
    phase_ = std::fmod(phase_ + dt / bobPeriod, 1.f);
    turned_ = std::fmod(turned_ + degreesPerSecond * dt, 360.f);
    const float bob = bobHeight * std::sin(phase_ * 2.f * kPi);
    Vec3 at = transform().position();
    if (Transform* parent = transform().parent()) at = parent->position();
    if (ground) at.y = ground(at.x, at.z);
    transform().setPosition(at + Vec3(0.f, bob, 0.f));
    transform().setEuler({0.f, turned_, 0.f});
}

} // namespace gallop::content
