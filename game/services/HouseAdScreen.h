// How the house ad network's ads look on the screen: a banner strip at its anchor, and the
// full-screen card of an interstitial (a horse) or a rewarded ad (a trophy and a progress bar)
// with its close button once the countdown has run. It mirrors the network each frame and draws
// over everything; the close button, Escape and the back button ask the network to close.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/ui/Box.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace gallop::game {

class HouseAdScreen : public Component {
    GALLOP_COMPONENT(HouseAdScreen)
public:
    // Builds the screens under `owner` (a process-wide entity).
    static HouseAdScreen* addTo(Entity& owner);

    static constexpr int kSortOrder = 1000;      // above every screen of the game
    static constexpr float kUnitsPerPoint = 2.f; // canvas units per density-independent point

    // Where the banner ad stands now on a canvas of CANVAS units (y down from the top-left
    // corner), or nothing while none shows. The one place that says where a banner is drawn.
    static std::optional<ui::Box> bannerArea(Vec2 canvas);
    // The same on the canvas that E is drawn on, in that canvas's units.
    static std::optional<ui::Box> bannerAreaOn(const Entity& e);

    Ref<Entity> banner;
    Ref<ui::Text> bannerTag;
    Ref<Entity> fullScreen;
    Ref<ui::Image> picture;
    Ref<ui::Text> title;
    Ref<ui::Text> line;
    Ref<ui::Text> countdown;
    Ref<Entity> countdownDisc;
    Ref<ui::Button> closeButton;
    Ref<Entity> rewardWell;
    Ref<ui::Image> rewardBar;
    Ref<ui::Text> rewardText;
    Ref<ui::Text> fullTag;

    // The close button's action.
    void Close();

    void onLateUpdate() override;

private:
    uint32_t shownAd_ = 0;
    // The control that had the keys when a full-screen ad came up; its highlight would otherwise
    // show over the ad, and it gets the keys back when the ad goes.
    Ref<ui::Selectable> focusBefore_;
    bool focusWasVisible_ = false;
};

} // namespace gallop::game
