// The sun: a directional light shining along its entity's forward axis (+Z), with an optional
// shadow. One sun lights a scene; with none, the renderer uses a default afternoon sun.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace gallop {

class Light : public Component {
    GALLOP_COMPONENT(Light)
public:
    Vec3 colour{1.f, 0.96f, 0.88f};
    float intensity = 1.f;
    bool shadows = true;
    float shadowStrength = 0.85f; // 1: no sunlight at all in shade; ambient always remains

    static Light* sun();
    void onEnable() override;
    void onDisable() override;
    Vec3 direction() const; // the way the light travels, unit length
};

} // namespace gallop
