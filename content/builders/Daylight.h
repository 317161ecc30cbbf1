// The scenes' afternoon, in one place: the sky, the ambient light and a warm sun, with the
// few values a scene tunes to its size (where fog starts and ends, how far shadows reach, where
// the sun stands); and the scene's first camera, which the ride camera rig takes over.
#pragma once

#include "engine/core/Math.h"

namespace gallop {
class Entity;
}

namespace gallop::content {

struct Daylight {
    float fogStart = 80.f;
    float fogEnd = 420.f;
    float shadowDistance = 70.f;
    Vec3 sunEuler{48.f, -30.f, 0.f};
};

// Sets the render settings and makes the "Sun", which it returns.
Entity* applyDaylight(const Daylight& d);
// "Main Camera", tagged so, at `at` looking at `target`.
Entity* firstCamera(const Vec3& at, const Vec3& target, float farClip);

} // namespace gallop::content
