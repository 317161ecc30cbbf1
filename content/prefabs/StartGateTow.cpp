/*
 * Each frame the gate checks its doors, then the horses, then the camera, and moves once all three
 * allow it or the wait has outlasted patience. The move happens once: the component then marks
 * itself parked and switches itself off.
 */
#include "content/prefabs/StartGateTow.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Entity.h"
#include "engine/core/Register.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace gallop::content {

GALLOP_REGISTER(StartGateTow, .property("clearance", &StartGateTow::clearance)
                                  .property("patience", &StartGateTow::patience))

namespace {

// Nearer than this the camera may be inside the gate's bounds, where no corner shows on screen.
constexpr float kNearCamera = 10.f;

} // namespace

bool StartGateTow::doorsOpen() const {
    // One enabled animator under the gate is taken as the sign that the doors have opened.
    for (Animator* a : entity().getComponentsInChildren<Animator>())
        if (a->enabled()) return true;
    return false;
}

bool StartGateTow::horsesClear() const {
    const Vec3 at = transform().position();
    for (Entity* horse : findEntitiesWithTag("Animal")) {
        const Vec3 d = horse->transform().position() - at;
        // Measured level, so a horse's height does not count.
        if (std::hypot(d.x, d.z) < clearance) return false;
    }
    return true;
}

bool StartGateTow::inView() const {
    const Camera* camera = Camera::main();
    if (!camera) return false;
    const Transform& t = transform();
    if (glm::distance(camera->transform().position(), t.transformPoint(middle)) < kNearCamera) return true;
    // A 16 by 9 screen stands for any: only the corners' directions matter.
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the signs: i = 5 gives +x, -y, +z.
        const Vec3 corner =
            middle + halfExtent * Vec3(i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f);
        const Vec3 s = camera->worldToScreen(t.transformPoint(corner), 16.f, 9.f);
        // A point behind the camera can also land within the screen's range, hence the test on z.
        if (s.z > 0.f && s.x >= 0.f && s.x <= 16.f && s.y >= 0.f && s.y <= 9.f) return true;
    }
    return false;
}

void StartGateTow::onUpdate() {
    if (parked_ || !doorsOpen()) return;
    if (!horsesClear()) {
        // The clear time must be unbroken, so a horse coming back starts the count again.
        clearFor_ = 0.f;
        return;
    }
    clearFor_ += Time::delta();
    if (inView() && clearFor_ < patience) return;
    transform().setPosition(parkedAt);
    parked_ = true;
    setEnabled(false);
}

} // namespace gallop::content
