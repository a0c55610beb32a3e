#pragma once

// The small OpenGL helpers used all over the renderer: building a shader program from its
// sources, describing one vertex attribute, and packing a colour into a vertex's four bytes.

#include <GLES3/gl3.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/colour.h"

namespace crosstap {

/// Compiles and links a program. Throws std::runtime_error with the GL log when either shader
/// does not compile or the program does not link.
[[nodiscard]] GLuint linkProgram(const char* vertexSource, const char* fragmentSource);

/// Points the bound vertex array's attribute `index` at `count` values of `type` at `offset` in
/// each vertex of `stride` bytes; bytes are read as 0 to 1.
void vertexAttribute(GLuint index, GLint count, GLenum type, GLsizei stride, std::size_t offset);

/// A colour as four bytes, each channel clamped to 0 to 1 first.
[[nodiscard]] std::array<std::uint8_t, 4> toBytes(const Colour& c);

}  // namespace crosstap
