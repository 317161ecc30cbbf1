// An on/off control: pressing flips isOn and raises onValueChanged(bool); `graphic` (a check
// mark, a filled dot) is shown only while on. In a ToggleGroup, at most one is on.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace gallop::ui {

class ToggleGroup;

class Toggle : public Selectable {
    GALLOP_COMPONENT(Toggle)
public:
    bool isOn = false;
    Ref<Entity> graphic;
    Ref<ToggleGroup> group;
    Signal<bool> onValueChanged;

    // Sets the state; onValueChanged is raised when it changes (not by the silent form).
    void setIsOn(bool on) { set(on, true); }
    void setIsOnSilently(bool on) { set(on, false); }
    // What a press does, group rules included.
    void flip();
    void submit() override { flip(); }

    void onEnable() override;
    void onDisable() override;
    // Shows or hides the graphic to match isOn (also after isOn was written directly).
    void syncGraphic();
    void syncVisuals() override;

protected:
    void clicked(const PointerEvent&) override { flip(); }

private:
    void set(bool on, bool notify);
    // Joins `group` (and leaves an old one) when the field changed since the last look.
    void followGroup();
    Ref<ToggleGroup> joined_;
};

} // namespace gallop::ui
