// Presses the button on its own object when one of its keys or gamepad buttons goes down, while
// the button is on screen and can be pressed: a control a finger taps is also in reach of a
// player with only a keyboard or a pad. While the game is frozen (paused, a card up) only the
// buttons that belong to the frozen game answer: a panel over the ride has the keys then.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/input/Input.h"

namespace gallop::game {

class ShortcutKeys : public Component {
    GALLOP_COMPONENT(ShortcutKeys)
public:
    std::vector<Key> keys;
    std::vector<GamepadButton> pad;
    bool whileFrozen = false; // answers at time scale 0 (and only then)

    // Adds one to BUTTON's object (or returns the one there) with these keys and pad buttons.
    static ShortcutKeys* on(Entity& button, std::vector<Key> keys, std::vector<GamepadButton> pad);

    void onUpdate() override;

private:
    bool frozenLastFrame_ = false;
};

} // namespace gallop::game
