// Copies the pixels of the mesh layer that meshes were drawn on, already premultiplied, onto the
// frame: a quad for each patch of the layer, in the layer's pixels. The build puts the version
// line first, as for the layer's pixel shader.
layout(location = 0) in vec2 a_pixel;
uniform vec2 u_size;
void main() { gl_Position = vec4(a_pixel / u_size * 2.0 - 1.0, 0.0, 1.0); }
