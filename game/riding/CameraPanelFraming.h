// Keeps the horse in sight beside a result panel: while one of `panels` is up, the ride camera's
// picture slides sideways (its lens, not its aim) so that what it looks at, the horse it circles,
// stands in the free part of the screen instead of behind the panel; it slides back when the
// panel goes. Eased on real time, so a frozen game still slides.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"

namespace gallop::game {

class CameraPanelFraming : public Component {
    GALLOP_COMPONENT(CameraPanelFraming)
public:
    std::vector<Ref<Entity>> panels;
    float shift = -0.5f;      // the camera's lens shift across while a panel is up
    float easeSeconds = 0.5f; // to slide all the way

    bool panelUp() const;
    void onLateUpdate() override;
};

} // namespace gallop::game
