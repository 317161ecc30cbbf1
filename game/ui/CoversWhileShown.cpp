/*
 * Switches off the listed entities when enabled and records just those it switched off, so
 * disabling leaves alone what was already hidden.
 */
#include "game/ui/CoversWhileShown.h"

#include "engine/core/Register.h"

namespace gallop::game {

GALLOP_REGISTER(CoversWhileShown)

void CoversWhileShown::onEnable() {
    for (const Ref<Entity>& e : covered) {
        if (!e || !e->activeSelf()) continue;
        e->setActive(false);
        hidden_.push_back(e);
    }
}

void CoversWhileShown::onDisable() {
    for (const Ref<Entity>& e : hidden_)
        if (e) e->setActive(true);
    hidden_.clear();
}

} // namespace gallop::game
