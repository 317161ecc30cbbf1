// Puts a horse together on an entity: the controller with its rigid body and capsule (tag
// "Animal"), the seat for a rider, and, with a renderer, the procedural model with its gaits.
#pragma once

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Math.h"

namespace gallop {

class Entity;
class MAnimal;
class MAnimalAIControl;
class NavAgent;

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
    // A computer rider on a horse that has its locomotion: a planning-only navigation agent the
    // size of a horse and the controller that follows it.
    // A game's own controller derived from MAnimalAIControl goes in its place.
    template <class Rider = MAnimalAIControl>
    static Rider* addComputerRider(Entity& root, const HorseOptions& options = {}) {
        addNavAgent(root, options);
        return root.template addComponent<Rider>();
    }
    static NavAgent* addNavAgent(Entity& root, const HorseOptions& options = {});
};

} // namespace gallop
