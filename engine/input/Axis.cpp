/*
 * Keeps a smoothed key direction beside a stick value; value() returns the stronger, while raw()
 * prefers unsmoothed keys.
 */
#include "engine/input/Axis.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace gallop {

void Axis::update(float digital, float analog, float dt) {
    digital_ = std::clamp(digital, -1.f, 1.f);
    float a = std::clamp(analog, -1.f, 1.f);
    // Rescale past the dead zone so the stick still reaches full deflection.
    float mag = std::abs(a);
    // With a dead zone of 0.2, a stick at 0.6 gives 0.4 / 0.8 = 0.5.
    analog_ =
        mag <= tuning_.deadZone ? 0.f : std::copysign((mag - tuning_.deadZone) / (1.f - tuning_.deadZone), a);

    if (digital_ != 0.f) {
        if (tuning_.snap && smoothed_ != 0.f && (smoothed_ > 0.f) != (digital_ > 0.f)) smoothed_ = 0.f;
        // At sensitivity 3, a 0.1 s update moves the value by 0.3, stopping at the target.
        smoothed_ = moveTowards(smoothed_, digital_, tuning_.sensitivity * dt);
    } else {
        smoothed_ = moveTowards(smoothed_, 0.f, tuning_.gravity * dt);
    }
}

float Axis::value() const {
    return std::abs(analog_) > std::abs(smoothed_) ? analog_ : smoothed_;
}

float Axis::raw() const {
    return digital_ != 0.f ? digital_ : analog_;
}

void Axis::reset() {
    smoothed_ = digital_ = analog_ = 0.f;
}

} // namespace gallop
