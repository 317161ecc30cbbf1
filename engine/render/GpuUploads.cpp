/*
 * Gives meshes and textures their GL objects at the moment they are drawn. Both paths first check
 * that the handle belongs to the current context, then compare its uploaded version with the
 * owner's, and send data only when they differ. The handle keeps the names between frames, so an
 * unchanged mesh costs one bind and an unchanged texture nothing.
 */
#include "engine/render/GpuUploads.h"

#include <algorithm>
#include <cstddef>

#include "engine/render/Graphics.h"

namespace gallop {

bool GpuUploads::bindMesh(Mesh& mesh) {
    if (mesh.indexCount() == 0) return false;
    GpuHandle& h = mesh.gpu();
    // Names from an older context are zeroed rather than deleted, and version 0 forces the upload
    // below.
    if (!h.live()) {
        h.object[0] = h.object[1] = h.object[2] = 0;
        h.uploadedVersion = 0;
        glGenVertexArrays(1, &h.object[0]);
        glGenBuffers(2, &h.object[1]);
        h.adopt();
    }
    glBindVertexArray(h.object[0]);
    if (h.uploadedVersion != mesh.version()) {
        // indexCount() still reports dropped indices, so a dropped mesh gets past the first check.
        // If it needs a new upload, after a context change or markChanged(), there is nothing left
        // to send and it is not drawn.
        if (mesh.vertices.empty() || mesh.indices.empty()) return false; // dropped, or emptied
        glBindBuffer(GL_ARRAY_BUFFER, h.object[1]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(MeshVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        // The index buffer binding is recorded in the bound vertex array, so the vertex array has
        // to be bound before this.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, h.object[2]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        const auto stride = GLsizei(sizeof(MeshVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
        glEnableVertexAttribArray(3);
        // Normalised: the four colour bytes reach the shader as 0..1, so 255 reads as 1.
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, rgba)));
        h.uploadedVersion = mesh.version();
        // Only after both uploads, as this may free the arrays. It leaves the version alone, so
        // the next draw does not try to upload again.
        mesh.dropArrays();
    }
    return true;
}

GLuint GpuUploads::uploadRgba(GLuint name, int width, int height, const void* rgba, bool srgb, bool smooth,
                              bool repeat, bool mipmaps) {
    if (!name) glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8, width, height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, rgba);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    const bool mips = mipmaps && smooth && (width > 1 || height > 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mips ? GL_LINEAR_MIPMAP_LINEAR : (smooth ? GL_LINEAR : GL_NEAREST));
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    return name;
}

GLuint GpuUploads::texture(const Texture& t) {
    GpuHandle& h = t.gpu();
    if (!h.live()) {
        h.object[0] = 0;
        h.uploadedVersion = 0;
    }
    if (h.uploadedVersion != t.version()) {
        h.object[0] = uploadRgba(h.object[0], t.width(), t.height(), t.pixels().data(), false, t.smooth,
                                 t.repeat, false);
        if (t.smooth && (t.width() > 1 || t.height() > 1)) {
            // Our own levels: the driver's generator is a chain of draws, slow on a software
            // rasteriser (its first use alone costs a shader compile), and the painters build the
            // levels on their worker anyway.
            if (t.mipmaps().empty()) t.buildMipmaps();
            // Each level halves both sides, never below 1: 4 x 1 is followed by 2 x 1 and 1 x 1.
            // The sizes in buildMipmaps() must follow the same rule, or GL would read past a
            // level's data.
            int w = t.width(), hgt = t.height(), level = 0;
            for (const auto& m : t.mipmaps()) {
                w = std::max(w / 2, 1);
                hgt = std::max(hgt / 2, 1);
                glTexImage2D(GL_TEXTURE_2D, ++level, GL_RGBA8, w, hgt, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                             m.data());
            }
            // GL treats a mipmapped texture as incomplete when a level up to this limit is absent,
            // so the limit is the last level sent.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
            // The low level reads one level instead of blending two: half the texel fetches of the
            // ground, which fills most of a ride's frame on a software rasteriser.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                            Graphics::quality() == 0 ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
        }
        h.adopt();
        h.uploadedVersion = t.version();
    }
    return h.object[0];
}

} // namespace gallop
