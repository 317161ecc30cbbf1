/*
 * Counts presses, passes clicks on only while interactable, and fades the graphic's tint towards
 * the current state.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace gallop::ui {

bool Selectable::focused() const {
    return UiSystem::focused() == this;
}

Graphic* Selectable::tintedGraphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return entity().getComponent<Graphic>();
}

void Selectable::onPointerDown(const PointerEvent&) {
    // A count and not a flag: with two fingers on the control it stays pressed until both lift.
    ++presses_;
}

void Selectable::onPointerUp(const PointerEvent&) {
    if (presses_ > 0) --presses_;
}

void Selectable::onPointerClick(const PointerEvent& e) {
    if (interactable) clicked(e);
}

void Selectable::onDisable() {
    presses_ = 0;
}

void Selectable::refreshTint(float dt) {
    Graphic* g = tintedGraphic();
    if (!g) return;
    Vec4 want = !interactable ? disabledTint : pressed() ? pressedTint : normalTint;
    if (fadeSeconds <= 0 || dt <= 0) {
        g->tint = want;
        return;
    }
    // Moves by a share of the remaining gap, a fifth for 0.016 s of a 0.08 s fade, so the snap
    // below is what ends it.
    float t = glm::clamp(dt / fadeSeconds, 0.f, 1.f);
    g->tint += (want - g->tint) * t;
    if (glm::all(glm::lessThan(glm::abs(want - g->tint), Vec4(0.004f)))) g->tint = want;
}

} // namespace gallop::ui
