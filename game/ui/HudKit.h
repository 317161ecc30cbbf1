// The ride screens' look in one place: the palette, a chapter's accent colour, and the few pieces
// every HUD and panel is made of (cards with a soft shadow, icons, bold labels, icon buttons), so
// the readouts, the pause panel and the result panels all read as one game.
#pragma once

#include <string>

#include "engine/core/Entity.h"
#include "engine/ui/Align.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace gallop::game {

class HudKit {
public:
    static constexpr uint32_t kInk = 0x2b2118;   // text on cards
    static constexpr uint32_t kCard = 0xfff8ec;  // the cards' cream
    static constexpr uint32_t kSand = 0xefe1c6;  // sunken wells inside cards
    static constexpr uint32_t kGold = 0xf2b320;  // coins, stars, the highlight
    static constexpr uint32_t kWood = 0x8a5a35;  // secondary buttons
    static constexpr uint32_t kGreen = 0x3f9b4f; // go on: resume, next
    static constexpr uint32_t kRed = 0xc8462f;   // a fault, a failed ride

    // Show jumping red, the race's blue, free roam's green.
    static Vec4 accent(int chapter);

    // An empty UI node pinned to a corner or edge of its parent.
    static Entity* node(const std::string& name, Entity* parent, ui::Align a, Vec2 pos, Vec2 size);
    // A rounded card with its shadow beneath; the card is returned, the shadow is its sibling so
    // hiding the card's parent hides both.
    static Entity* card(const std::string& name, Entity* parent, ui::Align a, Vec2 pos, Vec2 size,
                        Vec4 colour, float lift = 6.f);
    static ui::Image* picture(Entity* e, const std::string& sprite, Vec4 colour, bool sliced = false);
    static ui::Image* icon(const std::string& name, Entity* parent, const std::string& sprite, ui::Align a,
                           Vec2 pos, float size, Vec4 colour);
    // A clock face built from discs and bars, since the atlas has no clock.
    static Entity* clockIcon(Entity* parent, ui::Align a, Vec2 pos, float size, Vec4 colour);
    static ui::Text* label(const std::string& name, Entity* parent, const std::string& text, float size,
                           bool bold, ui::Align align, Vec4 colour);
    // White, or the ink on colours too light for white to read on.
    static Vec4 inkOn(Vec4 colour);
    // A raised button in COLOUR with a white (or, on a light colour, ink) icon and, when given, a caption
    // under or beside it.
    static ui::Button* button(const std::string& name, Entity* parent, ui::Align a, Vec2 pos, Vec2 size,
                              Vec4 colour, const std::string& sprite, const std::string& caption = "");
    // A round button: a coloured disc with a white icon.
    static ui::Button* roundButton(const std::string& name, Entity* parent, ui::Align a, Vec2 pos, float size,
                                   Vec4 colour, const std::string& sprite);
    // A screen-filling dimmer that also keeps touches and focus off what lies under a panel.
    static Entity* backdrop(Entity* parent, float alpha);
};

} // namespace gallop::game
