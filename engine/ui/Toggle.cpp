/*
 * Presses and direct calls all end in set(), which updates isOn, matches the graphic and only then
 * tells the group and the listeners. Group membership is lazy: followGroup() compares the public
 * group field with joined_ on enabling, in set(), flip() and syncVisuals(), so a reassigned field
 * takes effect at the next of these. Disabling leaves the group.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Register.h"
#include "engine/ui/ToggleGroup.h"

namespace gallop::ui {

GALLOP_REGISTER(Toggle, .method("setIsOn", &Toggle::setIsOn)
                            .method("flip", &Toggle::flip)
                            .property("isOn", &Toggle::isOn)
                            .property("interactable", static_cast<bool Toggle::*>(&Toggle::interactable))
                            .event("onValueChanged", &Toggle::onValueChanged))

void Toggle::set(bool on, bool notify) {
    followGroup();
    if (on == isOn) {
        syncGraphic();
        return;
    }
    isOn = on;
    syncGraphic();
    if (on)
        if (ToggleGroup* g = group.get()) g->turnedOn(this);
    if (notify) onValueChanged(isOn);
}

void Toggle::flip() {
    if (!interactable || !isActiveAndEnabled()) return;
    followGroup();
    ToggleGroup* g = group.get();
    if (isOn && g && !g->allowSwitchOff) return;
    setIsOn(!isOn);
}

void Toggle::followGroup() {
    ToggleGroup* g = isActiveAndEnabled() ? group.get() : nullptr;
    if (g == joined_.get()) return;
    if (ToggleGroup* old = joined_.get()) old->leave(this);
    // Set before join(), because join() may switch this toggle off silently, and that call comes
    // back through followGroup().
    joined_ = g;
    if (g) g->join(this);
}

void Toggle::onEnable() {
    followGroup();
    syncGraphic();
}

void Toggle::onDisable() {
    Selectable::onDisable();
    if (ToggleGroup* old = joined_.get()) old->leave(this);
    joined_ = nullptr;
}

void Toggle::syncVisuals() {
    followGroup();
    syncGraphic();
}

void Toggle::syncGraphic() {
    if (Entity* e = graphic.get(); e && e->activeSelf() != isOn) e->setActive(isOn);
}

} // namespace gallop::ui
