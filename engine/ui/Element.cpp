/*
 * Finds an entity's rectangle, adding a default one when none exists.
 */
#include "engine/ui/Element.h"

#include "engine/ui/Rect.h"

namespace gallop::ui {

Rect& Element::rect() {
    if (auto* r = entity().getComponent<Rect>()) return *r;
    return *entity().addComponent<Rect>();
}

} // namespace gallop::ui
