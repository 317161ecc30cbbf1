#include "game/ui/ShortcutKeys.h"

#include "engine/core/Entity.h"
#include "engine/core/Register.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"

namespace gallop::game {

GALLOP_REGISTER(ShortcutKeys)

ShortcutKeys* ShortcutKeys::on(Entity& button, std::vector<Key> keys, std::vector<GamepadButton> pad) {
    ShortcutKeys* s = button.getComponent<ShortcutKeys>();
    if (!s) s = button.addComponent<ShortcutKeys>();
    s->keys = std::move(keys);
    s->pad = std::move(pad);
    return s;
}

void ShortcutKeys::onUpdate() {
    bool went = false;
    for (Key k : keys) went = went || Input::keyDown(k);
    for (GamepadButton b : pad) went = went || Input::gamepadButtonDown(b);
    // A key that has just frozen or thawed the game (Enter on a pause panel's RESUME) was meant for
    // that, not for a button of the other state too.
    const bool frozen = Time::scale() == 0.f, changed = frozen != frozenLastFrame_;
    frozenLastFrame_ = frozen;
    if (!went || changed || frozen != whileFrozen) return;
    ui::Button* b = getComponent<ui::Button>();
    if (b && b->interactable && b->isActiveAndEnabled()) b->press();
}

} // namespace gallop::game
