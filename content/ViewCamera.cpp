#include "content/ViewCamera.h"

#include "animal/MAnimalInput.h"
#include "engine/core/Entity.h"
#include "engine/core/Register.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/ride/GameManager.h"

namespace gallop::content {

GALLOP_REGISTER(ViewCamera)

namespace {

Vec3 offsetFor(const std::string& view) {
    if (view == "behind") return {0.f, 1.6f, -7.f};
    if (view == "front") return {0.f, 1.4f, 8.f};
    return {7.f, 1.1f, 0.3f};
}

} // namespace

bool ViewCamera::install(const std::string& view) {
    if (view != "side" && view != "behind" && view != "front") return false;
    const Vec3 offset = offsetFor(view);
    // Each frame, before the scene runs: the ride camera that has no view yet is given one. Added
    // after the ride's own camera components, it runs after them.
    World::get().addSystem(Phase::Input, "view camera", [offset] {
        Camera* cam = Camera::main();
        if (!cam || cam->entity().getComponent<ViewCamera>()) return;
        cam->entity().addComponent<ViewCamera>()->offset = offset;
    });
    return true;
}

void ViewCamera::onLateUpdate() {
    // The ride's horse, or in a sandbox the one the keys ride.
    game::GameManager* gm = game::GameManager::instance.get();
    Entity* horse = gm ? gm->rider.get() : nullptr;
    if (!horse)
        if (MAnimalInput* keys = findComponent<MAnimalInput>()) horse = &keys->entity();
    if (!horse) return;
    const Transform& h = horse->transform();
    // The horse's heading only: the view does not roll or pitch with the body.
    const Vec3 fwd = glm::normalize(Vec3(h.forward().x, 0.f, h.forward().z));
    const Vec3 right(fwd.z, 0.f, -fwd.x);
    const Vec3 base = h.position();
    const Vec3 eye = base + right * offset.x + Vec3(0.f, offset.y, 0.f) + fwd * offset.z;
    const Vec3 target = base + right * lookAt.x + Vec3(0.f, lookAt.y, 0.f) + fwd * lookAt.z;
    transform().setPosition(eye);
    transform().setRotation(lookRotation(glm::normalize(target - eye)));
}

} // namespace gallop::content
