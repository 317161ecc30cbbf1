/*
 * Compiles a vertex and a fragment shader, links them and remembers uniform locations as they are
 * first asked for. A successful build() comes first, then use(), then set(): set() looks the name
 * up in this program, but GL writes the value to whichever program is current. After a failed
 * build() no program is held and valid() is false.
 */
#include "engine/render/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/core/Log.h"

namespace gallop {
namespace {

GLuint compile(GLenum type, const char* name, const char* body, const std::string& defines) {
    // GLSL wants the version line first, and the defines must precede the body for its #if lines
    // to see them.
    const char* parts[3] = {gl::versionHeader(), defines.c_str(), body};
    GLuint s = glCreateShader(type);
    glShaderSource(s, 3, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The driver may report a length of 0; one zeroed character still gives a valid empty
        // string to log.
        std::vector<char> log(size_t(std::max(len, 1)));
        glGetShaderInfoLog(s, GLsizei(log.size()), nullptr, log.data());
        Log::error("shader ", name, (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)"),
                   " does not compile: ", log.data());
        glDeleteShader(s);
        return 0;
    }
    return s;
}

} // namespace

ShaderProgram::~ShaderProgram() {
    destroy();
}

void ShaderProgram::destroy() {
    if (program_) glDeleteProgram(program_);
    program_ = 0;
    // Locations belong to one linked program, and the next may number its uniforms differently.
    locations_.clear();
}

bool ShaderProgram::build(const char* name, const char* vertexBody, const char* fragmentBody,
                          const std::string& defines) {
    destroy();
    name_ = name;
    GLuint vs = compile(GL_VERTEX_SHADER, name, vertexBody, defines);
    GLuint fs = compile(GL_FRAGMENT_SHADER, name, fragmentBody, defines);
    // Both stages are compiled before this test, so one build logs the errors of both; a stage
    // that did compile must still be deleted.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    // Attribute slots are fixed so every vertex array fits every program.
    glBindAttribLocation(p, 0, "aPosition");
    glBindAttribLocation(p, 1, "aNormal");
    glBindAttribLocation(p, 2, "aUv");
    glBindAttribLocation(p, 3, "aColour");
    // Attribute bindings take effect only at linking, so they have to be made before this call.
    glLinkProgram(p);
    // An attached shader is only marked for deletion here and goes away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {0};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::error("shader ", name, " does not link: ", log);
        glDeleteProgram(p);
        return false;
    }
    program_ = p;
    return true;
}

GLint ShaderProgram::location(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    // A uniform that the program lacks or the compiler dropped gives -1. That is cached too, and
    // GL silently ignores a set() to it.
    const GLint loc = glGetUniformLocation(program_, uniform);
    locations_.emplace(uniform, loc);
    return loc;
}

void ShaderProgram::set(const char* u, const Mat4& m) {
    // No transpose is needed, as glm stores matrices by column, the way GL reads them.
    glUniformMatrix4fv(location(u), 1, GL_FALSE, glm::value_ptr(m));
}

void ShaderProgram::set(const char* u, const glm::mat3& m) {
    glUniformMatrix3fv(location(u), 1, GL_FALSE, glm::value_ptr(m));
}

} // namespace gallop
