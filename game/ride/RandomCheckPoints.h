// The free-roam checkpoint: the first horse to reach it scores a point for its rider ("Jason",
// "Stefen" or the player), and it jumps at once to a new random spot in its parent's space. For a
// quarter of a second after each take it ignores further entries, so that horses arriving together
// score once.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace gallop::game {

class RandomCheckPoints : public Component {
    GALLOP_COMPONENT(RandomCheckPoints)
public:
    bool done = false; // taken; released by Done 0.25 s later

    // Releases the checkpoint; called by name after a take.
    void Done();

    void onTriggerEnter(Collider& other) override;

    // A landing spot in the parent's space: whole metres, x from -100 to 16, z from -33 to 58, on
    // the parent's ground plane.
    static Vec3 randomSpot();
};

} // namespace gallop::game
