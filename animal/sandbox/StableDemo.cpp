#include "animal/sandbox/StableDemo.h"

#include "animal/MAnimal.h"
#include "animal/sandbox/FollowCamera.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Register.h"

namespace gallop {

GALLOP_REGISTER(StableDemo, .property("mode", &StableDemo::mode).property("takeOff", &StableDemo::takeOff))

void StableDemo::onStart() {
    animal_ = entity().getComponent<MAnimal>();
    if (!animal_) Log::error("stable demo on '", entity().name(), "' has no horse to ride");
    if (Entity* c = camera.get())
        if (auto* follow = c->getComponent<FollowCamera>()) {
            // Low and to the side, where the legs and the ground read best.
            follow->yawOffset = sideView;
            follow->height = 1.5f;
            follow->lookHeight = 1.f;
            follow->snap();
        }
}

void StableDemo::onUpdate() {
    MAnimal* a = animal_.get();
    if (!a) return;
    if (mode == "jump") {
        a->setSpeedIndex(3);
        a->movementAxis = {0.f, 1.f};
        Entity* f = fence.get();
        if (!f || jumped_) return;
        Vec3 to = f->transform().position() - transform().position();
        float ahead = glm::dot(Vec3(to.x, 0.f, to.z), a->forward());
        if (ahead > 0.f && ahead <= takeOff) jumped_ = a->jump();
        return;
    }
    if (mode == "stand") {
        a->movementAxis = Vec2(0.f);
        return;
    }
    // A wide sweep at the pace named: a quarter of the turn input keeps the circle large.
    int index = mode == "walk" ? 1 : mode == "trot" ? 2 : mode == "canter" ? 3 : 4;
    a->setSpeedIndex(index);
    a->movementAxis = {0.25f, 1.f};
}

} // namespace gallop
