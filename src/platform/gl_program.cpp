// Building shader programs, describing vertex attributes and packing colours into bytes.

#include "platform/gl_program.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace crosstap {

namespace {

// Compiles a vertex and a fragment shader and links them, turning a failure at either stage into
// an exception that carries the GL log. The shader or program that failed is deleted before the
// throw. The other two helpers fit together: toBytes() packs a colour into four bytes, and
// vertexAttribute() has GL read such bytes back as fractions.
GLuint compileShader(GLenum type, const char* source) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == 0) {
    std::array<char, 2048> log{};
    glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
    glDeleteShader(shader);
    std::string reason(log.data());
    // A log of several lines becomes one line in the exception's message.
    std::replace(reason.begin(), reason.end(), '\n', ' ');
    throw std::runtime_error("shader does not compile: " + reason);
  }
  return shader;
}

}  // namespace

GLuint linkProgram(const char* vertexSource, const char* fragmentSource) {
  const GLuint vertex = compileShader(GL_VERTEX_SHADER, vertexSource);
  GLuint fragment = 0;
  try {
    // If this throws, the vertex shader is not yet attached to anything and would leak without the
    // catch.
    fragment = compileShader(GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    glDeleteShader(vertex);
    throw;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // GL only marks an attached shader for deletion, so the program keeps what it needs and the
  // shaders go when it does.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint linked = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked == 0) {
    std::array<char, 2048> log{};
    glGetProgramInfoLog(program, log.size(), nullptr, log.data());
    glDeleteProgram(program);
    throw std::runtime_error(std::string("shader does not link: ") + log.data());
  }
  return program;
}

void vertexAttribute(GLuint index, GLint count, GLenum type, GLsizei stride, std::size_t offset) {
  glEnableVertexAttribArray(index);
  // The attribute also remembers the buffer bound to GL_ARRAY_BUFFER at this call, so the vertex
  // buffer must be bound beforehand.
  glVertexAttribPointer(index, count, type, type == GL_UNSIGNED_BYTE ? GL_TRUE : GL_FALSE, stride,
                        reinterpret_cast<const void*>(offset));  // NOLINT: GL's offset type
}

std::array<std::uint8_t, 4> toBytes(const Colour& c) {
  auto byte = [](float v) {
    // Rounds to the nearest step: 0.5 gives 127.5 and so 128, while 1.7 is clamped and gives 255.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0F, 1.0F) * 255.0F));
  };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

}  // namespace crosstap
