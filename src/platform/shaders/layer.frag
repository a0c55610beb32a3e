#version 300 es
// Takes each pixel of a patch straight from the mesh layer, which is already premultiplied.
precision highp float;
uniform sampler2D u_layer;
uniform ivec2 u_origin;
out vec4 o_colour;
void main() { o_colour = texelFetch(u_layer, ivec2(gl_FragCoord.xy) - u_origin, 0); }
