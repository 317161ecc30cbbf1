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
    ToggleGroup* g = group.get();
    if (isOn && g && !g->allowSwitchOff) return;
    setIsOn(!isOn);
}

void Toggle::onEnable() {
    if (ToggleGroup* g = group.get()) {
        g->join(this);
        joined_ = g;
    }
    syncGraphic();
}

void Toggle::onDisable() {
    Selectable::onDisable();
    if (ToggleGroup* g = group.get(); g && g == joined_) g->leave(this);
    joined_ = nullptr;
}

void Toggle::syncGraphic() {
    if (Entity* e = graphic.get(); e && e->activeSelf() != isOn) e->setActive(isOn);
}

} // namespace gallop::ui
