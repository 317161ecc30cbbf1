/*
 * Forwards a banner's commands to AdNetwork under the id held in `ad`, resolving anchor names to
 * AdAnchor values before a move.
 */
#include "engine/platform/BannerView.h"

#include "engine/core/Log.h"
#include "engine/core/Register.h"

namespace gallop {

GALLOP_REGISTER(BannerView, .method("SetPosition", &BannerView::SetPosition)
                                .method("Show", &BannerView::Show)
                                .method("Hide", &BannerView::Hide))

std::optional<AdAnchor> BannerView::anchorNamed(const std::string& name) {
    static const char* names[] = {"Top",        "Bottom",      "TopLeft", "TopRight",
                                  "BottomLeft", "BottomRight", "Center"};
    // The index is cast straight to AdAnchor, so the table must keep the enum's order: "TopLeft"
    // is entry 2 and becomes AdAnchor(2).
    for (int i = 0; i < 7; ++i)
        if (name == names[i]) return AdAnchor(i);
    return std::nullopt;
}

void BannerView::SetPosition(std::string anchor) {
    if (auto where = anchorNamed(anchor))
        AdNetwork::setPosition(ad, *where);
    else
        Log::error("ads: no banner position named '", anchor, "'");
}

void BannerView::Show() {
    AdNetwork::show(ad);
}

void BannerView::Hide() {
    AdNetwork::hide(ad);
}

} // namespace gallop
