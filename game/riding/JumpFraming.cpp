/*
 * On each fixed step in the air, lowers the look point by a share of the horse's rise since it was
 * last grounded; on the ground that drop decays to zero.
 */
#include "game/riding/JumpFraming.h"

#include <algorithm>
#include <cmath>

#include "animal/MAnimal.h"
#include "engine/core/Register.h"
#include "engine/core/Time.h"
#include "game/riding/CameraTarget.h"

namespace gallop::game {

GALLOP_REGISTER(JumpFraming, .property("hold", &JumpFraming::hold).property("ease", &JumpFraming::ease))

void JumpFraming::onFixedUpdate() {
    if (!target) target = getComponent<CameraTarget>();
    if (!animal) animal = getComponent<MAnimal>();
    CameraTarget* t = target.get();
    const MAnimal* a = animal.get();
    if (!t || !a) return;
    const float y = transform().position().y;
    if (!started_) {
        // Taken once, before the first write below: a later reading would already include the
        // drop.
        baseY_ = t->lookOffset.y;
        groundY_ = y;
        started_ = true;
    }
    if (a->grounded()) {
        groundY_ = y;
        // Back onto the horse smoothly, should it land lower or higher than it took off.
        lowered_ *= std::exp(-ease * Time::fixedStep);
        if (lowered_ < 1e-3f) lowered_ = 0.f;
    } else {
        // With hold at 0.7, a rise of 1 m gives a drop of 0.7 m; below the take-off height the
        // drop is zero.
        lowered_ = hold * std::max(0.f, y - groundY_);
    }
    t->lookOffset.y = baseY_ - lowered_;
}

} // namespace gallop::game
