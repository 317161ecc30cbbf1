// The procedural horse and rider as scene objects: the model built from the layouts under a
// "Model" child, coloured by coat and the stable's accent colour, with the gait animator, the tack
// pieces under "Model/Tack" and the seat wired to the horse's mount.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace gallop {

class Entity;
class MRider;

struct HorseLook {
    std::string coat = "bay";
    Vec3 accent{0.12f, 0.3f, 0.7f};
    float withersHeight = 1.6f;
    bool tackShown = true;
};

class HorseModel {
public:
    // Adds the model to a horse that already has its locomotion (HorseFactory::addLocomotion).
    static Entity* addTo(Entity& horse, const HorseLook& look = {});
    // What addTo makes once a process for a horse of this look's size, made now on any thread.
    static void prepare(const HorseLook& look = {});
    // A rider entity with its model, pose animator and MRider; its stored mount is `horse`'s
    // seat when given (mounted when the scene starts if `mounted`).
    static MRider* makeRider(const std::string& name, const HorseLook& look, Entity* horse = nullptr,
                             bool mounted = true);
};

} // namespace gallop
