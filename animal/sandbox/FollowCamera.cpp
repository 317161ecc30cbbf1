/*
 * Keeps a camera at a fixed distance from its target and eases only the heading, so the position
 * has no lag of its own. The lagging heading lives in yaw_: snap sets it outright, the late update
 * moves it part of the way, and both pass it to place, which relies on their check that the target
 * exists.
 */
#include "animal/sandbox/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Register.h"
#include "engine/core/Time.h"

namespace gallop {

GALLOP_REGISTER(FollowCamera, .property("distance", &FollowCamera::distance)
                                  .property("height", &FollowCamera::height)
                                  .property("yawOffset", &FollowCamera::yawOffset)
                                  .property("followRate", &FollowCamera::followRate))

void FollowCamera::onStart() {
    snap();
}

void FollowCamera::snap() {
    Entity* t = target.get();
    if (!t) return;
    yaw_ = t->transform().euler().y + yawOffset;
    place(yaw_);
}

void FollowCamera::onLateUpdate() {
    Entity* t = target.get();
    if (!t) return;
    float want = t->transform().euler().y + yawOffset;
    // At the default rate of 3 a 0.02 s frame closes 6% of the gap; the clamp stops a long frame
    // overshooting.
    float k = std::clamp(followRate * Time::delta(), 0.f, 1.f);
    yaw_ += deltaAngle(yaw_, want) * k;
    place(yaw_);
}

void FollowCamera::place(float yaw) {
    Transform& t = target->transform();
    Vec3 focus = t.position() + Vec3(0.f, lookHeight, 0.f);
    float r = yaw * kDeg2Rad;
    Vec3 back(std::sin(r), 0.f, std::cos(r));
    transform().setPosition(t.position() - back * distance + Vec3(0.f, height, 0.f));
    transform().lookAt(focus);
}

} // namespace gallop
