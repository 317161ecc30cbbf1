/*
 * Builds three touch controls out of HudKit pieces and hands back the engine component that drives
 * each. The builders share one path: a node for the whole control carries an image that takes the
 * touch, the drawn parts are added as children, and the toggle or slider is then given references
 * to the parts it shows or moves. Nothing is kept here between calls; the current value and any
 * callbacks are left to the caller.
 */
#include "game/ui/HudControls.h"

#include <algorithm>

#include "engine/ui/Colour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "game/ui/HudKit.h"

namespace gallop::game {

using namespace ui;

namespace {
const Vec4 kWhite{1.f};
} // namespace

// The tile is drawn twice, plain and chosen, the second as a child laid over the first, so
// choosing it only means showing one entity.
Toggle* HudControls::choice(const std::string& name, Entity* parent, Align a, Vec2 pos, Vec2 size,
                            Vec4 accent, const std::string& sprite, const std::string& caption, Vec4 face) {
    Entity* e = HudKit::node(name, parent, a, pos, size);
    Image* plain = HudKit::picture(e, "button", face, true);
    auto* t = e->addComponent<Toggle>();
    t->targetGraphic = plain;
    const Vec4 ink = rgb(HudKit::kInk);
    // The icon grows with the tile up to a cap: a tile 100 high gets 46, and from about 113 up it
    // stays at 52.
    const float iconSize = std::min(size.y * 0.46f, 52.f);
    // Without an icon the caption is the face, large.
    auto look = [&](Entity* on, Vec4 colour) {
        if (sprite.empty()) {
            HudKit::label("Caption", on, caption, size.y * 0.42f, true, Align::Center, colour)
                ->rect()
                .stretch(4, 0, 4, 8);
            return;
        }
        HudKit::icon("Icon", on, sprite, Align::Top, {0, 12}, iconSize, colour);
        HudKit::label("Caption", on, caption, 20, true, Align::Bottom, colour)->rect().stretch(4, 0, 4, 16);
    };
    look(e, ink);
    // Chosen: the tile in the accent colour with a tick in its corner, drawn over the plain one.
    Entity* chosen = HudKit::node("Chosen", e, Align::Center, {0, 0}, size);
    // Replaces the fixed size given above, so the overlay follows the tile if its size changes
    // later.
    chosen->getComponent<Rect>()->stretch();
    // Raycasts are off on the overlay, so a press on a chosen tile still lands on the plain one
    // beneath.
    HudKit::picture(chosen, "button", accent, true)->raycastTarget = false;
    // Ink is picked afresh against the accent, since the plain tile's dark ink may not read on it.
    look(chosen, HudKit::inkOn(accent));
    Entity* badge = HudKit::node("Tick", chosen, Align::TopRight, {6, -6}, {34, 34});
    HudKit::picture(badge, "circle", rgb(HudKit::kGold))->raycastTarget = false;
    HudKit::icon("Icon", badge, "check", Align::Center, {0, 0}, 22, rgb(HudKit::kInk));
    // The toggle gets the whole overlay as its graphic, so the accent tile, caption and tick
    // appear and vanish together.
    t->graphic = chosen;
    chosen->setActive(false);
    return t;
}

Toggle* HudControls::onOffSwitch(const std::string& name, Entity* parent, Align a, Vec2 pos, Vec4 accent) {
    const Vec2 size = kSwitchSize;
    // Leaves 6 units above and below the knob, matching its inset at either end: 60 - 12 = 48, so
    // the knob covers 6 to 54 when off and 64 to 112 when on, out of 118.
    const float knob = size.y - 12.f;
    // The control is taller than the switch drawn, so a thumb finds it easily.
    Entity* e = HudKit::node(name, parent, a, pos, {size.x, kSwitchTouchHeight});
    HudKit::picture(e, "white", Vec4(0.f)); // clear, but it takes the touch
    auto* t = e->addComponent<Toggle>();
    Entity* body = HudKit::node("Track", e, Align::Center, {0, 0}, size);
    Image* track = HudKit::picture(body, "panel", rgb(0xcbb998), true);
    track->raycastTarget = false;
    // State tints go to the drawn track, because the image that takes the touch is clear and would
    // show none.
    t->targetGraphic = track;
    Entity* off = HudKit::node("Knob", body, Align::Left, {6, 0}, {knob, knob});
    HudKit::picture(off, "circle", kWhite)->raycastTarget = false;
    HudKit::icon("Icon", off, "cross", Align::Center, {0, 0}, knob * 0.5f, rgb(0x8a7a60));
    // The on state is a second full track with its own knob, covering the off one; no knob is
    // moved.
    Entity* on = HudKit::node("On", body, Align::Center, {0, 0}, size);
    on->getComponent<Rect>()->stretch();
    HudKit::picture(on, "panel", accent, true)->raycastTarget = false;
    Entity* k = HudKit::node("Knob", on, Align::Right, {-6, 0}, {knob, knob});
    HudKit::picture(k, "circle", kWhite)->raycastTarget = false;
    HudKit::icon("Icon", k, "check", Align::Center, {0, 0}, knob * 0.55f, accent);
    t->graphic = on;
    on->setActive(false);
    return t;
}

Slider* HudControls::slider(const std::string& name, Entity* parent, Align a, Vec2 pos, Vec2 size,
                            Vec4 accent) {
    // The control is taller than its track, so a thumb finds it easily.
    Entity* e = HudKit::node(name, parent, a, pos, size);
    HudKit::picture(e, "white", Vec4(0.f)); // clear, but it takes the touch
    auto* s = e->addComponent<Slider>();
    const float h = 20.f;
    // The track stops a quarter of the control's height short of each end, leaving room for the
    // handle: a control of 400 by 80 gets a track of 360 with 20 to spare on either side.
    Entity* track = HudKit::node("Track", e, Align::Center, {0, 0}, {size.x - size.y * 0.5f, h});
    HudKit::picture(track, "panel", rgb(0xcbb998), true);
    s->targetGraphic = track->getComponent<Image>();
    Entity* fill = Entity::create("Fill", track);
    auto* fillRect = fill->addComponent<Rect>();
    HudKit::picture(fill, "panel", accent, true)->raycastTarget = false;
    Entity* handle = Entity::create("Handle", track);
    auto* handleRect = handle->addComponent<Rect>();
    // The slider moves it along the track; across it, it stays centred at its own size.
    handleRect->anchorMin.y = handleRect->anchorMax.y = 0.5f;
    // A control 50 high gets a knob of 40; from 65 up it stays at 52.
    const float knob = std::min(size.y * 0.8f, 52.f);
    handleRect->setSize({knob, knob});
    Entity* rim = HudKit::node("Rim", handle, Align::Center, {0, 3}, {knob, knob});
    HudKit::picture(rim, "circle", rgba(0x00000040))->raycastTarget = false;
    HudKit::picture(handle, "circle", kWhite)->raycastTarget = false;
    Entity* dot = HudKit::node("Dot", handle, Align::Center, {0, 0}, {knob * 0.42f, knob * 0.42f});
    HudKit::picture(dot, "circle", accent)->raycastTarget = false;
    s->fillRect = fillRect;
    s->handleRect = handleRect;
    s->minValue = 0.f;
    s->maxValue = 1.f;
    s->keyStep = 0.1f;
    return s;
}

} // namespace gallop::game
