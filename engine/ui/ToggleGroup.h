// Keeps at most one of its toggles on: turning one on turns the others off. Unless switching off
// is allowed, the toggle that is on stays on when pressed again.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Element.h"

namespace gallop::ui {

class Toggle;

class ToggleGroup : public Element {
    GALLOP_COMPONENT(ToggleGroup)
public:
    ToggleGroup() : Element(0) {}

    bool allowSwitchOff = false;

    // The toggle that is on, if any.
    Toggle* active() const;
    std::vector<Toggle*> toggles() const;

    // Toggle's side of the bargain.
    void join(Toggle* t);
    void leave(Toggle* t);
    void turnedOn(Toggle* t);

private:
    std::vector<Ref<Toggle>> members_;
};

} // namespace gallop::ui
