// Colours a mesh pixel: a faceted mesh with the light of its facet, any other lit here, pixel by
// pixel (see mesh.vert and mesh_light.glsl).
#ifdef FACETED
flat in vec4 v_lit;
#else
in vec3 v_normal;
in vec4 v_paint;
flat in vec4 v_colour;
flat in vec4 v_emission;
flat in vec4 v_tint;
flat in vec4 v_surface;  // specular, shininess, rim, translucent
#endif
out vec4 o_colour;

void main() {
#ifdef FACETED
  o_colour = v_lit;
#else
  o_colour = shade(normalize(v_normal), gl_FrontFacing, v_paint, v_colour, v_emission, v_tint,
                   v_surface);
#endif
}
