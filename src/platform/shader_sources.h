#pragma once

// The GLSL sources of the renderer's shaders, from src/platform/shaders, built into the program.

namespace crosstap::shaders {

/// Shapes and glyphs: the vertex shader, and the fragment shader without its `#version` line and
/// the defines that pick a variant's shapes.
extern const char* const kShapeVertex;
extern const char* const kShapeFragment;
/// Meshes, lit in world space: the vertex and fragment shaders without their `#version` line and
/// the define that says whether a faceted mesh is lit, and the light that both take.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kMeshLight;
/// Lays the patches of the mesh layer over the frame, and clears them before a run of glass; all
/// three without their `#version` line, which says whether the layer's samples are read.
extern const char* const kLayerVertex;
extern const char* const kLayerFragment;
extern const char* const kLayerClearFragment;

}  // namespace crosstap::shaders
