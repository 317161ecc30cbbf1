#include "game/riding/Tutorial.h"

#include "engine/core/Log.h"
#include "engine/core/Register.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"
#include "game/riding/InstructionAnimScript.h"
#include "game/riding/MobileJoystick.h"

namespace gallop::game {

GALLOP_REGISTER(Tutorial, .method("AccelometerFunc", &Tutorial::AccelometerFunc)
                              .method("ButtonFunc", &Tutorial::ButtonFunc)
                              .method("SliderFunc", &Tutorial::SliderFunc)
                              .method("ControlsoffDone", &Tutorial::ControlsoffDone)
                              .method("LastIntro", &Tutorial::LastIntro))

namespace {

void show(const Ref<Entity>& e, bool on) {
    if (Entity* x = e.get()) x->setActive(on);
}

} // namespace

void Tutorial::showChild(size_t i, bool on) {
    if (Entity* c = entity().child(i))
        c->setActive(on);
    else
        Log::error("tutorial: '", entity().name(), "' has no child ", i);
}

void Tutorial::onStart() {
    show(MountButton, false);
    if (Progress::has(keys::tutorial)) {
        entity().setActive(false);
        show(MountButton, true);
        return;
    }
    up_ = true;
}

void Tutorial::onUpdate() {
    // The ride was started without the button's own tap (a key, the pad): that closes it too.
    if (lastScreen_ && MountButton && !MountButton->activeSelf()) entity().setActive(false);
}

void Tutorial::AccelometerFunc() {
    choose(SteeringScheme::Tilt);
}

void Tutorial::ButtonFunc() {
    choose(SteeringScheme::Buttons);
}

void Tutorial::SliderFunc() {
    // The steering is told of the wheel as well: a ride that started on tilt would otherwise go on
    // steering by the phone's lean, with the wheel the player just chose nowhere on screen.
    choose(SteeringScheme::Wheel);
}

void Tutorial::choose(SteeringScheme s) {
    ControlsoffDone();
    SteeringChoice::choose(s); // each key written is on the disk at once
    // Hidden under the riding controls until the rider mounts, so inactive ones count.
    if (MobileJoystick* j = findComponent<MobileJoystick>(true))
        j->ApplyControlMode();
    else
        Log::error("tutorial: the scene has no MobileJoystick to take the steering choice");
}

void Tutorial::ControlsoffDone() {
    showChild(1, true);
    // The choosing screen goes with the first choice; a second one before the confirmation is
    // over starts its own two seconds.
    for (size_t i = 3; Entity* c = entity().child(i); ++i) c->setActive(false);
    cancelCalls("LastIntro");
    callLater("LastIntro", kConfirmSeconds);
}

void Tutorial::LastIntro() {
    showChild(1, false);
    showChild(0, true);
    showChild(2, true);
    show(MountButton, true);
    lastScreen_ = up_;
}

void Tutorial::onDisable() {
    // The scene going away is not the player closing the tutorial.
    if (entity().destroying()) return;
    up_ = false;
    lastScreen_ = false;
    if (Progress::has(keys::tutorial)) return;
    Progress::mark(keys::tutorial); // flushed at once
    if (InstructionAnimScript* banner = InstructionAnimScript::Instance.get())
        banner->announce(kGreeting);
    else
        Log::error("tutorial: no intro banner in the scene to greet the player");
}

} // namespace gallop::game
