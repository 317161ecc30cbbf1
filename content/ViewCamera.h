// A look at the ridden horse from a fixed side, for checking its gaits and jumps in screenshots
// (`gallop --view side`): the ride camera is moved beside, behind or in front of the horse after
// everything else has placed it. Not part of the game; the player's camera is left alone unless
// the option asks for this.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace gallop::content {

class ViewCamera : public Component {
    GALLOP_COMPONENT(ViewCamera)
public:
    // In the horse's own frame: x to its right, y up, z ahead.
    Vec3 offset{7.f, 1.3f, 0.f};
    Vec3 lookAt{0.f, 1.f, 0.f};

    // "side", "behind" or "front"; false for any other name. Once installed, the camera of every
    // ride scene gets the view.
    static bool install(const std::string& view);

    void onLateUpdate() override;
};

} // namespace gallop::content
