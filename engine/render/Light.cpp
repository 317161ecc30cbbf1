#include "engine/render/Light.h"

#include "engine/core/Register.h"

namespace gallop {

GALLOP_REGISTER(Light, .property("intensity", &Light::intensity).property("shadows", &Light::shadows))

Light* Light::sun() {
    for (Light* l : findComponents<Light>())
        if (l->enabled()) return l;
    return nullptr;
}

Vec3 Light::direction() const {
    return glm::normalize(transform().forward());
}

} // namespace gallop
