// Answers Escape, Android's back button and a gamepad's B. Of the handlers that are showing, the
// one drawn on top (highest canvas, then latest in the tree) gets it: the pause panel's handler
// resumes while it is up, the HUD's pauses otherwise.
#pragma once

#include "engine/ui/Element.h"
#include "engine/ui/Signal.h"

namespace gallop::ui {

class BackHandler : public Element {
    GALLOP_COMPONENT(BackHandler)
public:
    BackHandler() : Element(RoleBack) {}
    Signal<> onBack;
};

} // namespace gallop::ui
