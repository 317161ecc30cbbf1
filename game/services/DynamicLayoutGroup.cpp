/*
 * Chooses between column and row from the current screen size whenever asked.
 */
#include "game/services/DynamicLayoutGroup.h"

#include "engine/core/Register.h"
#include "engine/ui/UiSystem.h"

namespace gallop::game {

GALLOP_REGISTER(DynamicLayoutGroup, .getter("IsVertical", &DynamicLayoutGroup::IsVertical))

bool DynamicLayoutGroup::IsVertical() const {
    const Vec2 screen = ui::UiSystem::screenSize();
    const bool wide = screen.x > screen.y;
    // On an 800 by 600 screen the default Portrait gives false, a row; at 600 by 800 it gives
    // true.
    return wide ? verticalWhen == Orientation::Landscape : verticalWhen == Orientation::Portrait;
}

} // namespace gallop::game
