// A bar of a hurdle that can be knocked: its first collision counts against the hurdle (when that is
// the one being jumped) and throws the bar up; after that the bar no longer reacts.
#pragma once

#include "engine/core/Component.h"

namespace gallop::game {

class Hurdle;

class HurdlePipe : public Component {
    GALLOP_COMPONENT(HurdlePipe)
public:
    Ref<Hurdle> hurdle; // the hurdle of the bar's parent object, found at start

    static constexpr float knockImpulse = 50.f;

    void onStart() override;
    void onCollisionEnter(const Collision& collision) override;
};

} // namespace gallop::game
