// A two-component value that several components share: the steering control writes the axis
// here and whoever drives the horse reads it. Lives on an entity so others hold it by Ref.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace gallop::game {

class SharedVector2 : public Component {
    GALLOP_COMPONENT(SharedVector2)
public:
    Vec2 Value{0.f};
    Event<Vec2> changed; // raised on every set, even with the same value

    void set(Vec2 v) {
        Value = v;
        changed(v);
    }
};

} // namespace gallop::game
