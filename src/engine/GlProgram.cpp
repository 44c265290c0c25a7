/*
 * Builds a GL program from one vertex and one fragment source. LinkProgram puts the same header
 * before both, compiles each through Compile and links the pair; the caller then owns the returned
 * id. A failed compile or link surfaces as a std::runtime_error.
 */
#include "engine/GlProgram.h"

#include <GLES3/gl3.h>

#include <stdexcept>

namespace Tremvoll::Kestrune::Engine {

namespace {
unsigned Compile(GLenum kind, const std::string& source) {
    const unsigned shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char message[1024] = {};
        glGetShaderInfoLog(shader, sizeof message, nullptr, message);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("A shader does not compile: ") + message);
    }
    return shader;
}
}  // namespace

unsigned LinkProgram(GraphicsApi api, const std::string& defines, const char* vertex, const char* fragment) {
    // GLSL wants the version directive first, so it leads, then the defines, then the source,
    // which must not carry a version line itself.
    const std::string header =
        (api == GraphicsApi::OpenGLES3 ? "#version 300 es\n" : "#version 330 core\n") + defines;
    const unsigned v = Compile(GL_VERTEX_SHADER, header + vertex);
    const unsigned f = Compile(GL_FRAGMENT_SHADER, header + fragment);
    const unsigned id = glCreateProgram();
    glAttachShader(id, v);
    glAttachShader(id, f);
    glLinkProgram(id);
    // GL keeps an attached shader alive until its program goes, so deleting both here leaves only
    // the program to manage.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        glDeleteProgram(id);
        throw std::runtime_error("A shader program does not link");
    }
    return id;
}

}  // namespace Tremvoll::Kestrune::Engine
