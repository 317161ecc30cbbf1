// The base of the UI's components. Each says which parts it plays in the frame's pass (placing,
// drawing, taking input, arranging children), so the pass finds them with one look per component.
#pragma once

#include "engine/core/Component.h"

namespace gallop::ui {

class Rect;

class Element : public Component {
public:
    enum Role : unsigned {
        RoleRect = 1,
        RoleCanvas = 2,
        RoleGraphic = 4,
        RoleSelectable = 8,
        RoleLayout = 16,
        RoleScroll = 32,
        RoleBack = 64,
    };
    unsigned roles() const { return roles_; }

    // This entity's rectangle; one that fills the parent is added when there is none yet.
    Rect& rect();

protected:
    explicit Element(unsigned roles) : roles_(roles) {}

private:
    unsigned roles_;
};

} // namespace gallop::ui
