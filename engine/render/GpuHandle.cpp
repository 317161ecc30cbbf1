/*
 * Splits the end of a GL object in two: release(), on whatever thread a handle dies, sorts its
 * names into locked lists, and freeReleasedGpuObjects() later deletes them with a context current.
 * A generation counter, raised by beginGpuContext(), tells handles of the current context from
 * older ones.
 */
#include "engine/render/GpuHandle.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "engine/render/Gl.h"

namespace gallop {
namespace {

struct Trash {
    std::mutex lock;
    std::vector<GLuint> vertexArrays, buffers, textures;
};

// Starts at 1, so a handle that was never adopted (context 0) does not match it.
std::atomic<uint32_t> gContext{1};

Trash& trash() {
    static Trash* t = new Trash(); // outlives every static mesh, whatever the exit order
    return *t;
}

} // namespace

bool GpuHandle::live() const {
    return !empty() && context == gContext.load();
}

void GpuHandle::adopt() {
    context = gContext.load();
}

void GpuHandle::release() {
    if (empty()) return;
    // Names from an older context may since have been given to other objects, so they are
    // forgotten, not queued for deletion.
    if (context != gContext.load()) {
        object[0] = object[1] = object[2] = 0;
        uploadedVersion = 0;
        return;
    }
    Trash& t = trash();
    std::lock_guard guard(t.lock);
    if (isTexture) {
        t.textures.push_back(object[0]);
    } else {
        if (object[0]) t.vertexArrays.push_back(object[0]);
        for (int i = 1; i < 3; ++i)
            if (object[i]) t.buffers.push_back(object[i]);
    }
    object[0] = object[1] = object[2] = 0;
    uploadedVersion = 0;
}

void beginGpuContext() {
    Trash& t = trash();
    std::lock_guard guard(t.lock);
    ++gContext;
    t.vertexArrays.clear();
    t.buffers.clear();
    t.textures.clear();
}

void freeReleasedGpuObjects() {
    Trash& t = trash();
    std::lock_guard guard(t.lock);
    if (!t.vertexArrays.empty()) glDeleteVertexArrays(GLsizei(t.vertexArrays.size()), t.vertexArrays.data());
    if (!t.buffers.empty()) glDeleteBuffers(GLsizei(t.buffers.size()), t.buffers.data());
    if (!t.textures.empty()) glDeleteTextures(GLsizei(t.textures.size()), t.textures.data());
    t.vertexArrays.clear();
    t.buffers.clear();
    t.textures.clear();
}

} // namespace gallop
