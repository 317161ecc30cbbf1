/*
 * Registers the button's members by name and puts clicks and submits through press().
 */
#include "engine/ui/Button.h"

#include "engine/core/Register.h"

namespace gallop::ui {

GALLOP_REGISTER(Button, .method("press", &Button::press)
                            .property("interactable", static_cast<bool Button::*>(&Button::interactable))
                            .event("onClick", &Button::onClick))

void Button::press() {
    // Checked here so that calls by name obey it too.
    if (!interactable || !isActiveAndEnabled()) return;
    onClick();
}

} // namespace gallop::ui
