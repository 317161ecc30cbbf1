// A soft dark patch on the ground under a horse, for the low graphics setting, which draws no
// shadow map: without it the horse looks pasted onto the sand. It lies on whatever ground is
// under the horse (the field's slopes too), turns with the horse, and as the horse leaves the
// ground over a fence it stays down there, fading and spreading, so the jump reads. With a shadow
// map (the other settings) it is not drawn.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/render/Material.h"

namespace gallop {
class MeshRenderer;
}

namespace gallop::content {

class ContactShadow : public Component {
    GALLOP_COMPONENT(ContactShadow)
public:
    float length = 1.25f; // the patch's half-length along the horse, and its half-width across,
    float width = 0.5f;   // in metres at the horse's own scale
    float opacity = 0.5f; // at its darkest, under a horse standing on the ground

    // Puts one under HORSE, sized for a horse WITHERS metres tall.
    static ContactShadow* addTo(Entity& horse, float withers);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onLateUpdate() override;

private:
    Ref<Entity> patch_;
    Ref<MeshRenderer> drawn_;
    MaterialPtr material_;
};

} // namespace gallop::content
