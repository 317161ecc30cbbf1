// The free-roam checkpoint's marker: a column that turns and bobs so that it reads from across the
// field, standing on the ground under the checkpoint wherever the checkpoint has jumped to (the
// checkpoint itself lands on its parent's flat plane, the field rolls).
#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace gallop::content {

class CheckpointBeacon : public Component {
    GALLOP_COMPONENT(CheckpointBeacon)
public:
    float degreesPerSecond = 90.f;
    float bobHeight = 0.25f; // metres either way
    float bobPeriod = 1.6f;  // seconds
    // Ground height at a world x and z; without one the marker keeps its place on the checkpoint.
    std::function<float(float, float)> ground;

    void onUpdate() override;

private:
    float phase_ = 0.f;
    float turned_ = 0.f;
};

} // namespace gallop::content
