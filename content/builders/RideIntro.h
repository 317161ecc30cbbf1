// What greets the player in a ride scene, in the look of the ride HUD: the first-ride tutorial
// (the steering choice on big tiles, its confirmation, then a card and a pointer to the mount
// button) on a canvas of its own that keys and the pad can walk, and the level intro banner that
// drops in under the readouts. Built for every ride scene by the riding controls' set-up.
#pragma once

#include "engine/core/Object.h"

namespace gallop::game {
class InstructionAnimScript;
class Tutorial;
} // namespace gallop::game

namespace gallop::content {

struct RideIntro {
    Ref<game::Tutorial> tutorial;
    Ref<game::InstructionAnimScript> banner;
};

// Call once the HUD (with its mount button) is built.
RideIntro buildRideIntro();

} // namespace gallop::content
