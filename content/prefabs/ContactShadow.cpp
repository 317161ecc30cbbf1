#include "content/prefabs/ContactShadow.h"

#include <algorithm>
#include <cmath>

#include "animal/HorseFactory.h"
#include "animal/MAnimal.h"
#include "engine/core/Register.h"
#include "engine/physics/Physics.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"

namespace gallop::content {

GALLOP_REGISTER(ContactShadow, .property("length", &ContactShadow::length)
                                   .property("width", &ContactShadow::width)
                                   .property("opacity", &ContactShadow::opacity))

namespace {

// A unit disc three times over, each ring smaller and a hair higher: blended one over another they
// are darkest in the middle and fade towards the rim, with no texture needed.
MeshPtr patchMesh() {
    static MeshPtr shared = [] {
        Mesh m;
        for (int i = 0; i < 3; ++i) {
            const float r = 1.f - 0.25f * float(i);
            Mesh disc = Shapes::cylinder(r, 0.001f, 24, true);
            m.append(disc, glm::translate(Mat4(1.f), Vec3(0.f, 0.002f * float(i), 0.f)));
        }
        m.recalculateBounds();
        return std::make_shared<Mesh>(std::move(m));
    }();
    return shared;
}

// How far above the ground the patch looks for it, and how far below.
constexpr float kAbove = 1.5f;
constexpr float kBelow = 6.f;
// Lifted this far off the ground, the patch is at its faintest and widest.
constexpr float kFullLift = 2.5f;

} // namespace

ContactShadow* ContactShadow::addTo(Entity& horse, float withers) {
    auto* s = horse.addComponent<ContactShadow>();
    s->length = 0.8f * withers;
    s->width = 0.32f * withers;
    return s;
}

void ContactShadow::onCreate() {
    Entity* patch = Entity::create("ContactShadow", &entity());
    material_ = Material::make(Vec4(0.f, 0.f, 0.f, opacity / 3.f));
    material_->specular = 0.f;
    auto* r = patch->addComponent<MeshRenderer>();
    r->set(patchMesh(), material_);
    r->castShadows = false;
    r->receiveShadows = false;
    patch_ = patch;
    drawn_ = r;
}

void ContactShadow::onEnable() {
    if (MeshRenderer* r = drawn_.get()) r->setEnabled(Graphics::shadowMapSize() == 0);
}

void ContactShadow::onDisable() {
    if (MeshRenderer* r = drawn_.get()) r->setEnabled(false);
}

void ContactShadow::onLateUpdate() {
    MeshRenderer* r = drawn_.get();
    Entity* patch = patch_.get();
    if (!r || !patch) return;
    const bool wanted = Graphics::shadowMapSize() == 0;
    if (r->enabled() != wanted) r->setEnabled(wanted);
    if (!wanted) return;

    const Transform& horse = transform();
    uint32_t ground = Physics::allLayers & ~Physics::layerBit(HorseFactory::kAnimalLayer);
    if (const MAnimal* a = getComponent<MAnimal>()) ground = a->groundMask;
    const Vec3 from = horse.position() + Vec3(0.f, kAbove, 0.f);
    RaycastHit hit;
    if (!Physics::raycast(from, Vec3(0.f, -1.f, 0.f), kAbove + kBelow, hit, ground)) {
        r->setEnabled(false);
        return;
    }
    const float lift = std::clamp(horse.position().y - hit.point.y, 0.f, kFullLift) / kFullLift;
    material_->colour.a = opacity / 3.f * (1.f - 0.65f * lift);
    // Along the horse's heading, tipped onto the ground's slope.
    Vec3 ahead = horse.forward();
    ahead -= hit.normal * glm::dot(ahead, hit.normal);
    if (glm::length(ahead) < 1e-4f) ahead = Vec3(0.f, 0.f, 1.f);
    ahead = glm::normalize(ahead);
    const Vec3 across = glm::cross(hit.normal, ahead);
    Mat4 world(1.f);
    // A horse grown by its rank casts a patch grown with it.
    const float spread = (1.f + 0.3f * lift) * horse.lossyScale().x;
    world[0] = Vec4(across * width * spread, 0.f);
    world[1] = Vec4(hit.normal, 0.f);
    world[2] = Vec4(ahead * length * spread, 0.f);
    world[3] = Vec4(hit.point + hit.normal * 0.02f, 1.f);
    const Mat4 local = horse.worldToLocal() * world;
    patch->transform().setLocalPosition(Vec3(local[3]));
    const Vec3 sx(local[0]), sy(local[1]), sz(local[2]);
    const Vec3 scale(glm::length(sx), glm::length(sy), glm::length(sz));
    patch->transform().setLocalRotation(glm::quat_cast(glm::mat3(sx / scale.x, sy / scale.y, sz / scale.z)));
    patch->transform().setLocalScale(scale);
}

} // namespace gallop::content
