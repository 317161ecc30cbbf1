// The base of the layouts that place their children in a row, a column or a grid. Children keep
// their own size (a Rect's sizeDelta) unless the layout stretches them; their anchors and position
// are then ignored. With fitContent, the layout sizes its own rectangle to its children on every
// axis where its anchors do not stretch it (a list's content growing with its items).
#pragma once

#include <vector>

#include "engine/ui/Align.h"
#include "engine/ui/Box.h"
#include "engine/ui/Element.h"

namespace gallop::ui {

class Rect;

class Layout : public Element {
public:
    Vec4 padding{0.f}; // left, top, right, bottom
    float spacing = 0;
    Align childAlignment = Align::TopLeft;
    bool fitContent = false;

    struct Child {
        Entity* entity = nullptr;
        Vec2 size{0.f}; // what it asks for
        Box slot;       // where the layout puts it, in the layout's own space
    };
    // Places the children inside `box` (the layout's rectangle in its own space).
    virtual void arrange(const Box& box, std::vector<Child>& children) const = 0;
    // The size the children need, padding included; `box` is the rectangle as it stands.
    virtual Vec2 preferredSize(const Box& box, const std::vector<Child>& children) const = 0;

protected:
    Layout() : Element(RoleLayout) {}
    Box inner(const Box& box) const {
        return {box.min + Vec2(padding.x, padding.y), box.max - Vec2(padding.z, padding.w)};
    }
};

} // namespace gallop::ui
