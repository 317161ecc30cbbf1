// A picture on the splash that fades: solid for the first second (its alpha is the seconds left,
// shown as opaque above 1), fading out over the next, then gone.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/ui/RawImage.h"

namespace gallop::game {

class Splash : public Component {
    GALLOP_COMPONENT(Splash)
public:
    Ref<ui::RawImage> splash;
    float fade = 2.f;

    void onUpdate() override;
};

} // namespace gallop::game
