/*
 * Walks the buttons under the root once, when called, so buttons added later stay silent; a null
 * root does nothing.
 */
#include "content/builders/ClickSounds.h"

#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "game/menus/AudioManager.h"

namespace gallop::content {

void addClickSounds(Entity* root) {
    if (!root) return;
    for (ui::Button* b : root->getComponentsInChildren<ui::Button>(true))
        b->onClick.connect([] { game::AudioManager::Instance()->PlayClickSound(); });
}

} // namespace gallop::content
