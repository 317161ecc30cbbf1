// The sprites by name. All of them are painted in code into the atlas when it is first used;
// see SpriteArt for the list.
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
