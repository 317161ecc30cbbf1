// The ride's reach into the systems that sit above it: the shared sounds and music, the ads banner,
// the navigation guide's current hurdle, the ride camera's end-of-ride flag. Sounds and the banner are
// called by name on a component found by its class name, so a ride runs whole, silently, before any
// of those systems exist; the guide and the camera read the state kept here.
#pragma once

#include <string>

#include "engine/core/Value.h"

namespace gallop {
class Transform;
}

namespace gallop::game {

class RideLinks {
public:
    // Calls METHOD by name on the first active component of class CLASSNAME; false when there is none.
    static bool callOn(const std::string& className, const std::string& method, const Value& arg = {});

    // One of the audio manager's effect calls ("PlayClapSound", "PlayBling", ...).
    static void playSound(const std::string& method);
    // The background music source's volume (0..1) while a ride runs.
    static void setMusicVolume(float volume);
    // Shows the ads banner and moves it to the top of the screen.
    static void showBannerAtTop();

    // The hurdle to jump next: the first at the start of a level, moved on by each hurdle passed.
    // The navigation guide points at it. Null when the course has none, or its scene is gone.
    static Transform* currentHurdle();
    static void setCurrentHurdle(Transform* hurdle);

    // Set by whatever ends a ride; the ride camera orbits the horse from then on and clears it when
    // it starts in the next scene.
    static inline bool Finishednow = false;
};

} // namespace gallop::game
