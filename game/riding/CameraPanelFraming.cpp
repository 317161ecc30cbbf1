/*
 * Moves the camera's sideways lens shift a step per late update towards `shift` while a panel is
 * active, and towards zero otherwise.
 */
#include "game/riding/CameraPanelFraming.h"

#include <algorithm>

#include "engine/core/Register.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace gallop::game {

GALLOP_REGISTER(CameraPanelFraming, .property("shift", &CameraPanelFraming::shift)
                                        .property("easeSeconds", &CameraPanelFraming::easeSeconds))

bool CameraPanelFraming::panelUp() const {
    for (const Ref<Entity>& p : panels)
        if (p && p->activeInHierarchy()) return true;
    return false;
}

void CameraPanelFraming::onLateUpdate() {
    Camera* cam = getComponent<Camera>();
    if (!cam) return;
    const float want = panelUp() ? shift : 0.f;
    // A full slide takes easeSeconds: with shift -0.5, 0.5 seconds and a 0.02 second frame, each
    // step is 0.02. The floor keeps a zero easeSeconds from dividing by zero.
    const float step = std::abs(shift) * Time::unscaledDelta() / std::max(easeSeconds, 1e-3f);
    float& x = cam->lensShift.x;
    x = want > x ? std::min(want, x + step) : std::max(want, x - step);
}

} // namespace gallop::game
