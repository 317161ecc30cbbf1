/*
 * Remembers the focused control on enable and restores it on disable, unless that control is gone
 * or inactive in the hierarchy by then.
 */
#include "game/ui/FocusReturn.h"

#include "engine/core/Entity.h"
#include "engine/core/Register.h"
#include "engine/ui/UiSystem.h"

namespace gallop::game {

GALLOP_REGISTER(FocusReturn)

void FocusReturn::onEnable() {
    before_ = ui::UiSystem::focused();
}

void FocusReturn::onDisable() {
    ui::Selectable* s = before_.get();
    before_ = nullptr;
    if (s && s->entity().activeInHierarchy()) ui::UiSystem::setFocus(s, ui::UiSystem::focusVisible());
}

} // namespace gallop::game
