// The scene's light and air: sky gradient, ambient light, distance fog. A scene's builder sets
// them; they return to the defaults (a clear warm afternoon) whenever a scene is unloaded.
#pragma once

#include "engine/core/Math.h"

namespace gallop {

struct RenderSettings {
    // Sky, in sRGB: straight up, at the horizon, and below it (seen past the edge of the world).
    Vec3 skyZenith{0.28f, 0.52f, 0.86f};
    Vec3 skyHorizon{0.80f, 0.88f, 0.95f};
    Vec3 skyGround{0.55f, 0.58f, 0.52f};
    bool sunDisc = true;

    // Ambient light from the sky above and bounced off the ground below, scaled by intensity.
    Vec3 ambientSky{0.62f, 0.72f, 0.90f};
    Vec3 ambientGround{0.52f, 0.46f, 0.36f};
    float ambientIntensity = 0.55f;

    // Fog thickens from fogStart to fogEnd metres towards fogColour (the horizon's by default).
    bool fog = true;
    float fogStart = 60.f;
    float fogEnd = 450.f;
    bool fogFollowsHorizon = true;
    Vec3 fogColour{0.80f, 0.88f, 0.95f};

    float exposure = 1.f;
    // How far shadows reach from the camera, in metres.
    float shadowDistance = 60.f;

    static RenderSettings& get();
    static void reset();
};

} // namespace gallop
