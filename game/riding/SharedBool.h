// A flag that several components share, such as "the wheel is held". Lives on an entity so
// others hold it by Ref.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace gallop::game {

class SharedBool : public Component {
    GALLOP_COMPONENT(SharedBool)
public:
    bool Value = false;
    Event<bool> changed;

    void set(bool v) {
        Value = v;
        changed(v);
    }
};

} // namespace gallop::game
