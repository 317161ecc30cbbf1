// Draws the UI's draw lists over the 3D frame: textured triangles in canvas pixels, clipped per
// command, with each image's texture re-uploaded (or patched) only when its version rose. The
// picture is the one painting every triangle in order with alpha blending gives, but a software
// rasteriser pays for every pixel it shades, so triangles that cover what is under them (all their
// vertices and the texels they sample opaque) go first, nearest first, writing depth; what they
// hide is never shaded and they need no blending. The rest then blends in order over them.
#pragma once

#include <cstdint>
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
    // Whether covering triangles go first (on when the framebuffer has depth; off paints in order).
    void setCoveringFirst(bool on) { coveringFirst_ = on && depthBits_ > 0; }
    bool coveringFirst() const { return coveringFirst_; }
    // How many triangles of the last draw covered what was under them.
    int coveringTriangles() const { return coveringTriangles_; }

    // How a triangle's pixels come out: blended over what is there, covering it with texels, or
    // covering it with the vertices' colour alone (texels all opaque white).
    enum class Cover : uint8_t { Blended, Textured, Plain };

private:
    // What the texels of an image are, by blocks of kBlock x kBlock: all opaque, all opaque white.
    // Kept as the texels arrive (whole, or in patches whose pixels are then let go), so no copy of
    // the image is needed; a block a patch only partly covers counts as neither.
    static constexpr int kBlock = 4;
    struct Cached {
        GLuint texture = 0;
        uint32_t version = 0;
        int blocksWide = 0, blocksHigh = 0;
        std::vector<bool> opaque, white;
    };
    GLuint textureFor(uint32_t id, const ImageLookup& images);
    GLuint patched(uint32_t id, const ui::ImageData& image);
    static void learnTexels(Cached& c, int imageWidth, int imageHeight, int x, int y, int w, int h,
                            const uint8_t* rgba);
    Cover cover(uint32_t texture, const ui::ImageData* image, float u0, float v0, float u1, float v1) const;
    // Fills layers_ and runs_ for the list; returns how many of its commands have anything to draw.
    int sortIntoLayers(const ui::DrawList& list, float w, float h, const ImageLookup& images);
    void drawRuns(const ui::DrawList& list, int layer, float sx, float sy, float w, float h, int fbHeight,
                  const ImageLookup& images);

    ShaderProgram textured_, plain_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
    GLint depthBits_ = 0;
    bool coveringFirst_ = true;
    int coveringTriangles_ = 0;
    std::unordered_map<uint32_t, Cached> textures_;
    std::unordered_set<uint32_t> reportedMissing_;
    // This frame's indices, in three layers (blended, covering textured, covering plain), and
    // where each command's triangles start and end in each.
    std::vector<uint32_t> layers_[3];
    struct Run {
        uint32_t first[3], count[3];
    };
    std::vector<Run> runs_;
};

} // namespace gallop
