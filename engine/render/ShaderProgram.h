// A linked GL program built from GLSL bodies; the version line for the current context (desktop
// GL or ES) is put in front at run time, so one source serves both.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/render/Gl.h"

namespace gallop {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // False (with the compiler's log in the error log) when it does not build. `defines` go
    // between the version line and the bodies.
    bool build(const char* name, const char* vertexBody, const char* fragmentBody,
               const std::string& defines = {});
    void destroy();
    bool valid() const { return program_ != 0; }
    void use() const { glUseProgram(program_); }

    GLint location(const char* uniform);
    void set(const char* u, int v) { glUniform1i(location(u), v); }
    void set(const char* u, float v) { glUniform1f(location(u), v); }
    void set(const char* u, const Vec2& v) { glUniform2f(location(u), v.x, v.y); }
    void set(const char* u, const Vec3& v) { glUniform3f(location(u), v.x, v.y, v.z); }
    void set(const char* u, const Vec4& v) { glUniform4f(location(u), v.x, v.y, v.z, v.w); }
    void set(const char* u, const Mat4& m);
    void set(const char* u, const glm::mat3& m);

private:
    GLuint program_ = 0;
    std::string name_;
    // Keyed by the name's address: callers pass literals, and a second address for the same name
    // only costs one more look-up.
    std::unordered_map<const char*, GLint> locations_;
};

} // namespace gallop
