// One smoothed input axis, as a thumb on a key feels it: the value rises towards the pressed
// direction at `sensitivity` per second, jumps to 0 first when the direction reverses, and sinks
// back to 0 at `gravity` per second once released. A stick's analogue value passes unsmoothed.
#pragma once

namespace gallop {

struct AxisTuning {
    float sensitivity = 3.f;
    float gravity = 3.f;
    bool snap = true;
    float deadZone = 0.2f; // of the stick, where worn sticks rest
};

class Axis {
public:
    Axis() = default;
    explicit Axis(AxisTuning tuning) : tuning_(tuning) {}

    // `digital` is -1, 0 or 1 from keys and D-pad; `analog` is a stick in -1..1.
    void update(float digital, float analog, float dt);
    float value() const;
    float raw() const;
    void reset();

private:
    AxisTuning tuning_;
    float smoothed_ = 0.f;
    float digital_ = 0.f;
    float analog_ = 0.f;
};

} // namespace gallop
