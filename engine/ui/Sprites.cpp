/*
 * Keeps one process-wide table of sprites by name and fills it on demand: a lookup that misses
 * before the painted art is installed has it installed and looks again. A name that still misses
 * gives null from tryFind and the 'missing' sprite from find.
 */
#include "engine/ui/Sprites.h"

#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/SpriteArt.h"

namespace gallop::ui {
namespace {

struct Table {
    std::map<std::string, Sprite, std::less<>> byName;
    std::set<std::string, std::less<>> reported;
};

Table& table() {
    static Table t;
    return t;
}

} // namespace

void Sprites::add(Sprite sprite) {
    std::string name = sprite.name;
    // A map keeps its nodes in place, so pointers from tryFind stay valid, and a repeated name
    // overwrites the sprite they point to.
    table().byName[name] = std::move(sprite);
}

const Sprite* Sprites::tryFind(const std::string& name) {
    Atlas::get();
    auto& m = table().byName;
    auto it = m.find(name);
    if (it == m.end() && !SpriteArt::installed()) {
        // Asked for before the start-up's painting is in: wait for it (or paint now).
        SpriteArt::ensureInstalled(true);
        it = m.find(name);
    }
    return it == m.end() ? nullptr : &it->second;
}

const Sprite& Sprites::find(const std::string& name) {
    if (const Sprite* s = tryFind(name)) return *s;
    Table& t = table();
    if (t.reported.insert(name).second) Log::error("ui: no sprite named '", name, "'; drawing 'missing'");
    // Throws std::out_of_range unless a sprite called 'missing' has been added.
    return t.byName.at("missing");
}

std::vector<std::string> Sprites::names() {
    SpriteArt::ensureInstalled(true);
    std::vector<std::string> out;
    for (auto& [name, s] : table().byName) out.push_back(name);
    return out;
}

} // namespace gallop::ui
