// The jump cue that the navigation guide carries: red, yellow or green, and, when the player has
// asked for it, a shape for each as well (a cross, a bar, a tick) on colours that stay apart for
// players who cannot tell red from green (vermilion, yellow, sky blue), so the cue reads without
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
    // What the colour-safe cue draws instead: no two of them differ only by red against green.
    static inline const Vec4 safeRed{0.84f, 0.37f, 0.f, 1.f};
    static inline const Vec4 safeYellow{0.94f, 0.89f, 0.26f, 1.f};
    static inline const Vec4 safeGreen{0.34f, 0.71f, 0.91f, 1.f};
    static const Vec4& safeColourOf(Cue c);

    // The cue's colour as the guide sets it; what is drawn is drawnColour().
    Vec4 colour = red;
    Cue cue = Cue::Red;
    // Shapes beside the colour, and the safe colours; taken from the stored setting when the
    // indicator is created.
    bool colourSafe = false;
    // One mark per cue, in the order of Cue; only the current one shows, and only when colourSafe.
    std::array<Ref<Entity>, 3> marks;

    Vec4 drawnColour() const;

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
