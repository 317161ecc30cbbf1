// The root of a screen overlay. Its children are laid out on a reference resolution (1280 x 720
// unless changed) scaled to the screen: `match` 0 follows the screen's width, 1 its height, and
// values between blend the two (on a log scale). Canvases with a higher sortOrder draw on top.
#pragma once

#include "engine/ui/Element.h"

namespace gallop::ui {

class Canvas : public Element {
    GALLOP_COMPONENT(Canvas)
public:
    Canvas() : Element(RoleCanvas) {}

    float referenceWidth = 1280;
    float referenceHeight = 720;
    float match = 0.5f;
    int sortOrder = 0;
    // Whether arrow keys and the D-pad move between this canvas's controls; a riding HUD whose
    // arrows steer the horse turns it off.
    bool keyNavigation = true;

    // Screen pixels per canvas unit for a screen of that size.
    float scaleFor(Vec2 screen) const;
    // Canvas units of the whole screen.
    Vec2 sizeFor(Vec2 screen) const { return screen / scaleFor(screen); }

    void onEnable() override;
    void onDisable() override;

    // Order of creation, to keep the draw order of equal sort orders stable.
    uint64_t serial() const { return serial_; }

private:
    uint64_t serial_ = 0;
};

} // namespace gallop::ui
