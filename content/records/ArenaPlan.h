// The show-jumping arena as an authored record (arena.json): the ring's size, where a ride starts,
// the grandstand, flags and trees around it. Every field has a default, so a missing or broken
// file still gives the usual arena.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace gallop::content {

struct ArenaPlan {
    Vec2 ring{60.f, 40.f}; // sand, x by z, centred on the origin
    Vec2 start{-26.f, 0.f};
    float startHeading = 90.f; // degrees, 0 along +Z
    float standLength = 36.f;  // the grandstand along the far (+Z) side
    int standRows = 6;
    int flags = 10;
    int trees = 40;
    uint32_t treeSeed = 5;

    // Fields that are present must be well formed; nothing (and `error`) otherwise.
    static std::optional<ArenaPlan> parse(const std::string& text, std::string& error);
    // arena.json from the content folder, or the defaults with an error in the log.
    static ArenaPlan load();
};

} // namespace gallop::content
