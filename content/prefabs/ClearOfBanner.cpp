#include "content/prefabs/ClearOfBanner.h"

#include <algorithm>
#include <vector>

#include "engine/core/Register.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiSystem.h"
#include "game/services/HouseAdScreen.h"

namespace gallop::content {

GALLOP_REGISTER(ClearOfBanner, .property("gap", &ClearOfBanner::gap)
                                   .property("margin", &ClearOfBanner::margin)
                                   .property("least", &ClearOfBanner::least))

namespace {

// The box a Rect takes inside PARENT, worked out as the layout pass does (without turns and
// scales, which the card's pieces do not use), so the card can be placed before it is first drawn.
ui::Box boxIn(const ui::Rect& r, const ui::Box& parent) {
    Vec2 pivotPoint, size;
    r.resolve(parent, pivotPoint, size);
    const Vec2 min = pivotPoint - r.pivot * size;
    return {min, min + size};
}

ui::Box unite(const ui::Box& a, const ui::Box& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

// Every piece under E, hidden ones too: the reach must not change as a reason line comes and goes.
void growBy(const Entity& e, const ui::Box& box, ui::Box& reach) {
    for (size_t i = 0; Entity* c = e.child(i); ++i) {
        const ui::Rect* r = c->getComponent<ui::Rect>();
        const ui::Box b = r ? boxIn(*r, box) : box;
        if (r && !b.empty()) reach = unite(reach, b);
        growBy(*c, b, reach);
    }
}

} // namespace

void ClearOfBanner::onLateUpdate() {
    Entity* c = card.get();
    ui::Rect* r = c ? c->getComponent<ui::Rect>() : nullptr;
    const ui::Canvas* canvas = c ? c->getComponentInParent<ui::Canvas>() : nullptr;
    if (!r || !canvas) return;
    if (!kept_) {
        home_ = r->anchoredPosition;
        for (const Ref<Entity>& e : along) {
            const ui::Rect* ar = e ? e->getComponent<ui::Rect>() : nullptr;
            alongHome_.push_back(ar ? ar->anchoredPosition : Vec2(0.f));
        }
        kept_ = true;
    }
    const Vec2 screen = ui::UiSystem::screenSize();
    const Vec2 size = screen.x > 0 ? canvas->sizeFor(screen) : Vec2(1280, 720);

    // The card's parent chain down from the canvas, at the card's built place.
    std::vector<const Entity*> chain;
    for (const Entity* e = c; e && !e->getComponent<ui::Canvas>(); e = e->parent()) chain.push_back(e);
    ui::Box parent{Vec2(0.f), size};
    for (size_t i = chain.size(); i-- > 1;)
        if (const ui::Rect* pr = chain[i]->getComponent<ui::Rect>()) parent = boxIn(*pr, parent);
    ui::Rect built = *r;
    built.anchoredPosition = home_;
    const ui::Box home = boxIn(built, parent);
    reach_ = home;
    growBy(*c, home, reach_);

    const Vec2 pivot = home.min + r->pivot * home.size();
    float s = 1.f;
    Vec2 shift(0.f);
    const auto banner = game::HouseAdScreen::bannerAreaOn(*c);
    if (banner && banner->overlaps(reach_)) {
        // The room on the far side of the banner: below one along the top, above one at the foot.
        const bool atTop = banner->center().y < size.y * 0.5f;
        const float from = atTop ? banner->max.y + gap : margin;
        const float to = atTop ? size.y - margin : banner->min.y - gap;
        s = std::clamp(std::min((to - from) / reach_.height(), (size.x - 2.f * margin) / reach_.width()),
                       least, 1.f);
        // Shrunk about the card's pivot, then moved into the room, on the side it stood nearest.
        const ui::Box shrunk{pivot + (reach_.min - pivot) * s, pivot + (reach_.max - pivot) * s};
        shift.y = atTop ? from - shrunk.min.y : to - shrunk.max.y;
        const float mid = reach_.center().x - size.x * 0.5f;
        shift.x = mid > 0.f ? reach_.max.x - shrunk.max.x : mid < 0.f ? reach_.min.x - shrunk.min.x : 0.f;
    }
    scale_ = s;
    r->anchoredPosition = home_ + shift;
    c->transform().setLocalScale({s, s, 1.f});
    for (size_t i = 0; i < along.size() && i < alongHome_.size(); ++i) {
        Entity* e = along[i].get();
        ui::Rect* ar = e ? e->getComponent<ui::Rect>() : nullptr;
        if (!ar) continue;
        // Its own pivot goes where the card's shrinking and moving takes that point.
        ui::Rect built = *ar;
        built.anchoredPosition = alongHome_[i];
        const ui::Box b = boxIn(built, parent);
        const Vec2 at = b.min + ar->pivot * b.size();
        ar->anchoredPosition = alongHome_[i] + (pivot + (at - pivot) * s + shift - at);
        e->transform().setLocalScale({s, s, 1.f});
    }
}

} // namespace gallop::content
