// The level intro banner of a ride scene: one line of text that slides in two seconds after the
// scene starts, with the line of the chapter and level being ridden (none for some levels). The
// first-ride tutorial sends its own line here when it closes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Entity.h"

namespace gallop {
class Animator;
}

namespace gallop::ui {
class Text;
}

namespace gallop::game {

class GameManager;

class InstructionAnimScript : public Component {
    GALLOP_COMPONENT(InstructionAnimScript)
public:
    static constexpr const char* kSlideIn = "InstructionAnim";
    static constexpr const char* kSlideOut = "InstructionAnimRev";
    static constexpr float kDelay = 2.f; // seconds of game time before the banner comes

    Ref<Animator> Anim;
    Ref<ui::Text> TxtMsg;
    Ref<GameManager> GM;
    // The banner of the running scene; reads as null once its scene is gone.
    static inline Ref<InstructionAnimScript> Instance;

    void AnimPlay();
    void AnimRev();
    // Sets the line and slides it in after kDelay.
    void announce(const char* message);

    void onCreate() override;
    void onStart() override;

private:
    void findParts();
};

} // namespace gallop::game
