#include "animal/HorseFactory.h"

#include "animal/MAnimal.h"
#include "animal/MMount.h"
#include "engine/core/Entity.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"

namespace gallop {

MAnimal* HorseFactory::addLocomotion(Entity& root, const HorseOptions& o) {
    const float s = o.withersHeight / 1.6f;
    root.setTag("Animal");
    root.setLayer(kAnimalLayer);
    auto* body = root.addComponent<RigidBody>();
    body->mass = o.mass;
    // The capsule wraps the barrel only: legs and head pass through poles, as a fence judge would
    // have it, while the body itself must clear them.
    auto* capsule = root.addComponent<CapsuleCollider>();
    capsule->axis = CapsuleCollider::Z;
    capsule->radius = 0.32f * s;
    capsule->height = 1.5f * s;
    capsule->center = Vec3(0.f, 1.2f * s, -0.02f * s);
    capsule->friction = 0.f;
    auto* animal = root.addComponent<MAnimal>();
    animal->startSpeedIndex = o.startSpeedIndex;
    animal->groundMask = ~(1u << kAnimalLayer);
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
