#include "animal/MAnimalInput.h"

#include <cmath>

#include "animal/MAnimal.h"
#include "engine/core/Register.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace gallop {

GALLOP_REGISTER(MAnimalInput, .property("deadZone", &MAnimalInput::deadZone)
                                  .property("repeatDelay", &MAnimalInput::repeatDelay))

void MAnimalInput::onCreate() {
    animal_ = entity().getComponent<MAnimal>();
}

void MAnimalInput::onUpdate() {
    MAnimal* a = animal_.get();
    if (!a) return;
    // A frozen game (pause, a tutorial card) has its menus on these keys: Down moves the focus
    // there, Enter presses a button; neither is meant for the horse.
    if (Time::scale() == 0.f) {
        heldDirection_ = 0;
        return;
    }

    // Keys only take the turn while they are pressed, so an on-screen wheel can have it otherwise.
    float h = Input::axis("Horizontal");
    if (std::abs(h) > deadZone) {
        a->movementAxis.x = h;
        steeredLastFrame_ = true;
    } else if (steeredLastFrame_) {
        a->movementAxis.x = 0.f;
        steeredLastFrame_ = false;
    }

    stepFromVertical(*a);

    if (Input::keyDown(Key::Space) || Input::gamepadButtonDown(GamepadButton::A)) a->jump();

    // Edges only: the game may switch sprint off (stamina) while the button is still held.
    bool sprintHeld = Input::key(Key::LeftShift) || Input::key(Key::RightShift) ||
                      Input::gamepadButton(GamepadButton::RightShoulder) ||
                      Input::gamepadButton(GamepadButton::X);
    if (sprintHeld && !sprintHeldLastFrame_) a->setSprint(true);
    if (!sprintHeld && sprintHeldLastFrame_) a->setSprint(false);
    sprintHeldLastFrame_ = sprintHeld;
}

void MAnimalInput::stepFromVertical(MAnimal& a) {
    float v = Input::axisRaw("Vertical");
    int dir = v > 0.5f ? 1 : (v < -0.5f ? -1 : 0);
    if (dir == 0) {
        heldDirection_ = 0;
        return;
    }
    if (dir != heldDirection_) {
        heldDirection_ = dir;
        heldFor_ = 0.f;
    } else {
        heldFor_ += Time::delta();
        if (heldFor_ < repeatDelay) return;
        heldFor_ = 0.f;
    }
    if (dir > 0)
        faster(a);
    else
        slower(a);
}

void MAnimalInput::faster(MAnimal& a) {
    if (a.movementAxis.y <= 0.f)
        a.movementAxis.y = 1.f;
    else
        a.speedUp();
}

void MAnimalInput::slower(MAnimal& a) {
    if (a.speedIndex() > 1)
        a.speedDown();
    else
        a.movementAxis.y = 0.f;
}

} // namespace gallop
