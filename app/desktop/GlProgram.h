#pragma once

#include "app/desktop/Matrix4.h"

#include <epoxy/gl.h>

#include <array>
#include <string>

// A linked vertex and fragment shader. A shader that does not compile is a fault of the program:
// the constructor throws with the driver's log.
class GlProgram {
  public:
    GlProgram(const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const { glUseProgram(_program); }
    // On the program in use.
    void Set(const char* name, const Matrix4& value) const;
    void Set(const char* name, const std::array<float, 9>& matrix3) const;
    void Set(const char* name, engine::Color value) const;
    void Set(const char* name, engine::Vector3 value) const;
    void Set(const char* name, int value) const;
    void Set(const char* name, float value) const;

  private:
    GLint Location(const char* name) const { return glGetUniformLocation(_program, name); }

    GLuint _program = 0;
};
