#version 300 es
// Places the corners of a batch's quads, given in the view's pixels with y down, and hands
// each shape's own-frame offset and its look to the fragment shader unchanged.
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
