// The one place GL comes from: libepoxy on the desktop, the GLES 3 headers on Android. Everything
// else in the renderer includes this and sticks to the GL 3.3 / GLES 3.0 common subset.
#pragma once

#if defined(__ANDROID__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace gallop::gl {

// True when the current context is OpenGL ES (shaders then need "#version 300 es" and precision).
bool isEs();
// The first line(s) every shader starts with, for the current context.
const char* versionHeader();
// Logs and clears pending GL errors; returns false when there were some.
bool checkErrors(const char* where);

} // namespace gallop::gl
