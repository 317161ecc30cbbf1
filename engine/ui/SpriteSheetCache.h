// The painted sprites kept in a file between runs, so that painting happens once per version of
// the art rather than at every start. The file holds the key it was painted for and a checksum of
// the rest; one that does not match in every respect is not used (and is painted over), so a stale
// or damaged file costs a repaint, never wrong pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/SpriteArt.h"

namespace gallop::ui {

class SpriteSheetCache {
public:
    // The sprites kept at `path` for this key; false (and `out` untouched) for anything else.
    static bool load(const std::string& path, uint64_t key, std::vector<PaintedSprite>& out);
    // Writes them beside the path and moves the file into place, so a run killed half way
    // through leaves the old file or none, never half of one.
    static bool save(const std::string& path, uint64_t key, const std::vector<PaintedSprite>& sprites);
    // 64-bit FNV-1a, to key the art and check the file.
    static uint64_t hash(const void* data, size_t bytes, uint64_t seed = 0xcbf29ce484222325ull);
};

} // namespace gallop::ui
