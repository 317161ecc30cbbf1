// Turns its entity steadily about the up axis: the coins over the fences.
#pragma once

#include "engine/core/Component.h"

namespace gallop::content {

class Spinner : public Component {
    GALLOP_COMPONENT(Spinner)
public:
    float degreesPerSecond = 120.f;

    void onUpdate() override;
};

} // namespace gallop::content
