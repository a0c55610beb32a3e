// Clears the patches of the mesh layer that a run of glass is drawn into, every sample of their
// pixels to nothing: one draw for all of them, where a clear of each would cost a pass apiece.
precision mediump float;
out vec4 o_colour;
void main() { o_colour = vec4(0.0); }
