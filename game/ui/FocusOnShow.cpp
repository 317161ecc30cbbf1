/*
 * Moves the focus to one chosen control whenever the component is enabled.
 */
#include "game/ui/FocusOnShow.h"

#include "engine/core/Register.h"
#include "engine/ui/UiSystem.h"

namespace gallop::game {

GALLOP_REGISTER(FocusOnShow)

void FocusOnShow::onEnable() {
    if (ui::Selectable* s = first.get()) ui::UiSystem::setFocus(s, true);
}

} // namespace gallop::game
