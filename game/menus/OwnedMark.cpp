/*
 * Switches between a locked and an owned mark by the horse shop's ownership rule; a cost below 1
 * counts as owned with no key stored.
 */
#include "game/menus/OwnedMark.h"

#include "engine/core/Register.h"
#include "game/menus/HorseSelection.h"

namespace gallop::game {

GALLOP_REGISTER(OwnedMark, .method("Refresh", &OwnedMark::Refresh))

void OwnedMark::Refresh() {
    const bool mine = HorseSelection::owned(cost, key);
    if (Entity* e = lockedMark.get()) e->setActive(!mine);
    if (Entity* e = ownedMark.get()) e->setActive(mine);
}

void OwnedMark::onEnable() {
    Refresh();
}

} // namespace gallop::game
