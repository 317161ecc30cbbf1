#include "game/ui/StaysBelow.h"

#include <algorithm>

#include "engine/core/Register.h"
#include "engine/ui/Rect.h"

namespace gallop::game {

GALLOP_REGISTER(StaysBelow, .property("gap", &StaysBelow::gap))

namespace {

// The lower screen edge of a shown, laid-out piece.
bool lowerEdge(const Entity& e, float& bottom) {
    if (!e.activeInHierarchy()) return false;
    const ui::Rect* r = e.getComponent<ui::Rect>();
    if (!r || r->laidOutIn() == 0) return false;
    bottom = std::max(bottom, r->screenBox().max.y);
    return true;
}

} // namespace

void StaysBelow::onStart() {
    if (const ui::Rect* r = getComponent<ui::Rect>()) home_ = r->anchoredPosition;
    started_ = true;
}

void StaysBelow::onLateUpdate() {
    ui::Rect* self = getComponent<ui::Rect>();
    const Entity* parent = entity().parent();
    const ui::Rect* frame = parent ? parent->getComponent<ui::Rect>() : nullptr;
    if (!started_ || !self || !frame || frame->laidOutIn() == 0) return;
    float bottom = -1e9f;
    bool any = false;
    for (const Ref<Entity>& e : above)
        if (const Entity* card = e.get()) any |= lowerEdge(*card, bottom);
    float y = home_.y;
    if (any) {
        // The parent's own units, measured down from its top edge, where a top-placed piece's
        // position is counted from.
        const float under = frame->screenToLocal(Vec2(0.f, bottom)).y - frame->localBox().min.y;
        y = std::max(home_.y, under + gap);
    }
    self->anchoredPosition.y = y;
}

} // namespace gallop::game
