// Places a mesh's vertices, which come already placed in the world, each with its mesh's
// material, so that the meshes of a run go in as few draw calls as their kinds allow. The build
// puts the version line, FACETED where it is wanted, and the light (mesh_light.glsl) first.
//
// A faceted mesh, whose every triangle has one normal and one paint at its three corners, is lit
// here, once a corner: the light is the same all over a facet, so lighting it pixel by pixel, as
// the others are, would give the same colour at many times the cost.
layout(location = 0) in vec3 a_position;  // world units
layout(location = 1) in vec3 a_normal;    // world space, not yet unit length
layout(location = 2) in vec4 a_paint;
layout(location = 3) in vec4 a_colour;
layout(location = 4) in vec4 a_emission;
layout(location = 5) in vec4 a_tint;
layout(location = 6) in vec4 a_surface;  // specular, shininess, rim, translucent
layout(location = 7) in float a_front;   // 1 on a facet the camera sees the front of
uniform vec3 u_worldToClip;
#ifdef FACETED
flat out vec4 v_lit;
#else
out vec3 v_normal;
out vec4 v_paint;
flat out vec4 v_colour;
flat out vec4 v_emission;
flat out vec4 v_tint;
flat out vec4 v_surface;
#endif
void main() {
  gl_Position = vec4(a_position * u_worldToClip, 1.0);
#ifdef FACETED
  v_lit = shade(normalize(a_normal), a_front > 0.5, a_paint, a_colour, a_emission, a_tint,
                a_surface);
#else
  v_normal = a_normal;
  v_paint = a_paint;
  v_colour = a_colour;
  v_emission = a_emission;
  v_tint = a_tint;
  v_surface = a_surface;
#endif
}
