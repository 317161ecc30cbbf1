/*
 * Registers the component's six events under their names; the header's handler overrides raise
 * these same members, passing on the PointerEvent they were given.
 */
#include "engine/ui/PointerEvents.h"

#include "engine/core/Register.h"

namespace gallop::ui {

GALLOP_REGISTER(PointerEvents, .event("pressed", &PointerEvents::pressed)
                                   .event("released", &PointerEvents::released)
                                   .event("clicked", &PointerEvents::clicked)
                                   .event("dragBegan", &PointerEvents::dragBegan)
                                   .event("dragged", &PointerEvents::dragged)
                                   .event("dragEnded", &PointerEvents::dragEnded))

} // namespace gallop::ui
