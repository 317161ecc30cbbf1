// The GL objects behind a CPU mesh or texture, owned by it but created and freed by the renderer on
// the main thread. A copy starts empty (the copy uploads its own), and a handle that dies on any
// thread hands its objects to the renderer to free at its next frame.
#pragma once

#include <cstdint>

namespace gallop {

struct GpuHandle {
    uint32_t object[3] = {0, 0, 0}; // meshes: vertex array, vertex buffer, index buffer; textures: [0]
    uint32_t uploadedVersion = 0;   // the owner's version when it was last uploaded; 0: never
    uint32_t context = 0;           // the GL context generation the objects belong to
    bool isTexture = false;

    explicit GpuHandle(bool texture = false) : isTexture(texture) {}
    GpuHandle(const GpuHandle& other) : isTexture(other.isTexture) {}
    GpuHandle& operator=(const GpuHandle& other) {
        release();
        isTexture = other.isTexture;
        return *this;
    }
    ~GpuHandle() { release(); }
    bool empty() const { return object[0] == 0 && object[1] == 0 && object[2] == 0; }
    // Queues the GL objects for deletion and forgets them.
    void release();
    // True when the objects were made in the current context (a closed context took them along).
    bool live() const;
    void adopt(); // marks freshly made objects as belonging to the current context
};

// Frees the GL objects queued by dead handles; the renderer calls it once a frame with a context.
void freeReleasedGpuObjects();
// A new context begins (or the last one ended): every handle made before reads as not live.
void beginGpuContext();

} // namespace gallop
