/*
 * Works out a canvas's scale and enters it with UiSystem while it is enabled.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Register.h"
#include "engine/ui/UiSystem.h"

namespace gallop::ui {

GALLOP_REGISTER(Canvas, .property("sortOrder", &Canvas::sortOrder).property("match", &Canvas::match))

float Canvas::scaleFor(Vec2 screen) const {
    if (screen.x <= 0 || screen.y <= 0 || referenceWidth <= 0 || referenceHeight <= 0) return 1.f;
    float m = glm::clamp(match, 0.f, 1.f);
    // Twice the reference width at the same height gives logs 1 and 0; match 0.5 then yields
    // 2^0.5, about 1.41.
    float lw = std::log2(screen.x / referenceWidth), lh = std::log2(screen.y / referenceHeight);
    return std::exp2(lw + (lh - lw) * m);
}

void Canvas::onEnable() {
    static uint64_t next = 0;
    // Given once, so re-enabling keeps the canvas's place.
    if (serial_ == 0) serial_ = ++next;
    UiSystem::addCanvas(this);
}

void Canvas::onDisable() {
    UiSystem::removeCanvas(this);
}

} // namespace gallop::ui
