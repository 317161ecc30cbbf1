// Moves CPU meshes and textures into GL objects on first use (and again when their version rose),
// on the main thread. Meshes made by a scene's prepare step on a worker arrive here lazily.
#pragma once

#include "engine/render/Gl.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace gallop {

class GpuUploads {
public:
    // Binds the mesh's vertex array, uploading first when needed; false for an empty mesh.
    static bool bindMesh(Mesh& mesh);
    // The texture's GL name, uploaded when needed (mipmapped when smooth; the shader decodes colour).
    static GLuint texture(const Texture& texture);
    // Uploads an RGBA8 image into `name` (made when 0), as the UI's images are.
    static GLuint uploadRgba(GLuint name, int width, int height, const void* rgba, bool srgb, bool smooth,
                             bool repeat, bool mipmaps);
};

} // namespace gallop
