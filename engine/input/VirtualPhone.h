// The phone a desktop player tilts with keys, so tilt steering can be played without one: held in
// landscape in front of the player, screen tipped back towards the face. Leaning it (rolling it
// about the screen's normal, like a steering wheel) moves gravity into the screen's x axis, as
// the real sensor reports it.
//
//   Q / E   lean left / right while held (springs back when released)
//   1 2 3   lean left / level / lean right, and stay there
#pragma once

#include "engine/core/Math.h"

namespace gallop {

class VirtualPhone {
public:
    static constexpr float kHeldLean = 50.f;   // degrees while Q or E is held
    static constexpr float kPresetLean = 25.f; // degrees of the 1 and 3 presets
    static constexpr float kLeanRate = 180.f;  // degrees a second
    static constexpr float kTippedBack = 30.f; // screen leaning back from upright

    // `preset` is -1, 0 or +1 when one of 1, 2, 3 went down this frame, anything else otherwise.
    void update(bool leanLeft, bool leanRight, int preset, float dt);
    // In g, in screen axes (x right, y up, z out of the screen): (0, 0, -1) lying flat face up.
    Vec3 gravity() const;
    float roll() const { return roll_; } // degrees, positive leans right
    void reset();

private:
    float roll_ = 0.f;
    float latched_ = 0.f;
};

} // namespace gallop
