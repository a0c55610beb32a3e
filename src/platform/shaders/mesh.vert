#version 300 es
// Meshes are lit per pixel in world space, seen by the orthographic camera straight along +z: a
// soft key light from the upper left in front, a cool fill from the lower right, a sky-and-ground
// ambient, Blinn-Phong highlights and a fresnel rim. The output is premultiplied; highlights,
// rim and emission add light beyond the alpha, so glass keeps its glints over any background,
// and the rim also makes glass more opaque at its edges, as real glass reflects more there.
//
// Vertices come already placed in the world, each with its mesh's material, so that the meshes
// of a run go in as few draw calls as their kinds allow.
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
