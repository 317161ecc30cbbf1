#include "game/menus/InputFieldTrick.h"

#include "engine/core/Register.h"

namespace gallop::game {

GALLOP_REGISTER(InputFieldTrick)

void InputFieldTrick::onEnable() {
    shift(1.f);
}

void InputFieldTrick::onDisable() {
    shift(-1.f);
}

void InputFieldTrick::shift(float sign) {
    float h;
    if (sign > 0) {
        const ui::Rect* own = getComponent<ui::Rect>();
        // Before its first layout a rectangle knows only the size it was given.
        const float height = own ? (own->size().y > 0.f ? own->size().y : own->sizeDelta.y) : 0.f;
        h = height + kGap;
        applied_ = h;
    } else {
        // Hiding takes back exactly what showing added, even if the field was resized meanwhile.
        h = -applied_;
        applied_ = 0.f;
    }
    if (ui::Rect* d = dRectTransform.get()) d->sizeDelta.y += h;
    if (ui::Rect* b = bRectTransform.get()) b->anchoredPosition.y += h;
}

} // namespace gallop::game
