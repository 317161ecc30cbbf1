// A marker of a simple follower's chain (JAIHorse): where to get to, how close counts, and the
// marker after it. It does nothing at run time.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Entity.h"

namespace gallop::game {

class JWayPoint : public Component {
    GALLOP_COMPONENT(JWayPoint)
public:
    float stopingDistance = 1.f;
    Ref<Entity> next; // empty on the last marker
};

} // namespace gallop::game
