/*
 * Paints lists of UI triangles into the currently bound framebuffer with OpenGL, keeping a texture
 * for each image and a coarse record of which of its texels are opaque or white. For each list,
 * draw has sortIntoLayers split the triangles into three index layers, with cover consulting the
 * record that learnTexels wrote when textureFor or patched uploaded the image. drawRuns then
 * issues the covering layers back to front of the list with depth writes, and the blended one in
 * list order. init must succeed, with a GL context current, before draw does anything, and runs_
 * and layers_ hold one list at a time.
 */
#include "engine/render/UiPass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/Log.h"
#include "engine/render/GpuUploads.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/UiDrawList.h"

namespace gallop {
namespace {

// These index layers_ and the arrays in Run, so the enumerators must stay 0, 1 and 2 while those
// have three slots.
constexpr int kBlended = int(UiPass::Cover::Blended);
constexpr int kTextured = int(UiPass::Cover::Textured);
constexpr int kPlain = int(UiPass::Cover::Plain);

// The texels a bilinear look-up anywhere between u0 and u1 may touch (a hair more for rounding).
void texelSpan(float u0, float u1, int size, int& first, int& last) {
    // With size 64 and u from 8/64 to 16/64, lo is 7.49 and hi is 15.51, giving texels 7 to 16:
    // one beyond the nominal span on either side. Clamping to -1..size before the cast keeps huge
    // coordinates from overflowing int.
    const float s = float(size);
    const float lo = std::clamp(u0 * s - 0.51f, -1.f, s), hi = std::clamp(u1 * s - 0.49f, -1.f, s);
    first = std::clamp(int(std::floor(lo)), 0, size - 1);
    last = std::clamp(int(std::floor(hi)) + 1, 0, size - 1);
}

} // namespace

UiPass::~UiPass() {
    destroy();
}

bool UiPass::init() {
    // Both programs are built before any buffer is made, so a failed build leaves no GL objects of
    // this function behind.
    if (!textured_.build("ui", shaders::uiVertex, shaders::uiFragment, "#define TEXTURED 1\n") ||
        !plain_.build("ui-plain", shaders::uiVertex, shaders::uiFragment, "#define TEXTURED 0\n"))
        return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array object remembers this binding, and draw relies on that: it fills
    // GL_ELEMENT_ARRAY_BUFFER after binding only vao_. Unbinding the buffer while vao_ is bound
    // would break it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const auto stride = GLsizei(sizeof(ui::Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ui::Vertex, position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ui::Vertex, uv)));
    glEnableVertexAttribArray(3);
    // Four normalised bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(ui::Vertex, rgba)));
    glBindVertexArray(0);
    const uint32_t white = 0xffffffffu;
    white_ = GpuUploads::uploadRgba(0, 1, 1, &white, false, false, false, false);
    // The UI draws into the window's framebuffer; without depth there, it paints in order.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint type = GL_NONE;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                          &type);
    depthBits_ = 0;
    // Asking for the depth size of an attachment that does not exist is a GL error, hence the type
    // query first.
    if (type != GL_NONE)
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE,
                                              &depthBits_);
    // This overwrites an earlier setCoveringFirst, so callers that want painting in order must
    // turn it off after init.
    coveringFirst_ = depthBits_ > 0;
    return true;
}

// Zeroing the names lets the destructor run after an explicit destroy without deleting them twice.
// The context that made them must still be current.
void UiPass::destroy() {
    for (auto& [id, c] : textures_) glDeleteTextures(1, &c.texture);
    textures_.clear();
    if (white_) glDeleteTextures(1, &white_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    white_ = vbo_ = ibo_ = vao_ = 0;
    textured_.destroy();
    plain_.destroy();
}

uint32_t UiPass::versionOf(uint32_t id) const {
    auto it = textures_.find(id);
    // The entry alone is not enough: textures_[id] creates it before the upload gives it a texture
    // name.
    return it != textures_.end() && it->second.texture ? it->second.version : 0;
}

// Brings a GPU-only image up to date from its patches. The patches must reach back to the version
// the texture holds, since there is no whole copy to fall back on.
GLuint UiPass::patched(uint32_t id, const ui::ImageData& img) {
    Cached& c = textures_[id];
    if (!c.texture) {
        // Made empty: the patches bring every texel that is ever sampled.
        c.texture = GpuUploads::uploadRgba(0, img.width, img.height, nullptr, false, true, false, false);
        c.version = 0;
        // Null pixels mark each block as neither opaque nor white, so triangles using this image
        // blend until patches prove otherwise.
        learnTexels(c, img.width, img.height, 0, 0, img.width, img.height, nullptr);
    }
    if (c.version == img.version) return c.texture;
    glBindTexture(GL_TEXTURE_2D, c.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<uint8_t> clear;
    for (const ui::ImagePatch& p : img.patches) {
        // c.version moves on only after the loop, so several patches that share one version all go
        // in.
        if (p.version <= c.version || p.w <= 0 || p.h <= 0) continue;
        // A clearing patch passes null, and every block it touches then stops counting as
        // covering.
        learnTexels(c, img.width, img.height, p.x, p.y, p.w, p.h,
                    p.rgba.size() >= size_t(p.w) * size_t(p.h) * 4 ? p.rgba.data() : nullptr);
        if (!p.rgba.empty()) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, p.x, p.y, p.w, p.h, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
            continue;
        }
        // Transparent white, a band of rows at a time, so clearing most of a big image never needs
        // a copy of it.
        const int band = std::max(1, std::min(p.h, (256 * 1024) / (p.w * 4)));
        // The buffer is shared by the clearing patches of this call and only grows; its texels are
        // all alike, so a different patch width does not matter.
        if (clear.size() < size_t(p.w) * size_t(band) * 4) {
            clear.assign(size_t(p.w) * size_t(band) * 4, 255);
            for (size_t i = 3; i < clear.size(); i += 4) clear[i] = 0;
        }
        for (int y = 0; y < p.h; y += band)
            glTexSubImage2D(GL_TEXTURE_2D, 0, p.x, p.y + y, p.w, std::min(band, p.h - y), GL_RGBA,
                            GL_UNSIGNED_BYTE, clear.data());
    }
    c.version = img.version;
    return c.texture;
}

GLuint UiPass::textureFor(uint32_t id, const ImageLookup& images) {
    if (id == 0) return white_;
    const ui::ImageData* img = images ? images(id) : nullptr;
    // This must come before the size check below, because a GPU-only image has an empty rgba and
    // would be taken for a missing one.
    if (img && img->gpuOnly) return patched(id, *img);
    if (!img || img->width <= 0 || img->height <= 0 ||
        img->rgba.size() < size_t(img->width) * size_t(img->height) * 4) {
        // insert reports true only the first time an id is seen, so a missing image is logged once
        // and not each frame.
        if (reportedMissing_.insert(id).second)
            Log::error("ui: image ", id, " is missing or empty; drawn white");
        return white_;
    }
    Cached& c = textures_[id];
    // Runs for each command that samples the image, so an unchanged version must cost no more than
    // the look-up.
    if (!c.texture || c.version != img->version) {
        // UI colours stay in display space, so no sRGB decoding; no mipmaps, which would blur text.
        c.texture = GpuUploads::uploadRgba(c.texture, img->width, img->height, img->rgba.data(), false, true,
                                           false, false);
        c.version = img->version;
        learnTexels(c, img->width, img->height, 0, 0, img->width, img->height, img->rgba.data());
    }
    return c.texture;
}

// Records, for the blocks the rectangle touches, whether they are all opaque and all opaque white.
// The rectangle is in image texels, and rgba, when given, holds w by h texels starting at its
// corner.
void UiPass::learnTexels(Cached& c, int imageWidth, int imageHeight, int x, int y, int w, int h,
                         const uint8_t* rgba) {
    // Rounded up, so an image 130 wide has 33 blocks, the last holding two texels.
    const int bw = (imageWidth + kBlock - 1) / kBlock, bh = (imageHeight + kBlock - 1) / kBlock;
    // A new block grid means the old flags describe other texels; everything starts again as not
    // opaque.
    if (c.blocksWide != bw || c.blocksHigh != bh) {
        c.blocksWide = bw;
        c.blocksHigh = bh;
        c.opaque.assign(size_t(bw) * size_t(bh), false);
        c.white.assign(size_t(bw) * size_t(bh), false);
    }
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, imageWidth), y1 = std::min(y + h, imageHeight);
    for (int by = y0 / kBlock; by * kBlock < y1; ++by)
        for (int bx = x0 / kBlock; bx * kBlock < x1; ++bx) {
            const int tx0 = bx * kBlock, ty0 = by * kBlock;
            // Cut at the image edge, so a narrow last block can still be wholly inside the
            // rectangle. For a patch covering x from 6 to 16, the block at 4 begins outside and is
            // marked neither, while those at 8 and 12 are examined.
            const int tx1 = std::min(tx0 + kBlock, imageWidth), ty1 = std::min(ty0 + kBlock, imageHeight);
            // Texels of the block outside these ones are not known here.
            bool opaque = rgba && tx0 >= x0 && ty0 >= y0 && tx1 <= x1 && ty1 <= y1, white = opaque;
            for (int ty = ty0; ty < ty1 && opaque; ++ty)
                for (int tx = tx0; tx < tx1; ++tx) {
                    // Offsets are taken from x and y, not the clipped x0 and y0, because the rows
                    // in rgba are laid out for the unclipped rectangle.
                    const uint8_t* p = rgba + (size_t(ty - y) * size_t(w) + size_t(tx - x)) * 4;
                    opaque = opaque && p[3] == 255;
                    white = white && p[0] == 255 && p[1] == 255 && p[2] == 255;
                }
            const size_t i = size_t(by) * size_t(bw) + size_t(bx);
            c.opaque[i] = opaque;
            // The scan stops after the first row with a translucent texel, which can leave white
            // true, so opaque has to be checked too.
            c.white[i] = opaque && white;
        }
}

// Errs towards Blended, which gives the right picture whatever the texels are; a wrong Textured or
// Plain would hide what should show through.
UiPass::Cover UiPass::cover(uint32_t texture, const ui::ImageData* img, float u0, float v0, float u1,
                            float v1) const {
    if (texture == 0) return Cover::Plain;
    auto it = textures_.find(texture);
    if (!img || it == textures_.end() || img->width <= 0 || img->height <= 0) return Cover::Blended;
    const Cached& c = it->second;
    // The flags are usable only if they were laid out for the image's present size; otherwise the
    // index below could point at the wrong block or past the end.
    if (c.blocksWide != (img->width + kBlock - 1) / kBlock ||
        c.blocksHigh != (img->height + kBlock - 1) / kBlock)
        return Cover::Blended;
    int x0, x1, y0, y1;
    texelSpan(u0, u1, img->width, x0, x1);
    texelSpan(v0, v1, img->height, y0, y1);
    bool white = true;
    // Whole blocks are judged, so a triangle can be refused for a translucent texel that it does
    // not itself sample.
    for (int by = y0 / kBlock; by <= y1 / kBlock; ++by)
        for (int bx = x0 / kBlock; bx <= x1 / kBlock; ++bx) {
            const size_t i = size_t(by) * size_t(c.blocksWide) + size_t(bx);
            if (!c.opaque[i]) return Cover::Blended;
            white = white && c.white[i];
        }
    return white ? Cover::Plain : Cover::Textured;
}

// With coveringFirst_ off, every triangle lands in the blended layer in its original order.
int UiPass::sortIntoLayers(const ui::DrawList& list, float w, float h, const ImageLookup& images) {
    int drawn = 0;
    for (auto& l : layers_) l.clear();
    // Zeroed runs make drawRuns pass over the commands skipped below.
    runs_.assign(list.commands.size(), Run{});
    const auto& v = list.vertices;
    const auto& idx = list.indices;
    for (size_t i = 0; i < list.commands.size(); ++i) {
        const ui::DrawCommand& cmd = list.commands[i];
        const float x0 = std::max(cmd.clip.x, 0.f), y0 = std::max(cmd.clip.y, 0.f);
        const float x1 = std::min(cmd.clip.x + cmd.clip.width, w);
        const float y1 = std::min(cmd.clip.y + cmd.clip.height, h);
        // Widening to size_t keeps the sum from wrapping round 32 bits and slipping past the
        // bounds check.
        if (cmd.indexCount == 0 || size_t(cmd.firstIndex) + cmd.indexCount > idx.size() || x1 <= x0 ||
            y1 <= y0)
            continue;
        ++drawn;
        // The upload first: it is where the pass learns what the texels are.
        const ui::ImageData* img = nullptr;
        if (cmd.texture && coveringFirst_ && images) {
            textureFor(cmd.texture, images);
            img = images(cmd.texture);
        }
        Run& run = runs_[i];
        for (int l = 0; l < 3; ++l) run.first[l] = uint32_t(layers_[l].size());
        for (uint32_t t = cmd.firstIndex; t + 3 <= cmd.firstIndex + cmd.indexCount; t += 3) {
            const uint32_t a = idx[t], b = idx[t + 1], c = idx[t + 2];
            // A triangle naming a vertex that is not there is dropped alone; the rest of its
            // command still draws.
            if (a >= v.size() || b >= v.size() || c >= v.size()) continue;
            int layer = kBlended;
            // The AND leaves 0xff in the top byte only when all three alphas are 255; one vertex
            // at 0xfe is enough to make the triangle blend.
            if (coveringFirst_ && ((v[a].rgba & v[b].rgba & v[c].rgba) >> 24) == 0xffu) {
                // The box around the three corners contains every uv interpolated inside the
                // triangle.
                const Vec2 lo = glm::min(glm::min(v[a].uv, v[b].uv), v[c].uv);
                const Vec2 hi = glm::max(glm::max(v[a].uv, v[b].uv), v[c].uv);
                layer = int(cover(cmd.texture, img, lo.x, lo.y, hi.x, hi.y));
            }
            layers_[layer].insert(layers_[layer].end(), {a, b, c});
        }
        for (int l = 0; l < 3; ++l) run.count[l] = uint32_t(layers_[l].size()) - run.first[l];
    }
    // Covering triangles go nearest (last) first, so the depth test turns away what lies under
    // them: reversed triangle by triangle, each command's run then ends where it began.
    for (int l : {kTextured, kPlain}) {
        std::vector<uint32_t>& layer = layers_[l];
        const size_t n = layer.size() / 3;
        for (size_t t = 0; t < n / 2; ++t)
            std::swap_ranges(layer.begin() + std::ptrdiff_t(t * 3), layer.begin() + std::ptrdiff_t(t * 3 + 3),
                             layer.begin() + std::ptrdiff_t((n - 1 - t) * 3));
        // In a layer of 30 indices, a run at 6 with 12 indices sits at 30 - 6 - 12 = 12 after the
        // reversal.
        for (Run& run : runs_) run.first[l] = uint32_t(layer.size()) - run.first[l] - run.count[l];
    }
    return drawn;
}

void UiPass::drawRuns(const ui::DrawList& list, int layer, float sx, float sy, float w, float h, int fbHeight,
                      const ImageLookup& images) {
    // The index buffer holds the layers as blended, textured, plain; this must match the order in
    // which draw uploads them.
    const size_t offset = layer == kBlended    ? 0
                          : layer == kTextured ? layers_[kBlended].size()
                                               : layers_[kBlended].size() + layers_[kTextured].size();
    const size_t n = list.commands.size();
    for (size_t k = 0; k < n; ++k) {
        // Covering layers were reversed, so their commands are walked from the last to keep the
        // nearest first.
        const size_t i = layer == kBlended ? k : n - 1 - k;
        const Run& run = runs_[i];
        if (run.count[layer] == 0) continue;
        const ui::DrawCommand& cmd = list.commands[i];
        // Clip rectangles come with the origin at the top left; GL's scissor wants the bottom.
        const float x0 = std::max(cmd.clip.x, 0.f) * sx, y0 = std::max(cmd.clip.y, 0.f) * sy;
        const float x1 = std::min(cmd.clip.x + cmd.clip.width, w) * sx;
        const float y1 = std::min(cmd.clip.y + cmd.clip.height, h) * sy;
        // In a framebuffer 900 high at scale 1.5, a clip at y 10 and 40 high spans 15 to 75, so
        // the scissor starts at 825 and is 60 high.
        glScissor(GLint(x0), GLint(float(fbHeight) - y1), GLsizei(x1 - x0 + 0.5f), GLsizei(y1 - y0 + 0.5f));
        if (layer != kPlain) glBindTexture(GL_TEXTURE_2D, textureFor(cmd.texture, images));
        glDrawElements(GL_TRIANGLES, GLsizei(run.count[layer]), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>((offset + run.first[layer]) * sizeof(uint32_t)));
    }
}

int UiPass::draw(const std::vector<const ui::DrawList*>& lists, int fbWidth, int fbHeight,
                 const ImageLookup& images) {
    int drawn = 0;
    if (lists.empty() || !textured_.valid()) return 0;
    // Every vertex of the frame gets its own depth, later ones nearer, across all the lists.
    size_t total = 0;
    for (const ui::DrawList* list : lists)
        if (list) total += list->vertices.size();
    // Depth spans 2 in clip space, so 998 vertices give steps of 0.002. The extra 2 also keeps the
    // division valid when there are no vertices.
    const float depthStep = 2.f / float(total + 2);
    glDisable(GL_CULL_FACE);
    // Alpha has its own factors so an opaque target stays opaque: half alpha over 1 gives 0.5 +
    // 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, fbWidth, fbHeight);
    // glClear obeys both the scissor and the depth mask, so the one goes off and the other on
    // before the depth left by earlier drawing is cleared.
    glDisable(GL_SCISSOR_TEST);
    if (coveringFirst_) {
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glEnable(GL_SCISSOR_TEST);
    for (ShaderProgram* p : {&textured_, &plain_}) {
        p->use();
        p->set("uTexture", 0);
        p->set("uDepthStep", depthStep);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    size_t base = 0;
    coveringTriangles_ = 0;
    for (const ui::DrawList* list : lists) {
        // A skipped list does not advance base, though its vertices were counted in total; that
        // merely leaves depth unused.
        if (!list || list->indices.empty() || list->vertices.empty()) continue;
        // Lists that do not say what screen they were laid out for are in framebuffer pixels.
        const bool sized = list->width > 0 && list->height > 0;
        const float w = sized ? float(list->width) : float(fbWidth);
        const float h = sized ? float(list->height) : float(fbHeight);
        // A list laid out 1280 wide on a framebuffer 1920 wide has sx 1.5, used for the scissor;
        // vertices are scaled through uScreen.
        const float sx = float(fbWidth) / w, sy = float(fbHeight) / h;

        // Must precede the uploads below, which send the layers it fills.
        drawn += sortIntoLayers(*list, w, h, images);
        coveringTriangles_ += int(layers_[kTextured].size() + layers_[kPlain].size()) / 3;
        const auto& v = list->vertices;
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(ui::Vertex)), v.data(), GL_STREAM_DRAW);
        const size_t all = layers_[0].size() + layers_[1].size() + layers_[2].size();
        // Allocates room for all three layers at once, to be filled piece by piece.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(all * sizeof(uint32_t)), nullptr, GL_STREAM_DRAW);
        size_t at = 0;
        for (const auto& l : layers_) {
            if (!l.empty())
                glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, GLintptr(at * sizeof(uint32_t)),
                                GLsizeiptr(l.size() * sizeof(uint32_t)), l.data());
            at += l.size();
        }
        for (ShaderProgram* p : {&textured_, &plain_}) {
            p->use();
            p->set("uScreen", Vec2(w, h));
            p->set("uDepthBase", float(base));
        }
        // The depth test settles what is in front, so plain and textured triangles need no order
        // between them. Both layers are empty when coveringFirst_ is off.
        if (!layers_[kPlain].empty() || !layers_[kTextured].empty()) {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            plain_.use();
            drawRuns(*list, kPlain, sx, sy, w, h, fbHeight, images);
            textured_.use();
            drawRuns(*list, kTextured, sx, sy, w, h, fbHeight, images);
        }
        glEnable(GL_BLEND);
        // Blended triangles are still tested against the covering ones but write no depth, so they
        // cannot hide each other and simply layer in list order.
        glDepthMask(GL_FALSE);
        textured_.use();
        drawRuns(*list, kBlended, sx, sy, w, h, fbHeight, images);
        // The next list's depths start after this one's: after 100 vertices, its first counts as
        // number 100 and lies nearer.
        base += v.size();
    }
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    // Left off, the mask would make a later depth clear do nothing.
    glDepthMask(GL_TRUE);
    return drawn;
}

} // namespace gallop
