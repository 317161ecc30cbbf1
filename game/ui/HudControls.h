// The settings-style controls in the look of the ride screens: a choice tile (one of a row, an
// icon and a caption that take the accent colour and a tick when chosen), an on/off switch (a
// pill with a cross or a tick on its knob, so the state reads without colour) and a level slider.
#pragma once

#include <string>

#include "engine/core/Entity.h"
#include "engine/ui/Align.h"
#include "engine/ui/Colour.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/ui/HudKit.h"

namespace gallop::game {

class HudControls {
public:
    // FACE is the plain tile's colour: the sand of a card's wells, or the cream of a card on a well.
    static ui::Toggle* choice(const std::string& name, Entity* parent, ui::Align a, Vec2 pos, Vec2 size,
                              Vec4 accent, const std::string& sprite, const std::string& caption,
                              Vec4 face = ui::rgb(HudKit::kSand));
    static constexpr Vec2 kSwitchSize{118.f, 60.f}; // as drawn
    static constexpr float kSwitchTouchHeight = 88.f;
    static ui::Toggle* onOffSwitch(const std::string& name, Entity* parent, ui::Align a, Vec2 pos,
                                   Vec4 accent);
    // A 0..1 slider with its fill in ACCENT and a round handle.
    static ui::Slider* slider(const std::string& name, Entity* parent, ui::Align a, Vec2 pos, Vec2 size,
                              Vec4 accent);
};

} // namespace gallop::game
