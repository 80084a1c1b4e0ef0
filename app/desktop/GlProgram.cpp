/*
 * Compiles and links a vertex and a fragment shader, then sets the program's uniforms by name.
 * Every failure becomes an exception that carries the driver's log. The Set calls look the
 * location up each time and act on the program in use, so Use has to come first.
 */
#include "app/desktop/GlProgram.h"

#include <stdexcept>
#include <vector>

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so that an empty log still reads as an empty string.
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1));
    isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data())
              : glGetShaderInfoLog(object, length, nullptr, log.data());
    return log.data();
}

GLuint Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        // The log is fetched before the shader is deleted, as it goes with it.
        std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error("a shader of the desktop player does not compile: " + log);
    }
    return shader;
}

} // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    glLinkProgram(_program);
    // Attached shaders are only marked for deletion here; they last until the program itself is
    // deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(_program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        std::string log = InfoLog(_program, true);
        // The destructor does not run when a constructor throws, so the program is deleted here.
        glDeleteProgram(_program);
        throw std::runtime_error("the shaders of the desktop player do not link: " + log);
    }
}

GlProgram::~GlProgram() {
    glDeleteProgram(_program);
}

// GL_FALSE means that the values are handed over untransposed, column by column. A name the linked
// program does not use gives location -1, which OpenGL silently ignores.
void GlProgram::Set(const char* name, const Matrix4& value) const {
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, value.m.data());
}

void GlProgram::Set(const char* name, const std::array<float, 9>& matrix3) const {
    glUniformMatrix3fv(Location(name), 1, GL_FALSE, matrix3.data());
}

void GlProgram::Set(const char* name, engine::Color value) const {
    glUniform4f(Location(name), value.r, value.g, value.b, value.a);
}

void GlProgram::Set(const char* name, engine::Vector3 value) const {
    glUniform3f(Location(name), value.x, value.y, value.z);
}

// Also sets samplers, whose value is the number of a texture unit, not a texture's name.
void GlProgram::Set(const char* name, int value) const {
    glUniform1i(Location(name), value);
}

void GlProgram::Set(const char* name, float value) const {
    glUniform1f(Location(name), value);
}
