#include "animal/HorseFactory.h"

#include "animal/MAnimal.h"
#include "animal/MMount.h"
#include "engine/core/Entity.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"

namespace gallop {

namespace {

// A part of the horse's body past its barrel, on an entity of its own.
template <class Shape> Shape* bodyPart(Entity& parent, const char* name, const Vec3& at, const Vec3& euler) {
    Entity* e = Entity::create(name, &parent);
    e->setLayer(HorseFactory::kAnimalLayer);
    e->transform().setLocalPosition(at);
    e->transform().setLocalEuler(euler);
    return e->addComponent<Shape>();
}

// The neck from the withers to the poll at 45 degrees and the head down to the muzzle, solid like
// the barrel (they are higher than it, so whatever the barrel clears in a jump they clear too); and
// the legs between the elbows and the fetlocks, fore to hind, solid only while the horse is on the
// ground, as they fold up over a fence. The horse's model has them about there.
void addBodyParts(Entity& root, MAnimal& animal, float s) {
    // The breast and the points of the shoulders stand out in front of the barrel's rounded end
    // and below the neck: without a shape of their own a fence at chest height is met by the legs
    // with the drawn chest already round it. Across the chest, so a pole met square on lies along it.
    auto* chest = bodyPart<CapsuleCollider>(root, "Chest", Vec3(0.f, 1.15f, 0.6f) * s, Vec3(0.f));
    chest->axis = CapsuleCollider::X;
    chest->radius = 0.27f * s;
    chest->height = 0.62f * s;
    chest->friction = 0.f;
    auto* neck = bodyPart<CapsuleCollider>(root, "Neck", Vec3(0.f, 1.63f, 0.86f) * s, {-45.f, 0.f, 0.f});
    neck->axis = CapsuleCollider::Z;
    neck->radius = 0.17f * s;
    neck->height = 1.f * s;
    neck->friction = 0.f;
    auto* head = bodyPart<CapsuleCollider>(root, "Head", Vec3(0.f, 1.72f, 1.32f) * s, {40.f, 0.f, 0.f});
    head->axis = CapsuleCollider::Z;
    head->radius = 0.12f * s;
    head->height = 0.75f * s;
    head->friction = 0.f;
    // Rounded at the ends, so a turn beside a fence swings no corner into it.
    auto* legs = bodyPart<CapsuleCollider>(root, "Legs", Vec3(0.f, 0.6f, 0.f) * s, Vec3(0.f));
    legs->axis = CapsuleCollider::Z;
    legs->radius = 0.26f * s;
    legs->height = 1.35f * s;
    legs->friction = 0.f;
    animal.legs = legs;
    // At the canter and gallop the knees and forearms swing out to 0.88 m in front of the barrel's
    // middle and the hocks 0.98 m behind, between 0.3 m and 0.9 m up: the legs' shape drawn out
    // that far (up to 0.84 m; the chest's shape is above it), for the controller to make solid at
    // those gaits.
    auto* reach = bodyPart<CapsuleCollider>(root, "LegReach", Vec3(0.f, 0.58f, 0.f) * s, Vec3(0.f));
    reach->axis = CapsuleCollider::Z;
    reach->radius = 0.26f * s;
    reach->height = 1.9f * s;
    reach->friction = 0.f;
    reach->setEnabled(false);
    animal.legReach = reach;
}

} // namespace

MAnimal* HorseFactory::addLocomotion(Entity& root, const HorseOptions& o) {
    const float s = o.withersHeight / 1.6f;
    root.setTag("Animal");
    root.setLayer(kAnimalLayer);
    auto* body = root.addComponent<RigidBody>();
    body->mass = o.mass;
    // The capsule wraps the barrel; the neck and head have theirs (below).
    auto* capsule = root.addComponent<CapsuleCollider>();
    capsule->axis = CapsuleCollider::Z;
    capsule->radius = 0.32f * s;
    capsule->height = 1.5f * s;
    capsule->center = Vec3(0.f, 1.2f * s, -0.02f * s);
    capsule->friction = 0.f;
    auto* animal = root.addComponent<MAnimal>();
    animal->startSpeedIndex = o.startSpeedIndex;
    animal->groundMask = ~(1u << kAnimalLayer);
    animal->solidMask = ~(1u << kAnimalLayer);
    addBodyParts(root, *animal, s);
    root.addComponent<MMount>();
    return animal;
}

NavAgent* HorseFactory::addNavAgent(Entity& root, const HorseOptions& o) {
    const float s = o.withersHeight / 1.6f;
    auto* agent = root.addComponent<NavAgent>();
    agent->radius = 0.7f * s;
    agent->height = 2.f * s;
    agent->updatePosition = false;
    agent->updateRotation = false;
    return agent;
}

} // namespace gallop
