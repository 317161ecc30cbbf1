// Draws the UI's draw lists over the 3D frame: alpha-blended textured triangles in canvas pixels,
// clipped per command, with each image's texture re-uploaded only when its version rose.
#pragma once

#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/Gl.h"
#include "engine/render/ShaderProgram.h"

namespace gallop {

namespace ui {
struct DrawList;
struct ImageData;
} // namespace ui

class UiPass {
public:
    using ImageLookup = std::function<const ui::ImageData*(uint32_t)>;
    ~UiPass();
    bool init();
    void destroy();
    // The version of an image that its texture holds now (0: none yet).
    uint32_t versionOf(uint32_t id) const;
    // Returns the number of commands drawn.
    int draw(const std::vector<const ui::DrawList*>& lists, int framebufferWidth, int framebufferHeight,
             const ImageLookup& images);

private:
    GLuint textureFor(uint32_t id, const ImageLookup& images);
    GLuint patched(uint32_t id, const ui::ImageData& image);

    ShaderProgram program_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
    struct Cached {
        GLuint texture = 0;
        uint32_t version = 0;
    };
    std::unordered_map<uint32_t, Cached> textures_;
    std::unordered_set<uint32_t> reportedMissing_;
};

} // namespace gallop
