// Lets a knocked pole or wall block fall: it floats in its cups without gravity (resting on them
// would count as a knock), and from its first contact on it drops like any loose piece.
#pragma once

#include "engine/core/Component.h"

namespace gallop::content {

class PoleDrop : public Component {
    GALLOP_COMPONENT(PoleDrop)
public:
    bool dropped = false;

    void onCollisionEnter(const Collision& collision) override;
};

} // namespace gallop::content
