/*
 * Turns lean keys and presets into a roll angle that moves at a limited rate, and that angle into
 * a gravity vector.
 */
#include "engine/input/VirtualPhone.h"

#include <cmath>

namespace gallop {

void VirtualPhone::update(bool leanLeft, bool leanRight, int preset, float dt) {
    if (preset >= -1 && preset <= 1) latched_ = float(preset) * kPresetLean;
    float target = latched_;
    // Both keys or neither fall back to the latched preset.
    if (leanLeft != leanRight) target = leanRight ? kHeldLean : -kHeldLean;
    roll_ = moveTowards(roll_, target, kLeanRate * dt);
}

Vec3 VirtualPhone::gravity() const {
    float r = roll_ * kDeg2Rad;
    float p = kTippedBack * kDeg2Rad;
    // Leaning right lowers the screen's right edge, so gravity gains +x.
    return {std::sin(r) * std::cos(p), -std::cos(r) * std::cos(p), -std::sin(p)};
}

void VirtualPhone::reset() {
    roll_ = latched_ = 0.f;
}

} // namespace gallop
