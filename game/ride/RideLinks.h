// The ride's reach into the systems that sit above it: the shared sounds and music, the ads banner,
// the navigation guide's current hurdle, the ride camera's end-of-ride flag. Sounds and the banner are
// called by name on a component found by its class name (the shared ones made on first use from the
// object of the same name), so a ride runs whole, silently, where none of those systems exist; the
// guide and the camera read the state kept here.
#pragma once

#include <string>

#include "engine/core/Value.h"

namespace gallop {
class Component;
class Transform;
} // namespace gallop

namespace gallop::game {

class RideLinks {
public:
    // Calls METHOD by name on the first active component of class CLASSNAME; false when there is none.
    static bool callOn(const std::string& className, const std::string& method, const Value& arg = {});
    // The process-wide component of class CLASSNAME: the live one, else one made now from the object
    // registered under the same name; null when there is neither.
    static Component* shared(const std::string& className);

    // One of the audio manager's effect calls ("PlayClapSound", "PlayBling", ...).
    static void playSound(const std::string& method);
    // The volume (0..1) of the audio manager's music source, its `bgmSource`: lower while a ride runs.
    static void setMusicVolume(float volume);
    // Shows the ads banner and moves it to the top of the screen.
    static void showBannerAtTop();
    // The one place the banner is moved: the ads manager's `bannerView`, when it holds one, is an
    // object whose component takes "SetPosition" with a screen anchor ("Top", "BottomLeft"), as
    // the ad network's banner does. False when there is no banner to move.
    static bool moveBanner(const std::string& anchor);

    // The hurdle to jump next: the first at the start of a level, moved on by each hurdle passed.
    // The navigation guide points at it. Null when the course has none, or its scene is gone.
    static Transform* currentHurdle();
    static void setCurrentHurdle(Transform* hurdle);

    // Set by whatever ends a ride; the ride camera orbits the horse from then on and clears it when
    // it starts in the next scene.
    static inline bool Finishednow = false;
};

} // namespace gallop::game
