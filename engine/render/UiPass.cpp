#include "engine/render/UiPass.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Log.h"
#include "engine/render/GpuUploads.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/UiDrawList.h"

namespace gallop {
UiPass::~UiPass() {
    destroy();
}

bool UiPass::init() {
    if (!program_.build("ui", shaders::uiVertex, shaders::uiFragment)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const auto stride = GLsizei(sizeof(ui::Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ui::Vertex, position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ui::Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(ui::Vertex, rgba)));
    glBindVertexArray(0);
    const uint32_t white = 0xffffffffu;
    white_ = GpuUploads::uploadRgba(0, 1, 1, &white, false, false, false, false);
    return true;
}

void UiPass::destroy() {
    for (auto& [id, c] : textures_) glDeleteTextures(1, &c.texture);
    textures_.clear();
    if (white_) glDeleteTextures(1, &white_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    white_ = vbo_ = ibo_ = vao_ = 0;
    program_.destroy();
}

uint32_t UiPass::versionOf(uint32_t id) const {
    auto it = textures_.find(id);
    return it != textures_.end() && it->second.texture ? it->second.version : 0;
}

GLuint UiPass::patched(uint32_t id, const ui::ImageData& img) {
    Cached& c = textures_[id];
    if (!c.texture) {
        // Made empty: the patches bring every texel that is ever sampled.
        c.texture = GpuUploads::uploadRgba(0, img.width, img.height, nullptr, false, true, false, false);
        c.version = 0;
    }
    if (c.version == img.version) return c.texture;
    glBindTexture(GL_TEXTURE_2D, c.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<uint8_t> clear;
    for (const ui::ImagePatch& p : img.patches) {
        if (p.version <= c.version || p.w <= 0 || p.h <= 0) continue;
        if (!p.rgba.empty()) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, p.x, p.y, p.w, p.h, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
            continue;
        }
        // Transparent white, a band of rows at a time, so clearing most of a big image never needs
        // a copy of it.
        const int band = std::max(1, std::min(p.h, (256 * 1024) / (p.w * 4)));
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
    if (img && img->gpuOnly) return patched(id, *img);
    if (!img || img->width <= 0 || img->height <= 0 ||
        img->rgba.size() < size_t(img->width) * size_t(img->height) * 4) {
        if (reportedMissing_.insert(id).second)
            Log::error("ui: image ", id, " is missing or empty; drawn white");
        return white_;
    }
    Cached& c = textures_[id];
    if (!c.texture || c.version != img->version) {
        // UI colours stay in display space, so no sRGB decoding; no mipmaps, which would blur text.
        c.texture = GpuUploads::uploadRgba(c.texture, img->width, img->height, img->rgba.data(), false, true,
                                           false, false);
        c.version = img->version;
    }
    return c.texture;
}

int UiPass::draw(const std::vector<const ui::DrawList*>& lists, int fbWidth, int fbHeight,
                 const ImageLookup& images) {
    int drawn = 0;
    if (lists.empty() || !program_.valid()) return 0;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, fbWidth, fbHeight);
    program_.use();
    program_.set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    for (const ui::DrawList* list : lists) {
        if (!list || list->indices.empty() || list->vertices.empty()) continue;
        // Lists that do not say what screen they were laid out for are in framebuffer pixels.
        const bool sized = list->width > 0 && list->height > 0;
        const float w = sized ? float(list->width) : float(fbWidth);
        const float h = sized ? float(list->height) : float(fbHeight);
        const float sx = float(fbWidth) / w, sy = float(fbHeight) / h;
        program_.set("uScreen", Vec2(w, h));
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list->vertices.size() * sizeof(ui::Vertex)),
                     list->vertices.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list->indices.size() * sizeof(uint32_t)),
                     list->indices.data(), GL_STREAM_DRAW);
        for (const ui::DrawCommand& cmd : list->commands) {
            if (cmd.indexCount == 0 || size_t(cmd.firstIndex) + cmd.indexCount > list->indices.size())
                continue;
            // Clip rectangles come with the origin at the top left; GL's scissor wants the bottom.
            const float x0 = std::max(cmd.clip.x, 0.f) * sx, y0 = std::max(cmd.clip.y, 0.f) * sy;
            const float x1 = std::min(cmd.clip.x + cmd.clip.width, w) * sx;
            const float y1 = std::min(cmd.clip.y + cmd.clip.height, h) * sy;
            if (x1 <= x0 || y1 <= y0) continue;
            glScissor(GLint(x0), GLint(float(fbHeight) - y1), GLsizei(x1 - x0 + 0.5f),
                      GLsizei(y1 - y0 + 0.5f));
            glBindTexture(GL_TEXTURE_2D, textureFor(cmd.texture, images));
            glDrawElements(GL_TRIANGLES, GLsizei(cmd.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(size_t(cmd.firstIndex) * sizeof(uint32_t)));
            ++drawn;
        }
    }
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    return drawn;
}

} // namespace gallop
