// The CPU images the UI draws from (its atlas, pictures made at run time), by id. The renderer
// looks a DrawCommand's texture up here and uploads it again whenever its version has risen.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/UiDrawList.h"

namespace gallop::ui {

class Images {
public:
    // Takes the image and gives it a fresh id (never 0, never reused while the process runs).
    static uint32_t add(ImageData image);
    static const ImageData* find(uint32_t id);
    // For changing pixels in place; the caller bumps `version` when done.
    static ImageData* edit(uint32_t id);
    static void remove(uint32_t id);
    static std::vector<uint32_t> ids();
};

} // namespace gallop::ui
