// An RGBA8 image on the CPU (colours in sRGB, rows from the top) and how it is sampled. Painted on
// any thread (see Textures); the renderer uploads it at its first draw and again after
// markChanged().
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/GpuHandle.h"

namespace gallop {

class Texture {
public:
    Texture() = default;
    Texture(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    std::vector<uint8_t>& pixels() { return rgba_; }
    const std::vector<uint8_t>& pixels() const { return rgba_; }
    void set(int x, int y, const Vec4& colour);
    Vec4 get(int x, int y) const;

    bool repeat = true; // wraps (tiled ground) or clamps (labels, boards)
    bool smooth = true; // linear filtering with mipmaps, or nearest
    // The smaller levels, halved each time down to 1 × 1, made on the CPU (any thread) so the
    // upload does not ask the driver for them; the painters call it when done.
    void buildMipmaps() const;
    // Level 1 onwards, as built for the current pixels (empty when they changed since).
    const std::vector<std::vector<uint8_t>>& mipmaps() const;
    void markChanged() { ++version_; }
    uint32_t version() const { return version_; }
    GpuHandle& gpu() const { return gpu_; }

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> rgba_;
    mutable std::vector<std::vector<uint8_t>> mips_; // derived from the pixels, so built on demand too
    mutable uint32_t mipsVersion_ = 0;
    uint32_t version_ = 1;
    mutable GpuHandle gpu_{true};
};

using TexturePtr = std::shared_ptr<Texture>;

} // namespace gallop
