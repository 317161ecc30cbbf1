// Puts a horse together on an entity: the controller with its rigid body and capsule (tag
// "Animal"), the seat for a rider, and, with a renderer, the procedural model with its gaits.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace gallop {

class Entity;
class MAnimal;

struct HorseOptions {
    float withersHeight = 1.6f;
    float mass = 500.f;
    int startSpeedIndex = 1;
};

class HorseFactory {
public:
    // The horse's layer for ray casts and collision filters.
    static constexpr int kAnimalLayer = 8;

    // The controller, body and collider on `root`, and the rider's seat (an MMount whose mount
    // point is the model's "MountPoint" when the model is built, the root until then).
    static MAnimal* addLocomotion(Entity& root, const HorseOptions& options = {});
};

} // namespace gallop
