/*
 * Lights join a shared list while enabled and leave it when disabled. The renderer asks sun() for
 * one each frame, and the test there accepts any light, so the first in the list wins.
 */
#include "engine/render/Light.h"

#include "engine/core/ComponentList.h"
#include "engine/core/Register.h"

namespace gallop {

GALLOP_REGISTER(Light, .property("intensity", &Light::intensity).property("shadows", &Light::shadows))

namespace {
ComponentList<Light>& lights() {
    static auto* list = new ComponentList<Light>(); // never destroyed: lights may go at exit
    return *list;
}
} // namespace

Light* Light::sun() {
    return lights().first([](Light&) { return true; });
}

void Light::onEnable() {
    lights().add(*this);
}

void Light::onDisable() {
    lights().remove(*this);
}

Vec3 Light::direction() const {
    return glm::normalize(transform().forward());
}

} // namespace gallop
