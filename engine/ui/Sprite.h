// A named picture in the UI atlas, with the border widths that a sliced image keeps unstretched.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Box.h"

namespace gallop::ui {

struct Sprite {
    std::string name;
    uint32_t image = 0; // the Images id the texels belong to
    Box texels;         // where it sits in that image, in texels
    Vec4 border{0.f};   // left, top, right, bottom, in texels
    Vec2 size() const { return texels.size(); }
};

} // namespace gallop::ui
