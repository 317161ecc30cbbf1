// What the UI hands the renderer each frame: textured, coloured triangles in canvas pixels
// (origin top left), grouped into commands by texture and clip rectangle, plus the CPU images
// those textures come from. The UI never calls GL; the renderer never lays out widgets. The format
// lives here, below the UI, so the renderer never includes the UI layer.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace gallop::ui {

struct Vertex {
    Vec2 position; // screen pixels
    Vec2 uv;
    uint32_t rgba; // 0xAABBGGRR, premultiplied alpha not assumed
};

struct ClipRect {
    float x = 0, y = 0, width = 1e9f, height = 1e9f;
};

struct DrawCommand {
    uint32_t texture = 0; // an ImageData id; 0 is a plain white pixel
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    ClipRect clip;
};

struct DrawList {
    int width = 0, height = 0; // the screen the positions are in, in pixels
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawCommand> commands;
    void clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

// Pixels changed in an image whose whole copy is on the GPU alone: a block of RGBA8 to write in,
// or, without pixels, a block to clear to transparent white. `version` is the image's once it is in.
struct ImagePatch {
    int x = 0, y = 0, w = 0, h = 0;
    std::vector<uint8_t> rgba;
    uint32_t version = 0;
};

// A CPU image (RGBA8) that the renderer keeps in a texture. `version` rises when the pixels
// change, so the renderer re-uploads only then.
struct ImageData {
    uint32_t id = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    uint32_t version = 0;
    // Once the renderer holds the image, its owner may let the GPU's copy be the only one: `rgba`
    // is then empty, and what changed since comes as patches, oldest first, for the renderer to
    // write into the texture it has.
    bool gpuOnly = false;
    std::vector<ImagePatch> patches;
};

} // namespace gallop::ui
