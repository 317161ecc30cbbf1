/*
 * Adds a yaw step scaled by frame time, so the speed does not depend on the frame rate.
 */
#include "content/prefabs/Spinner.h"

#include "engine/core/Register.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace gallop::content {

GALLOP_REGISTER(Spinner, .property("degreesPerSecond", &Spinner::degreesPerSecond))

void Spinner::onUpdate() {
    // At 120 degrees a second, a 0.05 s frame turns it 6 degrees.
    transform().rotate({0.f, degreesPerSecond * Time::delta(), 0.f});
}

} // namespace gallop::content
