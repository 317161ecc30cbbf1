/*
 * Moves a camera on three sine waves round a fixed target. Each frame's place is worked out from
 * the start position and the total time, not from the last frame, so rounding errors don't pile
 * up.
 */
#include "game/menus/CameraDrift.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Register.h"
#include "engine/core/Time.h"

namespace gallop::game {

GALLOP_REGISTER(CameraDrift)

namespace {

// A slow wave that starts at 0, so the first frame is the placed view.
float wave(double seconds, float period) {
    // A period of zero or less turns that movement off instead of dividing by zero.
    if (period <= 0.f) return 0.f;
    return float(std::sin(2.0 * 3.14159265358979 * seconds / double(period)));
}

} // namespace

Vec3 CameraDrift::positionAt(const Vec3& from, double seconds) const {
    Vec3 offset = from - target;
    // With 3 degrees over 26 seconds, the swing is widest at 6.5 seconds and back at the middle at
    // 13.
    const Quat turn = glm::angleAxis(swayDeg * kDeg2Rad * wave(seconds, swaySeconds), Vec3(0.f, 1.f, 0.f));
    offset = turn * offset * (1.f + breathe * wave(seconds, breatheSeconds));
    return target + offset + Vec3(0.f, bob * wave(seconds, bobSeconds), 0.f);
}

void CameraDrift::onStart() {
    from_ = transform().position();
    elapsed_ = 0.0;
}

void CameraDrift::onLateUpdate() {
    elapsed_ += double(Time::delta());
    transform().setPosition(positionAt(from_, elapsed_));
    transform().lookAt(target);
}

} // namespace gallop::game
