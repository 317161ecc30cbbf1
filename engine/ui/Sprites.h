// The sprites by name, painted in code (see SpriteArt for the list). Asking for one before the
// start-up's painting is in waits for it.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Sprite.h"

namespace gallop::ui {

class Sprites {
public:
    // The sprite of that name, or the "missing" sprite (with an error in the log, once per name).
    static const Sprite& find(const std::string& name);
    // Null when there is none; says nothing.
    static const Sprite* tryFind(const std::string& name);
    static std::vector<std::string> names();
    // Registers a sprite (SpriteArt does this for the painted ones).
    static void add(Sprite sprite);
};

} // namespace gallop::ui
