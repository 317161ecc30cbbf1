// The showroom camera is never quite still: it sways slowly round the horse and rises and sinks a
// little, always looking at the same spot, so the home scene feels filmed rather than frozen. It
// starts from where it was placed and moves by game time only.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace gallop::game {

class CameraDrift : public Component {
    GALLOP_COMPONENT(CameraDrift)
public:
    Vec3 target{0.f};    // the spot it keeps looking at
    float swayDeg = 3.f; // how far it swings round the target either way
    float swaySeconds = 26.f;
    float bob = 0.07f; // metres up and down
    float bobSeconds = 17.f;
    float breathe = 0.025f; // share of the distance it moves in and out
    float breatheSeconds = 21.f;

    // Where the camera stands `seconds` after the drift began, for a camera placed at `from`.
    Vec3 positionAt(const Vec3& from, double seconds) const;

    void onStart() override;
    void onLateUpdate() override;

private:
    Vec3 from_{0.f};
    double elapsed_ = 0.0;
};

} // namespace gallop::game
