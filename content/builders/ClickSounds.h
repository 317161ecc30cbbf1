// Every button under a panel clicks when pressed, through the shared audio manager.
#pragma once

namespace gallop {
class Entity;
}

namespace gallop::content {

void addClickSounds(Entity* root);

} // namespace gallop::content
