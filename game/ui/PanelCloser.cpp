/*
 * Registers Close by name, so an authored control can hide the component's own object.
 */
#include "game/ui/PanelCloser.h"

#include "engine/core/Entity.h"
#include "engine/core/Register.h"

namespace gallop::game {

GALLOP_REGISTER(PanelCloser, .method("Close", &PanelCloser::Close))

void PanelCloser::Close() {
    entity().setActive(false);
}

} // namespace gallop::game
