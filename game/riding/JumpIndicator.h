// The jump cue that the navigation guide carries: red, yellow or green, and, when the player has
// asked for it, a shape for each as well (a cross, a bar, a tick), so the cue reads without
// telling red from green.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"

namespace gallop::game {

class JumpIndicator : public Component {
    GALLOP_COMPONENT(JumpIndicator)
public:
    enum class Cue { Red, Yellow, Green };
    static inline const Vec4 red{1.f, 0.f, 0.f, 1.f};
    static inline const Vec4 yellow{1.f, 235.f / 255.f, 4.f / 255.f, 1.f};
    static inline const Vec4 green{0.f, 1.f, 0.f, 1.f};
    static const Vec4& colourOf(Cue c);

    Vec4 colour = red;
    Cue cue = Cue::Red;
    // Shapes beside the colour; taken from the stored setting when the indicator is created.
    bool colourSafe = false;
    // One mark per cue, in the order of Cue; only the current one shows, and only when colourSafe.
    std::array<Ref<Entity>, 3> marks;

    void show(Cue c);
    void setColourSafe(bool on);

    // The player's setting, kept in the store; off until chosen.
    static bool colourSafeChosen();
    static void chooseColourSafe(bool on);

    void onCreate() override;

private:
    void apply();
};

} // namespace gallop::game
