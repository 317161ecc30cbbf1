/*
 * Shows the tilt display while the joystick reads the accelerometer, and then places the bead from
 * its turn axis each frame.
 */
#include "game/riding/TiltGauge.h"

#include <algorithm>

#include "engine/core/Register.h"
#include "engine/ui/Rect.h"
#include "game/riding/MobileJoystick.h"

namespace gallop::game {

GALLOP_REGISTER(TiltGauge)

float TiltGauge::beadOffset(float turn) const {
    const ui::Rect* track = getComponent<ui::Rect>();
    const ui::Rect* b = bead.get();
    if (!track || !b) return 0.f;
    // Half the spare width keeps the bead inside: track 200, bead 40 gives 80 either way, so turn
    // 0.5 sits at 40.
    const float travel = std::max(0.f, (track->size().x - b->size().x) * 0.5f);
    return std::clamp(turn, -1.f, 1.f) * travel;
}

void TiltGauge::onUpdate() {
    const MobileJoystick* j = joystick.get();
    const bool tilt = j && j->useAccelerometer;
    if (Entity* d = display.get(); d && d->activeSelf() != tilt) d->setActive(tilt);
    if (!tilt) return;
    if (ui::Rect* b = bead.get()) b->anchoredPosition = {beadOffset(j->XAxis()), 0.f};
}

} // namespace gallop::game
