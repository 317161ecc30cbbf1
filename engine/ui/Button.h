// A pressable control: a click, a tap, or Enter / A while focused raises onClick.
//
//   auto* b = Entity::create("Pause", hud)->addComponent<ui::Button>();
//   b->rect().place(ui::Align::TopRight, {-20, 20}, {90, 90});
//   b->onClick.bind("GameUI.PauseGame");
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace gallop::ui {

class Button : public Selectable {
    GALLOP_COMPONENT(Button)
public:
    Signal<> onClick;

    // What a click does: raises onClick when interactable.
    void press();
    void submit() override { press(); }

protected:
    void clicked(const PointerEvent&) override { press(); }
};

} // namespace gallop::ui
