// The riding buttons that are not steering: a speed step up or down, jump and hold-to-sprint, so a
// player with only a touch screen can ride a whole round. They act on the ride manager's ridden
// horse, the same one the steering axis reaches; the keys and the gamepad keep their own paths.
// The gait's name is shown between the step buttons, and a step button that can go no further
// greys out.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Entity.h"

namespace gallop {
class MAnimal;
}

namespace gallop::ui {
class Button;
class Text;
} // namespace gallop::ui

namespace gallop::game {

class PaceControl : public Component {
    GALLOP_COMPONENT(PaceControl)
public:
    // The horse ridden; the ride manager's rider when not set.
    Ref<MAnimal> animal;
    Ref<ui::Text> gaitLabel;
    Ref<ui::Button> upButton;
    Ref<ui::Button> downButton;

    void PaceUp();
    void PaceDown();
    void Jump();
    void SprintPressed();
    void SprintReleased();

    MAnimal* horse() const;

    void onUpdate() override;
    void onDisable() override;

private:
    bool sprintHeld_ = false;
};

} // namespace gallop::game
