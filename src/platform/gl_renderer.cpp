#include "platform/gl_renderer.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <spdlog/spdlog.h>
#include <glm/common.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace crosstap {

namespace {

// The bars beside a letterboxed frame: very dark and neutral, so that they read as no screen.
constexpr Colour kBarColour{0.035F, 0.035F, 0.035F, 1};

// Glyphs live in one single-channel atlas; when it is full it is emptied and refilled.
constexpr int kAtlasSize = 2048;
constexpr int kGlyphPadding = 1;
// Larger text is rendered at this size and scaled, so one glyph always fits the atlas.
constexpr int kMaxGlyphPixels = 512;
// Laid-out texts kept between frames; a screen shows a few dozen, so this is plenty.
constexpr std::size_t kMaxLayouts = 1024;

// The shape number the fragment shader reads for a glyph; shapes use their Shape value.
constexpr float kGlyphShape = 16;

constexpr float kPi = 3.14159265358979F;
constexpr float kDegreesToRadians = kPi / 180.0F;

// Outlines are drawn as bands of geometry when their hole is at least this share of them and
// they are this many pixels across their half at the least; round shapes are drawn on an
// octagon from this radius. Smaller ones are quicker as one quad: the rasteriser sets up
// triangles on one thread and shades pixels on all, so more triangles pay only for large shapes.
constexpr float kBandHoleAtLeast = 0.3F;
constexpr float kBandPixelsAtLeast = 48;
constexpr float kRingBandPixelsAtLeast = 100;
constexpr float kOctagonPixelsAtLeast = 64;

// The sides of a polygon round a circle of this radius in pixels that lies at most about two
// pixels outside it.
int polygonSides(float radius) {
  const auto sides = static_cast<int>(std::ceil(kPi * std::sqrt(std::max(radius, 1.0F) / 4)));
  return std::clamp(sides, 8, 64);
}

// What a batch's shader variant draws: one bit for each kind of shape, for glyphs and for a
// radial fill. The names are the shader's defines.
constexpr std::array<const char*, 12> kFeatureNames{
    "GLYPH",        "DISC",     "RING",  "RAINBOW_DISC", "SQUARE", "SOFT_DOT",
    "RAINBOW_RING", "TRIANGLE", "FRAME", "DIGITS",       "STREAK", "FILL"};
constexpr std::uint32_t kGlyphFeature = 1U;
constexpr std::uint32_t kFillFeature = 1U << 11U;
constexpr std::uint32_t kAllFeatures = (1U << kFeatureNames.size()) - 1;

std::uint32_t featuresOf(Shape shape, float fill) {
  static constexpr std::array<std::uint32_t, 11> kBits{1U << 1U, 1U << 2U, 1U << 3U, 1U << 4U,
                                                       1U << 5U, 1U << 6U, 1U << 7U, 1U << 8U,
                                                       1U << 9U, 1U << 9U, 1U << 10U};
  const auto index = static_cast<std::size_t>(shape);
  const std::uint32_t bit = index < kBits.size() ? kBits.at(index) : kAllFeatures;
  return fill < 1 ? bit | kFillFeature : bit;
}

// What a pixel costs in the variant for each feature alone (for the fill: what it adds to a
// shape's) and in the whole shader, in pixels of a soft dot's, as measured on the software
// rasteriser; a draw call costs about as much as this many soft-dot pixels.
constexpr std::array<float, 12> kVariantCost{1.8F, 1.5F, 1.4F,  2.2F, 1.25F, 1.0F,
                                             2.3F, 1.5F, 1.35F, 1.2F, 1.3F,  1.0F};
constexpr float kWholeShaderCost = 7.0F;
constexpr float kDrawCallCost = 6000;
// Draw calls the shapes of a frame may be split into, all batches together; a batch past that
// is one draw, as the frame's meshes need their own.
constexpr int kMaxShapeDraws = 12;

// A draw uses the variant for glyphs alone or for its one kind of shape, with or without a
// fill; one that mixes them uses the whole shader. That is a small fixed set, built and warmed
// one a frame after the first; until a variant is warm its draws use the whole shader.
std::uint32_t variantFor(std::uint32_t features) {
  if (features == kGlyphFeature) return features;
  const std::uint32_t shapes = features & ~kFillFeature;
  return (shapes & kGlyphFeature) == 0 && std::has_single_bit(shapes) ? features : kAllFeatures;
}

// What a pixel costs in a variant.
float variantCost(std::uint32_t variant) {
  if (variant == kAllFeatures) return kWholeShaderCost;
  const float fill = (variant & kFillFeature) != 0 ? kVariantCost.back() : 0.0F;
  return kVariantCost.at(static_cast<std::size_t>(std::countr_zero(variant))) + fill;
}

const char* const kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_local;
layout(location = 2) in vec2 a_half;
layout(location = 3) in vec4 a_colour;
layout(location = 4) in vec4 a_rim;
layout(location = 5) in vec4 a_params;
layout(location = 6) in float a_phase;
layout(location = 7) in float a_additive;
uniform vec2 u_pixelToClip;
out vec2 v_local;
flat out vec2 v_half;
flat out vec4 v_colour;
flat out vec4 v_rim;
flat out vec4 v_params;
flat out float v_phase;
flat out float v_additive;
void main() {
  gl_Position = vec4(a_position.x * u_pixelToClip.x - 1.0, 1.0 - a_position.y * u_pixelToClip.y,
                     0.0, 1.0);
  v_local = a_local;
  v_half = a_half;
  v_colour = a_colour;
  v_rim = a_rim;
  v_params = a_params;
  v_phase = a_phase;
  v_additive = a_additive;
}
)";

// Every shape is a distance field over the quad: v_local is the pixel's offset from the centre
// in the shape's own frame (pixels, y up), v_half the half size in pixels. Edges fade over one
// pixel. The output is premultiplied; an additive shape gives up its alpha, so that the one blend
// of premultiplied colour adds its light to what is behind it and it shares the batch.
//
// A software rasteriser runs every branch of a shader for every pixel, so the shader is built
// in variants, each with only the shapes of its batch (the defines before this source).
const char* const kFragmentShader = R"(
#if defined(DISC) || defined(RING) || defined(RAINBOW_DISC) || defined(RAINBOW_RING)
#define EDGED
#endif
#if defined(EDGED) || defined(SOFT_DOT) || defined(FILL)
#define ROUND
#endif
#if defined(DISC) || defined(RAINBOW_DISC) || defined(SQUARE)
#define RIMMED
#endif
precision highp float;
in vec2 v_local;
flat in vec2 v_half;
flat in vec4 v_colour;
flat in vec4 v_rim;
flat in vec4 v_params;  // shape, rim width, detail, fill
flat in float v_phase;  // turns added to a rainbow ring's hue
flat in float v_additive;
uniform sampler2D u_atlas;
out vec4 o_colour;

const float kTau = 6.28318531;
// The fever rainbow from the centre outwards: violet, blue, green, yellow, orange, red.
const vec3 kBands[6] = vec3[6](vec3(0.62, 0.22, 1.0), vec3(0.1, 0.45, 1.0), vec3(0.15, 0.9, 0.25),
                               vec3(1.0, 0.92, 0.1), vec3(1.0, 0.55, 0.05), vec3(1.0, 0.12, 0.18));

vec4 premultiplied(vec4 c) {
  c = clamp(c, 0.0, 1.0);
  return vec4(c.rgb * c.a, c.a);
}
vec4 over(vec4 top, vec4 bottom) { return top + bottom * (1.0 - top.a); }
vec3 hue(float h) {
  return clamp(abs(mod(h * 6.0 + vec3(0.0, 4.0, 2.0), 6.0) - 3.0) - 1.0, 0.0, 1.0);
}

void main() {
  int shape = int(v_params.x + 0.5);
  vec4 result = vec4(0.0);
#ifdef GLYPH
  if (shape == 16) result = premultiplied(v_colour) * textureLod(u_atlas, v_local, 0.0).r;
#endif
  float rimWidth = v_params.y;
  float detail = v_params.z;
  float fill = v_params.w;
  vec4 colour = premultiplied(v_colour);
#ifdef RIMMED
  vec4 rim = premultiplied(v_rim);
#endif

  // Round shapes work in the unit circle, so an ellipse is a stretched disc; aa is one pixel
  // measured in that frame.
#ifdef ROUND
  vec2 p = v_local / v_half;
  float r = length(p);
#endif
#ifdef EDGED
  float aa = max(length(vec2(dFdx(r), dFdy(r))), 1e-5);
  float inside = clamp(0.5 - (r - 1.0) / aa, 0.0, 1.0);
  float rimCover = rimWidth > 0.0 ? clamp(0.5 + (r - (1.0 - rimWidth)) / aa, 0.0, 1.0) : 0.0;
#endif

#ifdef DISC
  if (shape == 0) result = over(rim * rimCover, colour) * inside;
#endif
#ifdef RING
  if (shape == 1) {
    float width = detail > 0.0 ? detail : 0.1;
    float d = abs(r - (1.0 - 0.5 * width)) - 0.5 * width;
    result = colour * clamp(0.5 - d / aa, 0.0, 1.0);
  }
#endif
#ifdef RAINBOW_RING
  if (shape == 5) {
    float width = detail > 0.0 ? detail : 0.15;
    float d = abs(r - (1.0 - 0.5 * width)) - 0.5 * width;
    vec4 hues = premultiplied(vec4(hue(fract(atan(p.x, p.y) / kTau + v_phase)), 1.0) * v_colour);
    result = hues * clamp(0.5 - d / aa, 0.0, 1.0);
  }
#endif
#ifdef RAINBOW_DISC
  if (shape == 2) {  // blend neighbouring bands over a pixel at each border
    float t = r * 6.0;
    float border = floor(t + 0.5);
    float outer = clamp((t - border) / (6.0 * aa) + 0.5, 0.0, 1.0);
    vec3 bands = mix(kBands[clamp(int(border) - 1, 0, 5)], kBands[clamp(int(border), 0, 5)], outer);
    result = over(rim * rimCover, premultiplied(vec4(bands, 1.0) * v_colour)) * inside;
  }
#endif
#ifdef SQUARE
  if (shape == 3) {  // rounded square, in pixels
    float halfSide = min(v_half.x, v_half.y);
    float radius = clamp(detail, 0.0, 1.0) * halfSide;
    vec2 q = abs(v_local) - v_half + radius;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    float squareRim = rimWidth > 0.0 ? clamp(0.5 + d + rimWidth * halfSide, 0.0, 1.0) : 0.0;
    result = over(rim * squareRim, colour) * clamp(0.5 - d, 0.0, 1.0);
  }
#endif
#ifdef TRIANGLE
  if (shape == 6) {  // filled or outlined, in pixels
    float k = sqrt(3.0);
    float side = min(v_half.x, v_half.y);
    vec2 q = v_local / side;
    q.y += 0.25;  // the centroid sits at the quad's centre
    q.x = abs(q.x) - 0.866;
    q.y = q.y + 0.5;
    if (q.x + k * q.y > 0.0) q = vec2(q.x - k * q.y, -k * q.x - q.y) / 2.0;
    q.x -= clamp(q.x, -1.732, 0.0);
    float d = -length(q) * sign(q.y) * side;
    if (detail > 0.0) d = abs(d + 0.5 * detail * side) - 0.5 * detail * side;
    result = colour * clamp(0.5 - d, 0.0, 1.0);
  }
#endif
#ifdef FRAME
  if (shape == 7) {  // square outline, in pixels
    float halfSide = min(v_half.x, v_half.y);
    float width = (detail > 0.0 ? detail : 0.12) * halfSide;
    vec2 q = abs(v_local) - v_half + 0.5 * width;
    float d = abs(length(max(q, 0.0)) + min(max(q.x, q.y), 0.0)) - 0.5 * width;
    result = colour * clamp(0.5 - d, 0.0, 1.0);
  }
#endif
#ifdef DIGITS
  if (shape == 8 || shape == 9) {  // pixel digits on a 5 x 7 grid of square cells
    vec2 g = (v_local / min(v_half.x, v_half.y)) * vec2(3.5, 3.5) + vec2(2.5, 3.5);
    ivec2 cell = ivec2(floor(g));
    vec2 f = fract(g) - 0.5;
    bool lit = false;
    if (cell.x >= 0 && cell.x < 5 && cell.y >= 0 && cell.y < 7) {
      if (shape == 8) {
        bool edgeX = cell.x == 0 || cell.x == 4;
        bool edgeY = cell.y == 0 || cell.y == 6;
        bool corner = edgeX && edgeY;
        lit = (edgeX || edgeY) && !corner;
      } else {
        lit = cell.x == 2 || (cell.y == 0 && cell.x >= 1 && cell.x <= 3) || (cell.y == 5 && cell.x == 1);
      }
    }
    float cellPixels = min(v_half.x, v_half.y) / 3.5;
    float d = (max(abs(f.x), abs(f.y)) - 0.42) * cellPixels;
    result = lit ? colour * clamp(0.5 - d, 0.0, 1.0) : vec4(0.0);
  }
#endif
#ifdef STREAK
  if (shape == 10) {  // a line along x, brightest at its head
    float thickness = (detail > 0.0 ? detail : 0.12) * v_half.y;
    float along = clamp(v_local.x / v_half.x * 0.5 + 0.5, 0.0, 1.0);
    float d = abs(v_local.y) - thickness * (0.35 + 0.65 * along);
    float ends = clamp((v_half.x - abs(v_local.x)) * 0.5, 0.0, 1.0);
    result = colour * clamp(0.5 - d, 0.0, 1.0) * ends * (along * along);
  }
#endif
#ifdef SOFT_DOT
  if (shape == 4) {
    float s = clamp(1.0 - dot(p, p), 0.0, 1.0);
    result = colour * (s * s);
  }
#endif

  // Radial fill: keep the sector clockwise from the top up to fill of a turn. The distance to
  // the nearer of its two edges, in pixels along the arc, antialiases both.
#ifdef FILL
  if (fill < 1.0) {
    float angle = atan(p.x, p.y);
    if (angle < 0.0) angle += kTau;
    float end = fill * kTau;
    float edge = angle <= end ? min(angle, end - angle) : -min(angle - end, kTau - angle);
    result *= clamp(edge * length(v_local) + 0.5, 0.0, 1.0);
  }
#endif
  if (v_additive > 0.5) result.a = 0.0;
  o_colour = result;
}
)";

// Meshes are lit per pixel in world space, seen by the orthographic camera straight along +z: a
// soft key light from the upper left in front, a cool fill from the lower right, a sky-and-ground
// ambient, Blinn-Phong highlights and a fresnel rim. The output is premultiplied; highlights,
// rim and emission add light beyond the alpha, so glass keeps its glints over any background,
// and the rim also makes glass more opaque at its edges, as real glass reflects more there.
//
// Vertices come already placed in the world, each with its mesh's material, so that the meshes
// of a run go in as few draw calls as their kinds allow.
const char* const kMeshVertexShader = R"(#version 300 es
layout(location = 0) in vec3 a_position;  // world units
layout(location = 1) in vec3 a_normal;    // world space, not yet unit length
layout(location = 2) in vec4 a_paint;
layout(location = 3) in vec4 a_colour;
layout(location = 4) in vec4 a_emission;
layout(location = 5) in vec4 a_tint;
layout(location = 6) in vec4 a_surface;  // specular, shininess, rim, translucent
uniform vec3 u_worldToClip;
out vec3 v_normal;
out vec4 v_paint;
flat out vec4 v_colour;
flat out vec4 v_emission;
flat out vec4 v_tint;
flat out vec4 v_surface;
void main() {
  gl_Position = vec4(a_position * u_worldToClip, 1.0);
  v_normal = a_normal;
  v_paint = a_paint;
  v_colour = a_colour;
  v_emission = a_emission;
  v_tint = a_tint;
  v_surface = a_surface;
}
)";

const char* const kMeshFragmentShader = R"(#version 300 es
precision highp float;
in vec3 v_normal;
in vec4 v_paint;
flat in vec4 v_colour;
flat in vec4 v_emission;
flat in vec4 v_tint;
flat in vec4 v_surface;  // specular, shininess, rim, translucent
out vec4 o_colour;

const vec3 kView = vec3(0.0, 0.0, -1.0);  // towards the camera
const vec3 kKey = vec3(-0.5, 0.66, -0.56);
const vec3 kKeyColour = vec3(1.0, 0.96, 0.9);
const vec3 kFill = vec3(0.78, -0.22, -0.58);
const vec3 kFillColour = vec3(0.34, 0.38, 0.46);
const vec3 kSky = vec3(0.34, 0.36, 0.42);
const vec3 kGround = vec3(0.13, 0.12, 0.12);
const vec3 kRimColour = vec3(0.85, 0.9, 1.0);

void main() {
  vec3 n = normalize(v_normal);
  // The inside of glass, seen through its front, and the open backs of shattered pieces.
  float facing = gl_FrontFacing ? 1.0 : 0.5;
  if (!gl_FrontFacing) n = -n;
  vec3 key = normalize(kKey);
  vec3 fill = normalize(kFill);
  vec4 base = clamp(v_colour * v_paint, 0.0, 1.0);

  float keyLight = max((dot(n, key) + 0.25) / 1.25, 0.0);  // wrapped, so the key is soft
  float fillLight = max(dot(n, fill), 0.0);
  vec3 ambient = mix(kGround, kSky, n.y * 0.5 + 0.5);
  vec3 diffuse = base.rgb * (ambient + kKeyColour * (0.9 * keyLight) + kFillColour * fillLight);

  float shininess = max(v_surface.y, 1.0);
  float keySpec = pow(max(dot(n, normalize(key + kView)), 0.0), shininess);
  float fillSpec = pow(max(dot(n, normalize(fill + kView)), 0.0), shininess);
  vec3 highlight = v_surface.x * facing * (kKeyColour * keySpec + kFillColour * 0.5 * fillSpec);
  float fresnel = pow(1.0 - max(dot(n, kView), 0.0), 3.0);
  vec3 rim = kRimColour * (v_surface.z * fresnel * facing);

  float cover = base.a;
  if (v_surface.w > 0.5) cover = mix(base.a, 1.0, clamp(v_surface.z * fresnel, 0.0, 1.0));
  vec3 light = diffuse * cover + highlight + rim + v_emission.rgb * v_emission.a;
  o_colour = vec4(light, cover) * vec4(v_tint.rgb * v_tint.a, v_tint.a);
}
)";

// Copies the pixels of the mesh layer that meshes were drawn on, already premultiplied, onto the
// frame: a quad for each patch of the layer, in the layer's pixels.
const char* const kCompositeVertexShader = R"(#version 300 es
layout(location = 0) in vec2 a_pixel;
uniform vec2 u_size;
void main() { gl_Position = vec4(a_pixel / u_size * 2.0 - 1.0, 0.0, 1.0); }
)";

const char* const kCompositeFragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D u_layer;
uniform ivec2 u_origin;
out vec4 o_colour;
void main() { o_colour = texelFetch(u_layer, ivec2(gl_FragCoord.xy) - u_origin, 0); }
)";

// A mesh vertex as the GPU gets it each frame: placed in the world, with its mesh's material.
struct MeshVertex {
  float x, y, z;
  float nx, ny, nz;
  std::array<std::uint8_t, 4> paint;
  std::array<float, 4> colour;
  std::array<float, 4> emission;
  std::array<float, 4> tint;
  std::array<float, 4> surface;  // specular, shininess, rim, translucent
};
static_assert(sizeof(MeshVertex) == 92);

struct Vertex {
  float x, y;  // viewport pixels, y down
  float u, v;  // shapes: offset from the centre in pixels, unrotated, y up; glyphs: atlas point
  float halfX, halfY;
  std::array<std::uint8_t, 4> colour;
  std::array<std::uint8_t, 4> rim;
  float shape, rimWidth, detail, fill;
  float phase;
  float additive;  // 1 for a shape that adds its light
};
static_assert(sizeof(Vertex) == 56);

std::array<std::uint8_t, 4> toBytes(const Colour& c) {
  auto byte = [](float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0F, 1.0F) * 255.0F));
  };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

std::vector<char32_t> decodeUtf8(std::string_view text) {
  std::vector<char32_t> out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80U) {
      cp = lead;
    } else if ((lead & 0xE0U) == 0xC0U) {
      extra = 1;
      cp = lead & 0x1FU;
    } else if ((lead & 0xF0U) == 0xE0U) {
      extra = 2;
      cp = lead & 0x0FU;
    } else if ((lead & 0xF8U) == 0xF0U) {
      extra = 3;
      cp = lead & 0x07U;
    } else {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    if (i + extra >= text.size()) {  // cut short
      out.push_back(0xFFFD);
      break;
    }
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0U) != 0x80U) {
        valid = false;
        break;
      }
      cp = (cp << 6U) | (next & 0x3FU);
    }
    if (!valid) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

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
    std::replace(reason.begin(), reason.end(), '\n', ' ');
    throw std::runtime_error("shader does not compile: " + reason);
  }
  return shader;
}

GLuint linkProgram(const char* vertexSource, const char* fragmentSource) {
  const GLuint vertex = compileShader(GL_VERTEX_SHADER, vertexSource);
  GLuint fragment = 0;
  try {
    fragment = compileShader(GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    glDeleteShader(vertex);
    throw;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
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

// Consecutive triangles of a run of meshes that one draw call takes: all opaque, or all
// translucent.
struct MeshStretch {
  bool translucent = false;
  std::size_t first = 0;  // index into the run's indices
  std::size_t count = 0;
};

// A patch of the mesh layer, in its pixels with GL's bottom-up rows, ends excluded.
struct LayerPatch {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  [[nodiscard]] long area() const { return static_cast<long>(x1 - x0) * (y1 - y0); }
  [[nodiscard]] bool meets(const LayerPatch& o) const {
    return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1;
  }
  void take(const LayerPatch& o) {
    x0 = std::min(x0, o.x0);
    y0 = std::min(y0, o.y0);
    x1 = std::max(x1, o.x1);
    y1 = std::max(y1, o.y1);
  }
};

// Past this many patches a run is cleared, resolved and laid over as one box round them all.
constexpr std::size_t kMostPatches = 12;

// The offscreen layer meshes are drawn into, multisampled where the GPU can; it is resolved into
// `texture` and laid over the frame. Its depth buffer is made when opaque meshes first need one:
// glass alone never does, and goes without its memory and its clearing.
struct MeshLayer {
  glm::ivec2 size{0, 0};
  int samples = 0;
  GLuint msFramebuffer = 0;
  GLuint msColour = 0;
  GLuint framebuffer = 0;
  GLuint texture = 0;
  GLuint depth = 0;  // on whichever framebuffer meshes are drawn into
};

// The fonts a face draws with: its own Quicksand weight, then the wide fallback for scripts
// Quicksand lacks (emboldened for bold text, since the fallback has one weight).
enum FontSlot : int { kRegular, kBold, kLight, kFallback, kFallbackBold, kFontSlots };

FontSlot slotOf(FontFace face) {
  switch (face) {
    case FontFace::Regular:
      return kRegular;
    case FontFace::Bold:
      return kBold;
    case FontFace::Light:
      return kLight;
  }
  return kBold;
}

// A glyph of one font slot at one pixel size.
struct Glyph {
  int advance = 0;
  // The ink box relative to the pen on the baseline, y down, in pixels.
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool rendered = false;
  int atlasX = 0;
  int atlasY = 0;
  std::uint32_t generation = 0;  // the atlas generation its pixels are in; 0 for none
};

std::uint64_t glyphKey(int slot, int size, char32_t cp) {
  return (static_cast<std::uint64_t>(slot) << 48U) | (static_cast<std::uint64_t>(size) << 32U) |
         static_cast<std::uint64_t>(cp);
}

// One text laid out at one pixel size: pen positions from each line's start.
struct Layout {
  struct Placed {
    std::uint64_t glyph;
    float x;
  };
  struct Line {
    std::vector<Placed> glyphs;
    float width = 0;
  };
  std::vector<Line> lines;
  float width = 0;  // the widest line
  int ascent = 0;
  int descent = 0;  // negative: below the baseline
  int lineSkip = 0;
};

}  // namespace

ViewRect letterbox(glm::ivec2 drawableSize, glm::ivec2 gameSize) {
  if (drawableSize.x <= 0 || drawableSize.y <= 0 || gameSize.x <= 0 || gameSize.y <= 0) return {};
  const double scale = std::min(static_cast<double>(drawableSize.x) / gameSize.x,
                                static_cast<double>(drawableSize.y) / gameSize.y);
  const int width =
      std::clamp(static_cast<int>(std::lround(gameSize.x * scale)), 1, drawableSize.x);
  const int height =
      std::clamp(static_cast<int>(std::lround(gameSize.y * scale)), 1, drawableSize.y);
  return {(drawableSize.x - width) / 2, (drawableSize.y - height) / 2, width, height};
}

struct GlRenderer::Impl {
  GLuint program = 0;  // the shapes' shader with every feature
  GLint pixelToClip = -1;
  struct Variant {
    GLuint program = 0;
    GLint pixelToClip = -1;
    bool drawn = false;
  };
  std::unordered_map<std::uint32_t, Variant> variants;  // by the features they draw
  std::vector<std::uint32_t> coldVariants;              // not drawn yet, the next to warm last
  glm::vec2 clipScale{0, 0};
  // Consecutive quads of the batch that need the same features, and the pixels they cover.
  struct Run {
    std::uint32_t features = 0;
    std::size_t quads = 0;
    float pixels = 0;
  };
  std::vector<Run> runs;
  int shapeDraws = 0;  // draws of this frame's shapes so far
  GLuint vao = 0;
  GLuint vbo = 0;
  GLuint ibo = 0;
  std::size_t indexQuads = 0;  // quads the index buffer covers
  GLuint atlas = 0;
  GLint windowFramebuffer = 0;

  glm::ivec2 drawable{0, 0};
  std::optional<DrawList> last;
  std::vector<Vertex> vertices;
  glm::vec2 viewSize{0, 0};  // the view the present frame is drawn into, in pixels
  int drawCalls = 0;
  int lastDrawCalls = 0;
  int skippedOutlines = 0;  // outlines of this frame that held the whole view in their hole
  int lastSkippedOutlines = 0;
  bool plainDrawing = false;  // whole squares and the whole shader, as a reference for tests

  bool ttfStarted = false;
  std::array<TTF_Font*, kFontSlots> fonts{};
  std::array<int, kFontSlots> fontSizes{};
  std::unordered_map<std::uint64_t, int> slotForCodePoint;  // (face slot, code point)
  std::unordered_map<std::uint64_t, Glyph> glyphs;
  std::unordered_map<std::string, Layout> layouts;

  std::uint32_t atlasGeneration = 1;
  int shelfX = 0;
  int shelfY = 0;
  int shelfHeight = 0;

  // The 3D pass.
  GLuint meshProgram = 0;
  GLint meshWorldToClip = -1;
  GLuint meshVao = 0;
  GLuint meshVbo = 0;
  GLuint meshIbo = 0;
  // A run's meshes as they go to the GPU, kept between runs so they are not allocated again.
  std::vector<MeshVertex> meshVertices;
  std::vector<std::uint32_t> meshIndices;
  std::vector<MeshStretch> meshStretches;
  GLuint compositeProgram = 0;
  GLint compositeOrigin = -1;
  GLint compositeSize = -1;
  GLuint compositeVao = 0;
  GLuint compositeVbo = 0;
  std::vector<LayerPatch> patches;
  std::vector<float> patchCorners;
  GLint targetFramebuffer = 0;
  MeshLayer layer;
  bool warmedUp = false;

  Impl() = default;
  ~Impl();
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  // Builds the GL objects and opens the fonts; what was made before a failure goes with ~Impl.
  void init(const std::string& fontDir);
  void openFonts(const std::string& fontDir);
  TTF_Font* sized(int slot, int size);
  int slotFor(FontFace face, char32_t cp);
  Glyph& glyph(std::uint64_t key);
  const Layout& layout(const std::string& text, FontFace face, int size);
  bool placeInAtlas(Glyph& g, std::uint64_t key);
  void clearAtlas();

  void render(const DrawList& frame, ViewRect view, glm::ivec2 target);
  void addShape(const DrawShape& shape, glm::vec2 centre, float pixelsPerUnit);
  [[nodiscard]] bool holeHoldsView(const DrawShape& shape, glm::vec2 centre, glm::vec2 half,
                                   float c, float s) const;
  void addText(const DrawText& text, glm::vec2 centre, float pixelsPerUnit);
  void addCanvas(const CanvasItem& item, glm::vec2 viewCentre, float pixelsPerUnit);
  void flush();
  void noteRun(std::uint32_t features, std::size_t firstVertex, float pixels);
  void warmVariant();
  Variant& variant(std::uint32_t features);
  [[nodiscard]] std::uint32_t warmVariantFor(std::uint32_t features) const;
  float pieces(const DrawShape& shape, glm::vec2 centre, glm::vec2 half, float c, float s,
               float fill);

  void initMeshes();
  // Adds a mesh to the run being built, placed and coloured, and the patch of the layer it may
  // cover (a view of `size` pixels).
  void addMesh(const DrawMesh& mesh, glm::vec3 worldToClip, glm::vec2 size);
  bool prepareLayer(glm::ivec2 size);
  bool prepareLayerDepth();
  void freeLayer();
  void drawMeshes(const DrawMesh* first, const DrawMesh* last, ViewRect view, int glY,
                  glm::vec3 worldToClip);
  void warmUp();
};

void GlRenderer::Impl::init(const std::string& fontDir) {
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &windowFramebuffer);

  // The whole shader is built now, so a fault in it shows at the start; the variants of fewer
  // shapes as they are first needed or warmed.
  program = variant(kAllFeatures).program;
  pixelToClip = variant(kAllFeatures).pixelToClip;
  // The variants warm in the order of this list from its end: the plainest and commonest first.
  for (std::size_t i = 1; i + 1 < kFeatureNames.size(); ++i) {
    coldVariants.push_back((1U << i) | kFillFeature);
  }
  for (std::uint32_t features :
       {1U << 10U, 1U << 9U, 1U << 8U, 1U << 7U, 1U << 3U, 1U << 6U, kAllFeatures, 1U << 2U,
        1U << 5U, 1U << 1U, 1U << 4U, kGlyphFeature}) {
    coldVariants.push_back(features);
  }

  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glGenBuffers(1, &vbo);
  glGenBuffers(1, &ibo);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  auto floats = [](GLuint index, GLint count, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offset));  // NOLINT: GL's offset type
  };
  auto bytes = [](GLuint index, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offset));  // NOLINT: GL's offset type
  };
  floats(0, 2, offsetof(Vertex, x));
  floats(1, 2, offsetof(Vertex, u));
  floats(2, 2, offsetof(Vertex, halfX));
  bytes(3, offsetof(Vertex, colour));
  bytes(4, offsetof(Vertex, rim));
  floats(5, 4, offsetof(Vertex, shape));
  floats(6, 1, offsetof(Vertex, phase));
  floats(7, 1, offsetof(Vertex, additive));
  glBindVertexArray(0);

  glGenTextures(1, &atlas);
  glBindTexture(GL_TEXTURE_2D, atlas);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const std::vector<std::uint8_t> zeros(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
               zeros.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  initMeshes();
  openFonts(fontDir);
}

GlRenderer::Impl::~Impl() {
  freeLayer();
  if (meshIbo != 0) glDeleteBuffers(1, &meshIbo);
  if (meshVbo != 0) glDeleteBuffers(1, &meshVbo);
  if (meshVao != 0) glDeleteVertexArrays(1, &meshVao);
  if (compositeVbo != 0) glDeleteBuffers(1, &compositeVbo);
  if (compositeVao != 0) glDeleteVertexArrays(1, &compositeVao);
  if (compositeProgram != 0) glDeleteProgram(compositeProgram);
  if (meshProgram != 0) glDeleteProgram(meshProgram);
  for (TTF_Font* font : fonts) {
    if (font != nullptr) TTF_CloseFont(font);
  }
  if (ttfStarted) TTF_Quit();
  if (atlas != 0) glDeleteTextures(1, &atlas);
  if (ibo != 0) glDeleteBuffers(1, &ibo);
  if (vbo != 0) glDeleteBuffers(1, &vbo);
  if (vao != 0) glDeleteVertexArrays(1, &vao);
  for (auto& [features, variant] : variants) glDeleteProgram(variant.program);
}

void GlRenderer::Impl::openFonts(const std::string& fontDir) {
  if (TTF_Init() != 0) throw std::runtime_error(std::string("no font engine: ") + TTF_GetError());
  ttfStarted = true;
  constexpr int kOpenSize = 32;
  const std::array<std::string, 3> own{"Quicksand-Regular.ttf", "Quicksand-Bold.ttf",
                                       "Quicksand-Light.ttf"};
  for (int slot = kRegular; slot <= kLight; ++slot) {
    const std::string path = fontDir + "/quicksand/" + own.at(slot);
    fonts.at(slot) = TTF_OpenFont(path.c_str(), kOpenSize);
    if (fonts.at(slot) == nullptr) {
      throw std::runtime_error("missing font " + path + ": " + TTF_GetError());
    }
    fontSizes.at(slot) = kOpenSize;
  }
  // Without the fallback, text in scripts Quicksand lacks shows as empty boxes, but the game runs.
  const std::string fallback = fontDir + "/wqy/wqy-microhei.ttc";
  for (int slot : {kFallback, kFallbackBold}) {
    fonts.at(slot) = TTF_OpenFont(fallback.c_str(), kOpenSize);
    if (fonts.at(slot) == nullptr) {
      spdlog::warn("no fallback font {}: {}", fallback, TTF_GetError());
      break;
    }
    fontSizes.at(slot) = kOpenSize;
  }
  if (fonts[kFallbackBold] != nullptr) TTF_SetFontStyle(fonts[kFallbackBold], TTF_STYLE_BOLD);
}

TTF_Font* GlRenderer::Impl::sized(int slot, int size) {
  TTF_Font* font = fonts.at(slot);
  if (fontSizes.at(slot) != size) {
    TTF_SetFontSize(font, size);
    fontSizes.at(slot) = size;
  }
  return font;
}

int GlRenderer::Impl::slotFor(FontFace face, char32_t cp) {
  const int own = slotOf(face);
  const std::uint64_t key = (static_cast<std::uint64_t>(own) << 32U) | cp;
  if (auto found = slotForCodePoint.find(key); found != slotForCodePoint.end()) {
    return found->second;
  }
  int slot = own;
  const int fallback = face == FontFace::Bold ? kFallbackBold : kFallback;
  if (TTF_GlyphIsProvided32(fonts.at(own), cp) == 0 && fonts.at(fallback) != nullptr &&
      TTF_GlyphIsProvided32(fonts.at(fallback), cp) != 0) {
    slot = fallback;
  }
  slotForCodePoint.emplace(key, slot);
  return slot;
}

Glyph& GlRenderer::Impl::glyph(std::uint64_t key) {
  auto [it, fresh] = glyphs.try_emplace(key);
  Glyph& g = it->second;
  if (fresh) {
    const auto slot = static_cast<int>(key >> 48U);
    const auto size = static_cast<int>((key >> 32U) & 0xFFFFU);
    const auto cp = static_cast<Uint32>(key & 0xFFFFFFFFU);
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    TTF_GlyphMetrics32(sized(slot, size), cp, &minX, &maxX, &minY, &maxY, &g.advance);
  }
  return g;
}

const Layout& GlRenderer::Impl::layout(const std::string& text, FontFace face, int size) {
  std::string key = text;
  key.push_back('\0');
  key += std::to_string(static_cast<int>(face)) + ":" + std::to_string(size);
  if (auto found = layouts.find(key); found != layouts.end()) return found->second;
  if (layouts.size() >= kMaxLayouts) layouts.clear();

  Layout result;
  TTF_Font* own = sized(slotOf(face), size);
  result.ascent = TTF_FontAscent(own);
  result.descent = TTF_FontDescent(own);
  result.lineSkip = TTF_FontLineSkip(own);
  result.lines.emplace_back();
  int previousSlot = -1;
  char32_t previous = 0;
  for (char32_t cp : decodeUtf8(text)) {
    Layout::Line& line = result.lines.back();
    if (cp == U'\n') {
      result.lines.emplace_back();
      previousSlot = -1;
      continue;
    }
    if (cp == U'\r') continue;
    if (cp == U'\t') cp = U' ';
    const int slot = slotFor(face, cp);
    if (slot == previousSlot) {
      line.width += static_cast<float>(
          TTF_GetFontKerningSizeGlyphs32(sized(slot, size), previous, static_cast<Uint32>(cp)));
    }
    const std::uint64_t id = glyphKey(slot, size, cp);
    line.glyphs.push_back({id, line.width});
    line.width += static_cast<float>(glyph(id).advance);
    previousSlot = slot;
    previous = cp;
  }
  for (const Layout::Line& line : result.lines) result.width = std::max(result.width, line.width);
  return layouts.emplace(std::move(key), std::move(result)).first->second;
}

void GlRenderer::Impl::clearAtlas() {
  ++atlasGeneration;
  shelfX = 0;
  shelfY = 0;
  shelfHeight = 0;
}

// Renders the glyph and packs it into the atlas shelf by shelf. When the atlas is full, what is
// batched so far is drawn and the atlas starts again, so glyphs already used keep their pixels.
bool GlRenderer::Impl::placeInAtlas(Glyph& g, std::uint64_t key) {
  const auto slot = static_cast<int>(key >> 48U);
  const auto size = static_cast<int>((key >> 32U) & 0xFFFFU);
  const auto cp = static_cast<Uint32>(key & 0xFFFFFFFFU);
  TTF_Font* font = sized(slot, size);

  // SDL_ttf puts the pen at the surface's left edge (further right when the glyph reaches left
  // of it) and the ascent at its top; the ink box is found by scanning the coverage.
  SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
  if (surface == nullptr) {
    g.rendered = true;
    g.width = 0;
    return false;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  if (rgba == nullptr) return false;
  int minX = 0;
  int maxX = 0;
  int minY = 0;
  int maxY = 0;
  int advance = 0;
  TTF_GlyphMetrics32(font, cp, &minX, &maxX, &minY, &maxY, &advance);
  const int penX = -std::min(0, minX);
  auto alphaAt = [rgba](int x, int y) {
    return static_cast<const std::uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3];
  };
  int x0 = rgba->w;
  int y0 = rgba->h;
  int x1 = -1;
  int y1 = -1;
  for (int y = 0; y < rgba->h; ++y) {
    for (int x = 0; x < rgba->w; ++x) {
      if (alphaAt(x, y) == 0) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  g.rendered = true;
  if (x1 < 0) {  // blank, like a space
    g.width = 0;
    g.height = 0;
    SDL_FreeSurface(rgba);
    return true;
  }
  g.left = x0 - penX;
  g.top = y0 - TTF_FontAscent(font);
  g.width = x1 - x0 + 1;
  g.height = y1 - y0 + 1;

  const int cellW = g.width + 2 * kGlyphPadding;
  const int cellH = g.height + 2 * kGlyphPadding;
  if (cellW > kAtlasSize || cellH > kAtlasSize) {
    SDL_FreeSurface(rgba);
    return false;
  }
  if (shelfX + cellW > kAtlasSize) {
    shelfY += shelfHeight;
    shelfX = 0;
    shelfHeight = 0;
  }
  if (shelfY + cellH > kAtlasSize) {
    flush();
    clearAtlas();
  }
  g.atlasX = shelfX + kGlyphPadding;
  g.atlasY = shelfY + kGlyphPadding;
  shelfX += cellW;
  shelfHeight = std::max(shelfHeight, cellH);

  // The cell goes up with its empty border, so linear filtering never picks up a neighbour.
  std::vector<std::uint8_t> cell(static_cast<std::size_t>(cellW) * cellH, 0);
  for (int y = 0; y < g.height; ++y) {
    for (int x = 0; x < g.width; ++x) {
      cell[static_cast<std::size_t>(y + kGlyphPadding) * cellW + x + kGlyphPadding] =
          alphaAt(x0 + x, y0 + y);
    }
  }
  SDL_FreeSurface(rgba);
  glBindTexture(GL_TEXTURE_2D, atlas);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, g.atlasX - kGlyphPadding, g.atlasY - kGlyphPadding, cellW,
                  cellH, GL_RED, GL_UNSIGNED_BYTE, cell.data());
  g.generation = atlasGeneration;
  return true;
}

void GlRenderer::Impl::flush() {
  if (vertices.empty()) return;
  const std::size_t quads = vertices.size() / 4;
  glBindVertexArray(vao);
  if (quads > indexQuads) {
    std::size_t capacity = std::max<std::size_t>(indexQuads, 1024);
    while (capacity < quads) capacity *= 2;
    std::vector<GLuint> indices;
    indices.reserve(capacity * 6);
    for (std::size_t q = 0; q < capacity; ++q) {
      const auto base = static_cast<GLuint>(q * 4);
      for (GLuint corner : {0U, 1U, 2U, 0U, 2U, 3U}) indices.push_back(base + corner);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
    indexQuads = capacity;
  }
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
               vertices.data(), GL_STREAM_DRAW);

  // The runs are split into draws greedily: a run joins the draw before it unless drawing it on
  // its own, in a cheaper variant, saves more than a draw call costs. Should that give too many
  // draws, calls are priced higher until it does not.
  struct Draw {
    std::uint32_t features = 0;
    std::size_t quads = 0;
    float pixels = 0;
  };
  std::vector<Draw> draws;
  for (float callCost = kDrawCallCost;; callCost *= 4) {
    draws.clear();
    for (const Run& run : runs) {
      if (!draws.empty()) {
        Draw& last = draws.back();
        const std::uint32_t joined = last.features | run.features;
        const float together = (last.pixels + run.pixels) * variantCost(warmVariantFor(joined));
        const float apart = last.pixels * variantCost(warmVariantFor(last.features)) + callCost +
                            run.pixels * variantCost(warmVariantFor(run.features));
        if (together <= apart) {
          last.features = joined;
          last.quads += run.quads;
          last.pixels += run.pixels;
          continue;
        }
      }
      draws.push_back({run.features, run.quads, run.pixels});
    }
    if (static_cast<int>(draws.size()) <= std::max(1, kMaxShapeDraws - shapeDraws)) break;
  }
  std::size_t first = 0;
  for (const Draw& draw : draws) {
    Variant& shader = variant(warmVariantFor(draw.features));
    shader.drawn = true;
    glUseProgram(shader.program);
    glUniform2f(shader.pixelToClip, clipScale.x, clipScale.y);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.quads * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(first * 6 * sizeof(GLuint)));  // NOLINT: GL's
    first += draw.quads;
    ++drawCalls;
    ++shapeDraws;
  }
  vertices.clear();
  runs.clear();
}

void GlRenderer::Impl::noteRun(std::uint32_t features, std::size_t firstVertex, float pixels) {
  const std::size_t quads = (vertices.size() - firstVertex) / 4;
  if (quads == 0) return;
  if (!runs.empty() && runs.back().features == features) {
    runs.back().quads += quads;
    runs.back().pixels += pixels;
  } else {
    runs.push_back({features, quads, pixels});
  }
}

// The software rasteriser compiles a shader for the state it is drawn in when it is first
// drawn. Each frame draws a clear pixel with one variant not drawn yet, so the compiles are
// spread over the first frames, which are light, instead of one falling into a busy frame or
// all into the first.
GlRenderer::Impl::Variant& GlRenderer::Impl::variant(std::uint32_t features) {
  auto [it, fresh] = variants.try_emplace(features);
  Variant& made = it->second;
  if (fresh) {
    std::string source = "#version 300 es\n";
    for (std::size_t i = 0; i < kFeatureNames.size(); ++i) {
      if ((features & (1U << i)) != 0) {
        source += std::string("#define ") + kFeatureNames.at(i) + "\n";
      }
    }
    source += kFragmentShader;
    try {
      made.program = linkProgram(kVertexShader, source.c_str());
    } catch (...) {
      variants.erase(it);
      throw;
    }
    made.pixelToClip = glGetUniformLocation(made.program, "u_pixelToClip");
    glUseProgram(made.program);
    glUniform1i(glGetUniformLocation(made.program, "u_atlas"), 0);
  }
  return made;
}

std::uint32_t GlRenderer::Impl::warmVariantFor(std::uint32_t features) const {
  if (plainDrawing) return kAllFeatures;
  const std::uint32_t wanted = variantFor(features);
  const auto found = variants.find(wanted);
  return found != variants.end() && found->second.drawn ? wanted : kAllFeatures;
}

void GlRenderer::Impl::warmVariant() {
  while (!coldVariants.empty() && variant(coldVariants.back()).drawn) coldVariants.pop_back();
  if (coldVariants.empty()) return;
  const std::uint32_t features = coldVariants.back();
  coldVariants.pop_back();
  variant(features).drawn = true;  // it is, just below
  const int calls = drawCalls;
  const int shapeCalls = shapeDraws;
  const Vertex clear{0, 0, 0, 0, 1, 1, {}, {}, 0, 0, 0, 1, 0, 0};
  std::array<Vertex, 4> quad{clear, clear, clear, clear};
  quad[1].x = quad[2].x = quad[2].y = quad[3].y = 1;
  vertices.insert(vertices.end(), quad.begin(), quad.end());
  runs.push_back({features, 1, 0});
  flush();
  drawCalls = calls;
  shapeDraws = shapeCalls;
}

bool GlRenderer::Impl::holeHoldsView(const DrawShape& shape, glm::vec2 centre, glm::vec2 half,
                                     float c, float s) const {
  // A ring or square outline that has grown past the screen shades a quad far larger than the
  // view for a band that lies wholly outside it: when every corner of the view is inside the
  // hole, the outline draws nothing and is left out. Its widths are the shader's.
  const Shape kind = shape.look.shape;
  const bool ring = kind == Shape::Ring || kind == Shape::RainbowRing;
  if ((!ring && kind != Shape::Frame) || viewSize.x <= 0) return false;
  constexpr float kEdgePixels = 2;  // the band's fading edge, and a pixel to spare
  for (glm::vec2 corner :
       {glm::vec2{0, 0}, glm::vec2{viewSize.x, 0}, viewSize, glm::vec2{0, viewSize.y}}) {
    // Into the shape's own frame: y up, unturned.
    const glm::vec2 d{corner.x - centre.x, centre.y - corner.y};
    const glm::vec2 local{d.x * c + d.y * s, -d.x * s + d.y * c};
    if (ring) {
      const float width =
          shape.look.detail > 0 ? shape.look.detail : (kind == Shape::Ring ? 0.1F : 0.15F);
      const glm::vec2 p = local / half;
      const float edge = kEdgePixels / std::min(half.x, half.y);
      if (glm::length(p) >= 1 - width - edge) return false;
    } else {
      const float halfSide = std::min(half.x, half.y);
      const float width = (shape.look.detail > 0 ? shape.look.detail : 0.12F) * halfSide;
      const glm::vec2 hole = half - width - kEdgePixels;
      if (std::abs(local.x) >= hole.x || std::abs(local.y) >= hole.y) return false;
    }
  }
  return true;
}

void GlRenderer::Impl::addShape(const DrawShape& shape, glm::vec2 centre, float pixelsPerUnit) {
  // The world passes the look's fill on in the shape's; an element may set either.
  const float fill = std::min({shape.fill, shape.look.fill, 1.0F});
  if (fill <= 0) return;
  if (shape.look.colour.a <= 0 && (shape.look.rimColour.a <= 0 || shape.look.rimWidth <= 0)) {
    return;
  }
  const glm::vec2 half = glm::abs(shape.size) * (0.5F * pixelsPerUnit);
  if (half.x < 1e-3F || half.y < 1e-3F) return;
  const float angle = shape.rotation * kDegreesToRadians;
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  if (holeHoldsView(shape, centre, half, c, s)) {
    ++skippedOutlines;
    return;
  }
  const std::size_t first = vertices.size();
  const float pixels = pieces(shape, centre, half, c, s, fill);
  noteRun(featuresOf(shape.look.shape, fill), first, pixels);
}

// Puts the shape's quads in the batch and returns about how many of the view's pixels they
// cover.
float GlRenderer::Impl::pieces(const DrawShape& shape, glm::vec2 centre, glm::vec2 half, float c,
                               float s, float fill) {
  // The square reaches a pixel past the shape so that its fading edge is not cut off.
  const glm::vec2 reach = half + 1.0F;
  float pixels = 0;
  const auto colour = toBytes(shape.look.colour);
  const auto rim = toBytes(shape.look.rimColour);
  // A colour whose alpha is 0 as a byte draws nothing.
  if (colour[3] == 0 && (rim[3] == 0 || shape.look.rimWidth <= 0)) return 0;
  const Shape kind = shape.look.shape;
  const float kindNumber = static_cast<float>(kind);
  const float additive = shape.blend == Blend::Additive ? 1.0F : 0.0F;
  // One quad of the shape's geometry, its corners in the shape's own frame (pixels, y up, in
  // order round it). The shader works from that frame alone, so any piece of the shape's square
  // draws the same pixels there as the square would; a piece wholly off the view is left out.
  auto piece = [&](std::array<glm::vec2, 4> corners) {
    std::array<glm::vec2, 4> at{};
    for (std::size_t i = 0; i < 4; ++i) {
      const glm::vec2 local = corners.at(i);
      at.at(i) = {centre.x + local.x * c - local.y * s, centre.y - (local.x * s + local.y * c)};
    }
    auto beyond = [&](auto outside) { return std::all_of(at.begin(), at.end(), outside); };
    if (beyond([](glm::vec2 p) { return p.x < 0; }) ||
        beyond([&](glm::vec2 p) { return p.x > viewSize.x; }) ||
        beyond([](glm::vec2 p) { return p.y < 0; }) ||
        beyond([&](glm::vec2 p) { return p.y > viewSize.y; })) {
      return;
    }
    // Its area, or that of its bounds within the view where that is less.
    float area = 0;
    glm::vec2 low = at[0];
    glm::vec2 high = at[0];
    for (std::size_t i = 0; i < 4; ++i) {
      const glm::vec2 a = at.at(i);
      const glm::vec2 b = at.at((i + 1) % 4);
      area += a.x * b.y - b.x * a.y;
      low = glm::min(low, a);
      high = glm::max(high, a);
    }
    const glm::vec2 seen = glm::min(high, viewSize) - glm::max(low, glm::vec2{0, 0});
    pixels += std::min(std::abs(area) / 2, std::max(seen.x, 0.0F) * std::max(seen.y, 0.0F));
    for (std::size_t i = 0; i < 4; ++i) {
      vertices.push_back({at.at(i).x, at.at(i).y, corners.at(i).x, corners.at(i).y, half.x, half.y,
                          colour, rim, kindNumber, shape.look.rimWidth, shape.look.detail, fill,
                          shape.look.phase, additive});
    }
  };

  if (plainDrawing) {
    piece({-reach, glm::vec2{reach.x, -reach.y}, reach, glm::vec2{-reach.x, reach.y}});
    return pixels;
  }
  const float smaller = std::min(half.x, half.y);
  const float larger = std::max(half.x, half.y);
  if (kind == Shape::Ring || kind == Shape::RainbowRing) {
    // A thin ring shades only its band: a polygon round the outer edge, less one within the
    // inner edge, both a pixel and a half clear of the band in the unit circle's frame.
    const float width =
        shape.look.detail > 0 ? shape.look.detail : (kind == Shape::Ring ? 0.1F : 0.15F);
    const float margin = 1.5F / smaller;
    const float inner = 1 - width - margin;
    if (inner > kBandHoleAtLeast && larger >= kRingBandPixelsAtLeast) {
      // A ring filled part of the way shades only its sector, clockwise from the top, and a
      // pixel and a half past each of its edges where they are nearest the middle.
      const float spare = 1.5F / (inner * smaller);
      const float turn = std::min(2 * kPi, fill * 2 * kPi + 2 * spare);
      const float start = turn < 2 * kPi ? kPi / 2 + spare : kPi / 2;
      const auto sides = static_cast<int>(
          std::ceil(static_cast<float>(polygonSides(larger * (1 + margin))) * turn / (2 * kPi)));
      const float step = turn / static_cast<float>(sides);
      const float outer = (1 + margin) / std::cos(step / 2);
      glm::vec2 previous{std::cos(start), std::sin(start)};
      for (int i = 1; i <= sides; ++i) {
        const float a = start - step * static_cast<float>(i);
        const glm::vec2 next{std::cos(a), std::sin(a)};
        piece({previous * outer * half, next * outer * half, next * inner * half,
               previous * inner * half});
        previous = next;
      }
      return pixels;
    }
  } else if (kind == Shape::Frame) {
    // A square outline shades only its four sides, from the quad's edge to a pixel and a half
    // inside the hole.
    const float width = (shape.look.detail > 0 ? shape.look.detail : 0.12F) * smaller;
    const glm::vec2 hole = half - width - 1.5F;
    if (hole.x > kBandHoleAtLeast * half.x && hole.y > kBandHoleAtLeast * half.y &&
        larger >= kBandPixelsAtLeast) {
      const glm::vec2 o = reach;
      const glm::vec2 h = hole;
      piece({glm::vec2{-o.x, o.y}, o, glm::vec2{h.x, h.y}, glm::vec2{-h.x, h.y}});
      piece({o, glm::vec2{o.x, -o.y}, glm::vec2{h.x, -h.y}, h});
      piece({glm::vec2{o.x, -o.y}, -o, -h, glm::vec2{h.x, -h.y}});
      piece({-o, glm::vec2{-o.x, o.y}, glm::vec2{-h.x, h.y}, -h});
      return pixels;
    }
  } else if (kind == Shape::Triangle) {
    // The triangle itself, its sides a pixel and a half further out, which moves its corners
    // twice that; an outline less the triangle a pixel and a half inside its line.
    const glm::vec2 middle{0, -0.25F * smaller};  // the triangle's centre in the quad
    const std::array<glm::vec2, 3> toward{
        {glm::vec2{0, 1}, glm::vec2{-0.866F, -0.5F}, glm::vec2{0.866F, -0.5F}}};
    const float outer = smaller + 3;
    const float inner = smaller - 2 * (shape.look.detail * smaller + 1.5F);
    if (shape.look.detail > 0 && inner > kBandHoleAtLeast * smaller &&
        smaller >= kBandPixelsAtLeast) {
      for (std::size_t i = 0; i < 3; ++i) {
        const glm::vec2 from = toward.at(i);
        const glm::vec2 to = toward.at((i + 1) % 3);
        piece({middle + from * outer, middle + to * outer, middle + to * inner,
               middle + from * inner});
      }
    } else {
      const glm::vec2 top = middle + toward[0] * outer;
      piece({top, top, middle + toward[1] * outer, middle + toward[2] * outer});
    }
    return pixels;
  } else if (kind == Shape::Streak) {
    // A streak is a line along x no thicker than its head.
    const float thickness = (shape.look.detail > 0 ? shape.look.detail : 0.12F) * half.y;
    const glm::vec2 box{reach.x, std::min(reach.y, thickness + 1.5F)};
    piece({-box, glm::vec2{box.x, -box.y}, box, glm::vec2{-box.x, box.y}});
    return pixels;
  }

  // Round shapes reach no further than their circle; a fading dot only as far as its light is
  // at least 0.4 of a step of an 8-bit channel, as any less leaves the pixel as it was.
  float radius = 0;  // in the unit circle's frame; 0 for a shape drawn on its whole quad
  if (kind == Shape::SoftDot) {
    // How far the dot's middle moves a pixel, in steps of a channel: by its cover, or by its
    // light alone when it adds that.
    const float brightest = static_cast<float>(std::max({colour[0], colour[1], colour[2]}));
    const float alpha = static_cast<float>(colour[3]);
    const float strength = additive > 0 ? brightest * alpha / 255 : alpha;
    if (strength <= 0) return 0;
    // That falls off as (1 - r^2)^2; past this radius it is below 0.4 of a step.
    const float falloff = std::sqrt(0.4F / strength);
    if (falloff >= 1) return 0;
    radius = std::sqrt(1 - falloff);
  } else if (kind == Shape::Disc || kind == Shape::RainbowDisc) {
    radius = 1 + 1.5F / smaller;
  }
  if (radius > 0 && larger * radius >= kOctagonPixelsAtLeast) {
    // An octagon round the circle, in three quads: about a sixth fewer pixels than the square.
    std::array<glm::vec2, 8> octagon{};
    const float out = radius / std::cos(kPi / 8);
    for (std::size_t i = 0; i < 8; ++i) {
      const float a = kPi / 4 * static_cast<float>(i);
      octagon.at(i) = glm::vec2{std::cos(a), std::sin(a)} * out * half;
    }
    piece({octagon[0], octagon[1], octagon[2], octagon[3]});
    piece({octagon[0], octagon[3], octagon[4], octagon[7]});
    piece({octagon[4], octagon[5], octagon[6], octagon[7]});
    return pixels;
  }
  const glm::vec2 box = radius > 0 ? glm::min(reach, half * radius) : reach;
  piece({-box, glm::vec2{box.x, -box.y}, box, glm::vec2{-box.x, box.y}});
  return pixels;
}

namespace {

/// The text broken into lines no wider than `width`: after a space or a full stop where one is
/// near, otherwise between any two letters (as Japanese and Chinese break).
std::string wrapped(const std::string& text, const Layout& line, float width) {
  const std::u32string letters = [&] {
    std::u32string out;
    for (char32_t cp : decodeUtf8(text)) out.push_back(cp);
    return out;
  }();
  const auto& glyphs = line.lines.front().glyphs;
  if (glyphs.size() != letters.size()) return text;
  std::u32string out;
  float lineStart = 0;
  std::size_t lastBreak = std::u32string::npos;  // in `out`, just after a space or a stop
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const float x = glyphs[i].x;
    if (x - lineStart > width && !out.empty()) {
      const std::size_t cut =
          lastBreak != std::u32string::npos && out.size() - lastBreak < 12 ? lastBreak : out.size();
      out.insert(out.begin() + static_cast<std::ptrdiff_t>(cut), U'\n');
      const std::size_t carried = out.size() - cut - 1;  // letters moved to the new line
      lineStart = glyphs[i - carried].x;
      lastBreak = std::u32string::npos;
    }
    out.push_back(letters[i]);
    if (letters[i] == U' ' || letters[i] == U'。' || letters[i] == U'、' || letters[i] == U',') {
      lastBreak = out.size();
    }
  }
  std::string utf8;
  for (char32_t cp : out) {
    if (cp < 0x80) {
      utf8.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      utf8.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      utf8.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      utf8.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      utf8.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      utf8.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      utf8.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      utf8.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      utf8.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      utf8.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return utf8;
}

}  // namespace

void GlRenderer::Impl::addText(const DrawText& item, glm::vec2 centre, float pixelsPerUnit) {
  const Text& text = item.text;
  const float pixels = text.fontSize * pixelsPerUnit;
  if (text.text.empty() || pixels < 0.5F || text.colour.a <= 0) return;

  // Glyphs are rendered at a whole pixel size so they land on the pixel grid; only text larger
  // than the biggest glyph size is scaled.
  int size = 1;
  float scale = 1;
  auto renderAt = [&](float wanted, bool down) {
    const float whole = down ? std::floor(wanted) : std::round(wanted);
    size = std::clamp(static_cast<int>(whole), 1, kMaxGlyphPixels);
    scale = wanted > kMaxGlyphPixels ? wanted / kMaxGlyphPixels : 1.0F;
  };
  renderAt(pixels, false);
  std::string shown = text.text;
  const Layout* laid = &layout(shown, text.face, size);
  const float maxWidth = text.maxWidth * pixelsPerUnit;
  if (text.wrap && maxWidth > 0 && laid->width * scale > maxWidth && laid->lines.size() == 1) {
    shown = wrapped(text.text, *laid, maxWidth / scale * 0.94F);
    laid = &layout(shown, text.face, size);
  }
  if (maxWidth > 0 && laid->width * scale > maxWidth) {
    // Too wide: render smaller rather than squeeze, and scale only what rounding leaves over.
    renderAt(pixels * maxWidth / (laid->width * scale), true);
    laid = &layout(shown, text.face, size);
    if (laid->width * scale > maxWidth) scale = maxWidth / laid->width;
  }
  const Layout& lines = *laid;

  // Lines are centred one by one; the block's height runs from the first line's ascent to the
  // last line's descent.
  const float blockHeight =
      static_cast<float>((static_cast<int>(lines.lines.size()) - 1) * lines.lineSkip +
                         lines.ascent - lines.descent) *
      scale;
  const float top = centre.y - blockHeight / 2;
  const auto colour = toBytes(text.colour);
  const float texel = 1.0F / kAtlasSize;
  for (std::size_t i = 0; i < lines.lines.size(); ++i) {
    const Layout::Line& line = lines.lines[i];
    float baseline =
        top + static_cast<float>(lines.ascent + static_cast<int>(i) * lines.lineSkip) * scale;
    float start = centre.x - line.width * scale / 2;
    if (scale == 1.0F) {
      baseline = std::round(baseline);
      start = std::round(start);
    }
    for (const Layout::Placed& placed : line.glyphs) {
      Glyph& g = glyph(placed.glyph);
      if (g.rendered && g.width == 0) continue;
      if (g.generation != atlasGeneration && !placeInAtlas(g, placed.glyph)) continue;
      if (g.width == 0) continue;
      const float x0 = start + (placed.x + static_cast<float>(g.left)) * scale;
      const float y0 = baseline + static_cast<float>(g.top) * scale;
      const float x1 = x0 + static_cast<float>(g.width) * scale;
      const float y1 = y0 + static_cast<float>(g.height) * scale;
      const float u0 = static_cast<float>(g.atlasX) * texel;
      const float v0 = static_cast<float>(g.atlasY) * texel;
      const float u1 = static_cast<float>(g.atlasX + g.width) * texel;
      const float v1 = static_cast<float>(g.atlasY + g.height) * texel;
      const std::array<Vertex, 4> quad{{
          {x0, y0, u0, v0, 0, 0, colour, {}, kGlyphShape, 0, 0, 1},
          {x1, y0, u1, v0, 0, 0, colour, {}, kGlyphShape, 0, 0, 1},
          {x1, y1, u1, v1, 0, 0, colour, {}, kGlyphShape, 0, 0, 1},
          {x0, y1, u0, v1, 0, 0, colour, {}, kGlyphShape, 0, 0, 1},
      }};
      vertices.insert(vertices.end(), quad.begin(), quad.end());
      noteRun(kGlyphFeature, vertices.size() - 4, (x1 - x0) * (y1 - y0));
    }
  }
}

void GlRenderer::Impl::addCanvas(const CanvasItem& item, glm::vec2 viewCentre,
                                 float pixelsPerUnit) {
  if (item.isText) {
    const glm::vec2 centre{viewCentre.x + item.text.centre.x * pixelsPerUnit,
                           viewCentre.y - item.text.centre.y * pixelsPerUnit};
    addText(item.text, centre, pixelsPerUnit);
  } else {
    const glm::vec2 centre{viewCentre.x + item.shape.centre.x * pixelsPerUnit,
                           viewCentre.y - item.shape.centre.y * pixelsPerUnit};
    addShape(item.shape, centre, pixelsPerUnit);
  }
}

// --- the 3D pass ---

void GlRenderer::Impl::initMeshes() {
  meshProgram = linkProgram(kMeshVertexShader, kMeshFragmentShader);
  meshWorldToClip = glGetUniformLocation(meshProgram, "u_worldToClip");
  compositeProgram = linkProgram(kCompositeVertexShader, kCompositeFragmentShader);
  compositeOrigin = glGetUniformLocation(compositeProgram, "u_origin");
  compositeSize = glGetUniformLocation(compositeProgram, "u_size");
  glUseProgram(compositeProgram);
  glUniform1i(glGetUniformLocation(compositeProgram, "u_layer"), 1);
  glUseProgram(program);
  glGenVertexArrays(1, &compositeVao);
  glGenBuffers(1, &compositeVbo);
  glBindVertexArray(compositeVao);
  glBindBuffer(GL_ARRAY_BUFFER, compositeVbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindVertexArray(0);

  glGenVertexArrays(1, &meshVao);
  glGenBuffers(1, &meshVbo);
  glGenBuffers(1, &meshIbo);
  glBindVertexArray(meshVao);
  glBindBuffer(GL_ARRAY_BUFFER, meshVbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIbo);
  auto floats = [](GLuint index, GLint count, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offset));
  };
  floats(0, 3, offsetof(MeshVertex, x));
  floats(1, 3, offsetof(MeshVertex, nx));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, paint)));
  floats(3, 4, offsetof(MeshVertex, colour));
  floats(4, 4, offsetof(MeshVertex, emission));
  floats(5, 4, offsetof(MeshVertex, tint));
  floats(6, 4, offsetof(MeshVertex, surface));
  glBindVertexArray(0);
}

void GlRenderer::Impl::addMesh(const DrawMesh& m, glm::vec3 worldToClip, glm::vec2 size) {
  const Mesh& mesh = *m.mesh;
  const Material& material = m.material;
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m.model)));
  auto floats = [](const Colour& c) { return std::array<float, 4>{c.r, c.g, c.b, c.a}; };
  MeshVertex vertex{};
  vertex.colour = floats(material.colour);
  vertex.emission = floats(material.emission);
  vertex.tint = floats(material.tint);
  vertex.surface = {material.specular, material.shininess, material.rim,
                    material.translucent ? 1.0F : 0.0F};
  const auto base = static_cast<std::uint32_t>(meshVertices.size());
  glm::vec2 low = size;
  glm::vec2 high{0, 0};
  for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
    const glm::vec3 p{m.model * glm::vec4(mesh.positions[i], 1)};
    const glm::vec3 n =
        normalMatrix * (i < mesh.normals.size() ? mesh.normals[i] : glm::vec3{0, 0, -1});
    vertex.x = p.x;
    vertex.y = p.y;
    vertex.z = p.z;
    vertex.nx = n.x;
    vertex.ny = n.y;
    vertex.nz = n.z;
    vertex.paint = toBytes(i < mesh.colours.size() ? mesh.colours[i] : kWhite);
    meshVertices.push_back(vertex);
    const glm::vec2 pixel = (glm::vec2(p) * glm::vec2(worldToClip) + 1.0F) * 0.5F * size;
    low = glm::min(low, pixel);
    high = glm::max(high, pixel);
  }

  if (meshStretches.empty() || meshStretches.back().translucent != material.translucent) {
    meshStretches.push_back({material.translucent, meshIndices.size(), 0});
  }
  const std::size_t before = meshIndices.size();
  const std::size_t corners = mesh.indices.size() / 3 * 3;
  const std::size_t count = mesh.positions.size();
  auto within = [&](std::size_t i) {
    return mesh.indices[i] < count && mesh.indices[i + 1] < count && mesh.indices[i + 2] < count;
  };
  if (!material.translucent) {
    // Both sides, in the mesh's own order: a closed mesh hides its back faces by depth, and a
    // piece of one shows its inside as it tumbles.
    for (std::size_t i = 0; i < corners; i += 3) {
      if (!within(i)) continue;
      for (std::size_t k = i; k < i + 3; ++k) meshIndices.push_back(base + mesh.indices[k]);
    }
  } else {
    // Glass shows its far side through its near one: the triangles that face away from the
    // camera first, then those that face it. Seen along +z with y up, a face towards the camera
    // runs clockwise on the screen; a triangle seen edge-on covers nothing.
    for (const bool facing : {false, true}) {
      for (std::size_t i = 0; i < corners; i += 3) {
        if (!within(i)) continue;
        const std::uint32_t a = base + mesh.indices[i];
        const std::uint32_t b = base + mesh.indices[i + 1];
        const std::uint32_t c = base + mesh.indices[i + 2];
        const MeshVertex& pa = meshVertices[a];
        const MeshVertex& pb = meshVertices[b];
        const MeshVertex& pc = meshVertices[c];
        const float turn = (pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x);
        if (turn == 0 || (turn < 0) != facing) continue;
        meshIndices.insert(meshIndices.end(), {a, b, c});
      }
    }
  }
  meshStretches.back().count += meshIndices.size() - before;

  // The pixels the mesh may cover, with a pixel of margin; a patch it meets grows to hold it.
  const int width = static_cast<int>(size.x);
  const int height = static_cast<int>(size.y);
  LayerPatch patch{std::clamp(static_cast<int>(std::floor(low.x)) - 2, 0, width),
                   std::clamp(static_cast<int>(std::floor(low.y)) - 2, 0, height),
                   std::clamp(static_cast<int>(std::ceil(high.x)) + 2, 0, width),
                   std::clamp(static_cast<int>(std::ceil(high.y)) + 2, 0, height)};
  if (patch.x1 <= patch.x0 || patch.y1 <= patch.y0) return;
  for (bool grew = true; grew;) {
    grew = false;
    for (auto it = patches.begin(); it != patches.end(); ++it) {
      if (it->meets(patch)) {
        patch.take(*it);
        patches.erase(it);
        grew = true;
        break;
      }
    }
  }
  patches.push_back(patch);
}

void GlRenderer::Impl::freeLayer() {
  for (GLuint* fb : {&layer.msFramebuffer, &layer.framebuffer}) {
    if (*fb != 0) glDeleteFramebuffers(1, fb);
  }
  for (GLuint* rb : {&layer.msColour, &layer.depth}) {
    if (*rb != 0) glDeleteRenderbuffers(1, rb);
  }
  if (layer.texture != 0) glDeleteTextures(1, &layer.texture);
  layer = {};
}

bool GlRenderer::Impl::prepareLayer(glm::ivec2 size) {
  if (layer.size == size) return layer.framebuffer != 0;
  freeLayer();
  layer.size = size;
  glGenTextures(1, &layer.texture);
  glBindTexture(GL_TEXTURE_2D, layer.texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glGenFramebuffers(1, &layer.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, layer.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, layer.texture, 0);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

  // Multisampling keeps mesh edges smooth; without it they are drawn straight into the layer.
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  const int samples = std::min(4, static_cast<int>(maxSamples));
  if (ok && samples >= 2) {
    glGenRenderbuffers(1, &layer.msColour);
    glBindRenderbuffer(GL_RENDERBUFFER, layer.msColour);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
    glGenFramebuffers(1, &layer.msFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, layer.msFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              layer.msColour);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
      layer.samples = samples;
    } else {
      glDeleteFramebuffers(1, &layer.msFramebuffer);
      glDeleteRenderbuffers(1, &layer.msColour);
      layer.msFramebuffer = layer.msColour = 0;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(targetFramebuffer));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas);
  if (!ok) {
    spdlog::warn("no layer for meshes; they are not drawn");
    freeLayer();
    layer.size = size;  // not tried again at this size: the warning comes once
  }
  return ok;
}

// Gives the layer's drawn-into framebuffer, which is bound, its depth buffer if it has none yet.
bool GlRenderer::Impl::prepareLayerDepth() {
  if (layer.depth != 0) return true;
  glGenRenderbuffers(1, &layer.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, layer.depth);
  if (layer.samples >= 2) {
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, layer.samples, GL_DEPTH_COMPONENT24,
                                     layer.size.x, layer.size.y);
  } else {
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, layer.size.x, layer.size.y);
  }
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, layer.depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
  glDeleteRenderbuffers(1, &layer.depth);
  layer.depth = 0;
  return false;
}

// Draws a run of meshes that no shape comes between into the layer, where they share one depth
// buffer and so meet properly, then lays the layer over the frame within the run's bounds. The
// run goes in one draw call for each stretch of opaque or translucent meshes, in its order.
void GlRenderer::Impl::drawMeshes(const DrawMesh* first, const DrawMesh* last, ViewRect view,
                                  int glY, glm::vec3 worldToClip) {
  meshVertices.clear();
  meshIndices.clear();
  meshStretches.clear();
  patches.clear();
  const glm::vec2 size{static_cast<float>(view.width), static_cast<float>(view.height)};
  for (const DrawMesh* m = first; m != last; ++m) {
    if (!m->mesh || std::abs(glm::determinant(glm::mat3(m->model))) < 1e-12F) continue;
    const Colour tint = m->material.tint;
    if (tint.a <= 0 || (m->material.translucent && m->material.colour.a <= 0 &&
                        m->material.emission.a <= 0 && m->material.rim <= 0)) {
      continue;
    }
    if (m->mesh->indices.empty() || m->mesh->positions.empty()) continue;
    addMesh(*m, worldToClip, size);
  }
  if (meshIndices.empty() || patches.empty() || !prepareLayer({view.width, view.height})) return;
  // The shapes behind the run go first; a run with nothing to show leaves their batch whole.
  flush();
  // Only the patches meshes fall on are cleared, resolved and laid over the frame: gems spread
  // over the screen leave most of it alone. Many patches, or patches that fill most of the box
  // round them, go as that one box.
  LayerPatch box = patches.front();
  long patchArea = 0;
  for (const LayerPatch& p : patches) {
    box.take(p);
    patchArea += p.area();
  }
  if (patches.size() > kMostPatches || patchArea * 4 > box.area() * 3) patches.assign(1, box);

  const bool multisampled = layer.samples >= 2;
  glBindFramebuffer(GL_FRAMEBUFFER, multisampled ? layer.msFramebuffer : layer.framebuffer);
  glViewport(0, 0, view.width, view.height);
  glClearColor(0, 0, 0, 0);
  // Glass neither hides nor is hidden by glass; only opaque meshes need the depth buffer.
  const bool depth = std::any_of(meshStretches.begin(), meshStretches.end(),
                                 [](const MeshStretch& s) { return !s.translucent; }) &&
                     prepareLayerDepth();
  glClearDepthf(1);
  for (const LayerPatch& p : patches) {
    glScissor(p.x0, p.y0, p.x1 - p.x0, p.y1 - p.y0);
    glClear(depth ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT);
  }
  glScissor(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
  if (depth) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
  }
  // Seen from the camera, which looks along +z with y up, outward faces run clockwise.
  glFrontFace(GL_CW);
  glUseProgram(meshProgram);
  glUniform3f(meshWorldToClip, worldToClip.x, worldToClip.y, worldToClip.z);
  glBindVertexArray(meshVao);
  glBindBuffer(GL_ARRAY_BUFFER, meshVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(meshVertices.size() * sizeof(MeshVertex)),
               meshVertices.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(meshIndices.size() * sizeof(std::uint32_t)),
               meshIndices.data(), GL_STREAM_DRAW);
  for (const MeshStretch& stretch : meshStretches) {
    if (stretch.count == 0) continue;
    // Translucent meshes hide nothing drawn after them.
    glDepthMask(stretch.translucent ? GL_FALSE : GL_TRUE);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(stretch.count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(stretch.first * sizeof(std::uint32_t)));
    ++drawCalls;
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glFrontFace(GL_CCW);
  if (multisampled) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, layer.msFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, layer.framebuffer);
    glDisable(GL_SCISSOR_TEST);
    for (const LayerPatch& p : patches) {
      glBlitFramebuffer(p.x0, p.y0, p.x1, p.y1, p.x0, p.y0, p.x1, p.y1, GL_COLOR_BUFFER_BIT,
                        GL_NEAREST);
    }
    glEnable(GL_SCISSOR_TEST);
  }

  patchCorners.clear();
  for (const LayerPatch& p : patches) {
    const auto x0 = static_cast<float>(p.x0);
    const auto y0 = static_cast<float>(p.y0);
    const auto x1 = static_cast<float>(p.x1);
    const auto y1 = static_cast<float>(p.y1);
    patchCorners.insert(patchCorners.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(targetFramebuffer));
  glViewport(view.x, glY, view.width, view.height);
  glScissor(view.x + box.x0, glY + box.y0, box.x1 - box.x0, box.y1 - box.y0);
  glUseProgram(compositeProgram);
  glUniform2i(compositeOrigin, view.x, glY);
  glUniform2f(compositeSize, size.x, size.y);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, layer.texture);
  glBindVertexArray(compositeVao);
  glBindBuffer(GL_ARRAY_BUFFER, compositeVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(patchCorners.size() * sizeof(float)),
               patchCorners.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(patchCorners.size() / 2));
  ++drawCalls;

  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(0);
  glScissor(view.x, glY, view.width, view.height);
  glUseProgram(program);
}

// A software GPU builds the code for each way of drawing the first time it is used, which can
// take longer than a frame. Before the first frame with meshes, glass is drawn once on a layer
// of a few pixels, resolved and laid over the frame, so that a round after a title whose glass
// met opaque meshes does not stall on its first glass; what lands on the frame is cleared
// straight after. Opaque meshes are drawn only on the titles, whose first frame builds their
// code.
void GlRenderer::Impl::warmUp() {
  warmedUp = true;
  auto triangle = std::make_shared<Mesh>();
  triangle->triangle(triangle->add({-1, -1, 0}, {0, 0, -1}), triangle->add({-1, 1, 0}, {0, 0, -1}),
                     triangle->add({1, -1, 0}, {0, 0, -1}));
  DrawMesh glass;
  glass.mesh = triangle;
  glass.material.translucent = true;

  constexpr int kSize = 4;
  const MeshLayer kept = layer;
  layer = {};
  glEnable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  if (prepareLayer({kSize, kSize})) {
    const ViewRect view{0, 0, kSize, kSize};
    const glm::vec3 asIs{1, 1, 0.01F};
    drawMeshes(&glass, &glass + 1, view, 0, asIs);
    glFinish();
  }
  freeLayer();
  layer = kept;
  drawCalls = 0;
}

void GlRenderer::Impl::render(const DrawList& frame, ViewRect view, glm::ivec2 target) {
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &targetFramebuffer);
  if (!warmedUp && !frame.meshes.empty()) warmUp();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, target.x, target.y);
  glClearColor(kBarColour.r, kBarColour.g, kBarColour.b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  if (view.width <= 0 || view.height <= 0) return;

  // GL counts rows from the bottom.
  const int glY = target.y - view.y - view.height;
  glEnable(GL_SCISSOR_TEST);
  glScissor(view.x, glY, view.width, view.height);
  const Colour bg = frame.background;
  glClearColor(std::clamp(bg.r, 0.0F, 1.0F), std::clamp(bg.g, 0.0F, 1.0F),
               std::clamp(bg.b, 0.0F, 1.0F), 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glViewport(view.x, glY, view.width, view.height);

  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program);
  clipScale = {2.0F / static_cast<float>(view.width), 2.0F / static_cast<float>(view.height)};
  if (!coldVariants.empty() && variant(kAllFeatures).drawn) warmVariant();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas);

  const glm::vec2 viewCentre{static_cast<float>(view.width) / 2,
                             static_cast<float>(view.height) / 2};
  viewSize = {static_cast<float>(view.width), static_cast<float>(view.height)};
  const float worldHeight = frame.worldHeight > 0 ? frame.worldHeight : 10.0F;
  const float canvasWidth = frame.canvasWidth > 0 ? frame.canvasWidth : 720.0F;
  const float perWorldUnit = static_cast<float>(view.height) / worldHeight;
  const float perCanvasUnit = static_cast<float>(view.width) / canvasWidth;

  vertices.clear();
  shapeDraws = 0;
  for (const CanvasItem& item : frame.behind) addCanvas(item, viewCentre, perCanvasUnit);
  // The world's shapes and meshes, both sorted back to front, merged: each run of meshes that
  // no shape comes between is drawn once the shapes behind it are.
  const glm::vec3 worldToClip{2.0F * perWorldUnit / static_cast<float>(view.width),
                              2.0F / worldHeight, 1.0F / 100.0F};
  std::size_t next = 0;
  auto shapesUpTo = [&](const DrawMesh* mesh) {
    for (; next < frame.world.size() && (mesh == nullptr || drawnBefore(frame.world[next], *mesh));
         ++next) {
      const DrawShape& shape = frame.world[next];
      const glm::vec2 centre{viewCentre.x + shape.centre.x * perWorldUnit,
                             viewCentre.y - shape.centre.y * perWorldUnit};
      addShape(shape, centre, perWorldUnit);
    }
  };
  const DrawMesh* meshes = frame.meshes.data();
  for (std::size_t i = 0; i < frame.meshes.size();) {
    shapesUpTo(&meshes[i]);
    std::size_t end = i + 1;
    while (end < frame.meshes.size() &&
           (next >= frame.world.size() || !drawnBefore(frame.world[next], meshes[end]))) {
      ++end;
    }
    drawMeshes(meshes + i, meshes + end, view, glY, worldToClip);
    i = end;
  }
  shapesUpTo(nullptr);
  for (const CanvasItem& item : frame.front) addCanvas(item, viewCentre, perCanvasUnit);
  flush();
  glDisable(GL_SCISSOR_TEST);
}

GlRenderer::GlRenderer(const std::string& fontDir) : impl_(std::make_unique<Impl>()) {
  impl_->init(fontDir);
}

GlRenderer::~GlRenderer() = default;

void GlRenderer::setViewport(int drawableWidth, int drawableHeight) {
  impl_->drawable = {drawableWidth, drawableHeight};
}

void GlRenderer::draw(const DrawList& frame) {
  Impl& r = *impl_;
  r.last = frame;
  const glm::ivec2 target = r.drawable.x > 0 && r.drawable.y > 0
                                ? r.drawable
                                : glm::ivec2{frame.screenWidth, frame.screenHeight};
  r.drawCalls = 0;
  r.skippedOutlines = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(r.windowFramebuffer));
  r.render(frame, letterbox(target, {frame.screenWidth, frame.screenHeight}), target);
  r.lastDrawCalls = r.drawCalls;
  r.lastSkippedOutlines = r.skippedOutlines;
}

bool GlRenderer::writePng(const std::string& path) {
  Impl& r = *impl_;
  if (!r.last) return false;
  const int width = r.last->screenWidth;
  const int height = r.last->screenHeight;
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
  if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) return false;

  while (glGetError() != GL_NO_ERROR) {
  }
  GLuint colour = 0;
  GLuint framebuffer = 0;
  glGenRenderbuffers(1, &colour);
  glBindRenderbuffer(GL_RENDERBUFFER, colour);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (ok) {
    r.render(*r.last, {0, 0, width, height}, {width, height});
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    ok = glGetError() == GL_NO_ERROR;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(r.windowFramebuffer));
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteRenderbuffers(1, &colour);
  if (!ok) return false;

  // GL's rows run bottom-up and an image's top-down. The screen is opaque.
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> image(pixels.size());
  for (int y = 0; y < height; ++y) {
    std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row), row,
                image.begin() + static_cast<std::ptrdiff_t>(y * row));
  }
  for (std::size_t i = 3; i < image.size(); i += 4) image[i] = 255;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      image.data(), width, height, 32, static_cast<int>(row), SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return false;
  const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  if (!saved) spdlog::warn("cannot write {}: {}", path, IMG_GetError());
  return saved;
}

int GlRenderer::lastDrawCalls() const { return impl_->lastDrawCalls; }

int GlRenderer::lastSkippedOutlines() const { return impl_->lastSkippedOutlines; }

void GlRenderer::setPlainDrawing(bool plain) { impl_->plainDrawing = plain; }

void GlRenderer::finish() { glFinish(); }

}  // namespace crosstap
