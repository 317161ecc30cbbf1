// The first-ride controls tutorial: on the very first ride it covers the scene and asks how the
// player wants to steer (tilt, buttons or the on-screen wheel), confirms the choice for two
// seconds, then shows its last screen with the mount button. Switched off (by the mount button),
// it stores that it has been taken and greets the player through the intro banner; every later
// ride skips it. Nothing of the ride moves while it is up: the ride waits for the mount button,
// which the tutorial holds back until its last screen.
//
// Its children, by position: 0 and 2 make the last screen, 1 is the confirmation; any after
// those (the choosing screen) go once a choice is made.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "game/progress/SteeringChoice.h"

namespace gallop::game {

class Tutorial : public Component {
    GALLOP_COMPONENT(Tutorial)
public:
    static constexpr const char* kGreeting = "Let's Learn To Control Your Horse";
    static constexpr float kConfirmSeconds = 2.f;

    Ref<Entity> MountButton;

    void AccelometerFunc();
    void ButtonFunc();
    void SliderFunc();
    void ControlsoffDone();
    void LastIntro();

    // Up: choosing, confirming or on the last screen; false once switched off.
    bool up() const { return up_; }

    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

private:
    void choose(SteeringScheme s);
    void showChild(size_t i, bool on);

    bool up_ = false;
    bool lastScreen_ = false;
};

} // namespace gallop::game
