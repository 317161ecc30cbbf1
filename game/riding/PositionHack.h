// Holds an object at the height it started at, whatever moves it about (a marker that must not
// bob with the horse it rides on).
#pragma once

#include "engine/core/Component.h"

namespace gallop::game {

class PositionHack : public Component {
    GALLOP_COMPONENT(PositionHack)
public:
    float y = 0.f;

    void onStart() override;
    void onUpdate() override;
};

} // namespace gallop::game
