/*
 * Each update takes the elapsed game time off one countdown, which serves both as the picture's
 * alpha and as the signal to destroy it.
 */
#include "game/services/Splash.h"

#include <algorithm>

#include "engine/core/Register.h"
#include "engine/core/Time.h"

namespace gallop::game {

GALLOP_REGISTER(Splash, .property("fade", &Splash::fade))

void Splash::onUpdate() {
    fade -= Time::delta();
    ui::RawImage* picture = splash.get();
    if (picture) picture->colour = Vec4(1.f, 1.f, 1.f, std::clamp(fade, 0.f, 1.f));
    if (fade < 0.f && picture) destroy(&picture->entity());
}

} // namespace gallop::game
