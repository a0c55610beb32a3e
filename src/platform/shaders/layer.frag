// Takes each pixel of a patch from the mesh layer, which is already premultiplied. With SAMPLES
// the layer is multisampled and read as it is, its samples averaged here: that is the resolve,
// done in the one pass that lays the layer over the frame instead of in a copy of its own.
precision highp float;
uniform ivec2 u_origin;
out vec4 o_colour;
#ifdef SAMPLES
uniform highp sampler2DMS u_layer;
uniform int u_samples;
void main() {
  ivec2 pixel = ivec2(gl_FragCoord.xy) - u_origin;
  vec4 sum = vec4(0.0);
  for (int i = 0; i < u_samples; ++i) sum += texelFetch(u_layer, pixel, i);
  o_colour = sum / float(u_samples);
}
#else
uniform sampler2D u_layer;
void main() { o_colour = texelFetch(u_layer, ivec2(gl_FragCoord.xy) - u_origin, 0); }
#endif
