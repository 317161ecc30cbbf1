// Keeps an object at a fixed offset from a target, placed after the frame's updates so it sees
// where the target ended up.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Entity.h"

namespace gallop::game {

class FollowTarget : public Component {
    GALLOP_COMPONENT(FollowTarget)
public:
    Ref<Entity> target;
    Vec3 offset{0.f, 7.5f, 0.f};

    void onLateUpdate() override;
};

} // namespace gallop::game
