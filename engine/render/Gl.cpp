#include "engine/render/Gl.h"

#include <cstring>

#include "engine/core/Log.h"

namespace gallop::gl {

bool isEs() {
#if defined(__ANDROID__)
    return true;
#else
    return !epoxy_is_desktop_gl();
#endif
}

const char* versionHeader() {
    // Mediump would band the fog and the sky gradient; every GLES 3 device has highp in fragments.
    return isEs() ? "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n"
                  : "#version 330 core\n";
}

bool checkErrors(const char* where) {
    bool ok = true;
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        Log::error("GL error 0x", std::hex, e, std::dec, " at ", where);
        ok = false;
    }
    return ok;
}

} // namespace gallop::gl
