/*
 * Moves the camera behind its target once per fixed step, easing heading and height while keeping
 * the horizontal distance exact. Until a target is found, or while it is inactive, the camera
 * stands still.
 */
#include "game/riding/SmoothFollow.h"

#include "engine/anim/Animator.h"
#include "engine/core/Register.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "game/ride/Chapters.h"
#include "game/riding/CameraTarget.h"

namespace gallop::game {

GALLOP_REGISTER(SmoothFollow, .method("AnimateDoors", &SmoothFollow::AnimateDoors)
                                  .property("wantedRotationAngle", &SmoothFollow::wantedRotationAngle))

void SmoothFollow::onStart() {
    // A flag left set by the last ride must not start this one orbiting.
    Finishednow = false;
}

void SmoothFollow::AnimateDoors() {
    // Only a ride that starts in a gate has doors to open.
    const ChapterRecord* ridden = Chapters::ridden(Scenes::activeName());
    if (!ridden || !ridden->startingGate) return;
    for (const Ref<Entity>& door : doors) {
        if (!door) continue;
        if (Animator* a = door->getComponent<Animator>()) a->setEnabled(true);
    }
}

void SmoothFollow::onFixedUpdate() {
    CameraTarget* t = target.get();
    if (!t || !t->entity().activeInHierarchy()) {
        target = findComponent<CameraTarget>();
        return;
    }
    const float step = Time::fixedStep;
    Transform& cam = transform();
    const float yaw = cam.euler().y;
    // While orbiting, the goal stays 35 degrees ahead of the camera, so it is never reached: with
    // a damping of 3 and a 0.02 s step each step turns 35 * 0.06 = 2.1 degrees.
    wantedRotationAngle = Finishednow ? yaw + orbitLead : t->eulerAngles().y;
    const Vec3 focus = t->position();
    const float wantedHeight = focus.y + t->height;

    // deltaAngle takes the short way round across 0/360, and the clamp keeps a large damping from
    // overshooting.
    const float currentYaw = yaw + deltaAngle(yaw, wantedRotationAngle) * clamp01(t->rotationDamping * step);
    const float currentHeight = lerp(cam.position().y, wantedHeight, clamp01(t->heightDamping * step));

    Vec3 at = focus - (eulerDegrees(0.f, currentYaw, 0.f) * Vec3(0.f, 0.f, 1.f)) * t->distance;
    // Height replaces the focus height before lookAt, which needs the final position.
    at.y = currentHeight;
    cam.setPosition(at);
    cam.lookAt(focus);
}

} // namespace gallop::game
