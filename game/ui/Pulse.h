// A slow breathing of a picture's opacity and size, on real time so it goes on while the ride is
// frozen (the first-hurdle card, a paused game): draws the eye to a highlight without flashing.
#pragma once

#include "engine/core/Component.h"

namespace gallop::game {

class Pulse : public Component {
    GALLOP_COMPONENT(Pulse)
public:
    float period = 1.2f;    // seconds a breath
    float minAlpha = 0.45f; // of the picture's own opacity
    float grow = 0.06f;     // at the top of a breath, as a share of its size

    void onEnable() override;
    void onUpdate() override;

private:
    float alpha_ = -1.f; // the picture's own opacity, kept at the first enable
    double start_ = 0;
};

} // namespace gallop::game
