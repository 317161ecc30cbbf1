// The renderer's GLSL, written once for GL 3.3 core and GLES 3.0 (the version line comes first at
// run time; see Gl.h).
#pragma once

namespace gallop::shaders {

extern const char* const litVertex;
extern const char* const litFragment;
extern const char* const vertexLitVertex;
extern const char* const vertexLitFragment;
extern const char* const depthVertex;
extern const char* const depthFragment;
extern const char* const skyVertex;
extern const char* const skyFragment;
extern const char* const uiVertex;
extern const char* const uiFragment;

} // namespace gallop::shaders
