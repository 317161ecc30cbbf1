// The six horses of the stable in showroom order, from horses.json: the object name each horse has
// in every scene (its rank key is built from it, so it never changes), its coat and the accent of
// its rider's helmet, jacket and saddle cloth.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace gallop::content {

struct HorseRecord {
    std::string name;
    std::string coat; // a HorseCoat name: bay, chestnut, black, grey, palomino, dun
    Vec3 accent{0.8f, 0.2f, 0.2f};
};

class StableBook {
public:
    static constexpr int kHorses = 6;
    std::vector<HorseRecord> horses;

    // Exactly six horses with distinct names, or nothing (and `error`).
    static std::optional<StableBook> parse(const std::string& text, std::string& error);
    // horses.json from the content folder, or builtIn() with an error in the log.
    static StableBook load();
    // The same six as the shipped file.
    static StableBook builtIn();
};

} // namespace gallop::content
