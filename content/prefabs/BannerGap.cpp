#include "content/prefabs/BannerGap.h"

#include <algorithm>

#include "engine/core/Register.h"
#include "engine/ui/Rect.h"
#include "game/services/HouseAdScreen.h"

namespace gallop::content {

GALLOP_REGISTER(BannerGap, .property("top", &BannerGap::top).property("gap", &BannerGap::gap))

void BannerGap::onStart() {
    home_.clear();
    remember();
}

void BannerGap::remember() {
    // Whatever joins the list later (a part built after the HUD) stands at its own place until then.
    while (home_.size() < moved.size()) {
        const Ref<Entity>& e = moved[home_.size()];
        const ui::Rect* r = e ? e->getComponent<ui::Rect>() : nullptr;
        home_.push_back(r ? r->anchoredPosition : Vec2(0.f));
    }
}

void BannerGap::onLateUpdate() {
    // Only a banner along the top edge is in the row's way.
    const auto area = game::HouseAdScreen::bannerAreaOn(entity());
    const float banner = area && area->min.y <= 0.f ? area->max.y : 0.f;
    const float drop = banner > 0.f ? std::max(0.f, banner + gap - top) : 0.f;
    if (drop == drop_ && home_.size() == moved.size()) return;
    remember();
    drop_ = drop;
    for (size_t i = 0; i < moved.size(); ++i)
        if (ui::Rect* r = moved[i] ? moved[i]->getComponent<ui::Rect>() : nullptr)
            r->anchoredPosition = home_[i] + Vec2(0.f, drop);
}

} // namespace gallop::content
