// Every shape is a distance field over the quad: v_local is the pixel's offset from the centre
// in the shape's own frame (pixels, y up), v_half the half size in pixels. Edges fade over one
// pixel. The output is premultiplied; an additive shape gives up its alpha, so that the one blend
// of premultiplied colour adds its light to what is behind it and it shares the batch.
//
// A software rasteriser runs every branch of a shader for every pixel, so the shader is built
// in variants, each with only the shapes of its batch (the defines before this source).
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
