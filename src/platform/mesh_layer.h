#pragma once

// The mesh layer: runs of lit meshes drawn into an offscreen layer, where they share one depth
// buffer and so meet properly, multisampled where the GPU can, and laid over the frame only in
// the patches they fall on. Glass is drawn far side first, without the depth buffer.

#include <GLES3/gl31.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render.h"
#include "platform/letterbox.h"
#include "platform/shape_batch.h"

namespace crosstap {

/// Draws the frame's meshes between its shapes. Made while the GL context is current; throws
/// std::runtime_error when its shaders do not build.
class MeshPass {
 public:
  /// `shapes` is flushed before each run, so what lies behind the run is drawn first, and its
  /// shader bound again after; the atlas is bound again to texture unit 0 after the layer is made.
  MeshPass(DrawCounts& counts, ShapeBatch& shapes, GLuint atlasTexture);
  ~MeshPass();
  MeshPass(const MeshPass&) = delete;
  MeshPass& operator=(const MeshPass&) = delete;

  /// Starts a frame drawn into `targetFramebuffer`. Before the first frame with meshes, builds
  /// the GPU's code for glass off screen.
  void begin(GLint targetFramebuffer, bool anyMeshes);
  /// Leaves out that building, for a first frame whose glass builds the same code itself.
  void skipWarmUp() { warmedUp = true; }
  /// Draws a run of meshes that no shape comes between into the layer, then lays the layer over
  /// the frame within the run's bounds. `glY` is the view's bottom row in GL's rows.
  void draw(const DrawMesh* first, const DrawMesh* last, ViewRect view, int glY,
            glm::vec3 worldToClip);

  // A mesh vertex as the GPU gets it each frame: placed in the world, with its mesh's material.
  struct Vertex {
    float x, y, z;
    float nx, ny, nz;
    std::array<std::uint8_t, 4> paint;
    std::array<float, 4> colour;
    std::array<float, 4> emission;
    std::array<float, 4> tint;
    std::array<float, 4> surface;  // specular, shininess, rim, translucent
    float front;  // of a faceted mesh's corner: 1 where the camera sees its triangle's front
  };

  // Consecutive triangles of a run of meshes that one draw call takes: all opaque or all
  // translucent, and all faceted or all not.
  struct Stretch {
    bool translucent = false;
    bool faceted = false;   // lit a corner at a time
    std::size_t first = 0;  // index into the run's indices
    std::size_t count = 0;
  };

  // A patch of the layer, in its pixels with GL's bottom-up rows, ends excluded.
  struct Patch {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    [[nodiscard]] long area() const { return static_cast<long>(x1 - x0) * (y1 - y0); }
    [[nodiscard]] bool meets(const Patch& o) const {
      return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1;
    }
    void take(const Patch& o);
  };

  // The offscreen layer and how it is laid over the frame. Multisampled, its samples are either
  // a texture that the overlay reads and averages itself (where the GPU has OpenGL ES 3.1) or a
  // renderbuffer copied into `texture` first; without multisampling meshes are drawn straight
  // into `texture`. Its depth buffer is made when opaque meshes first need one: glass alone
  // never does, and goes without its memory and its clearing.
  struct Layer {
    glm::ivec2 size{0, 0};
    int samples = 0;
    GLuint msFramebuffer = 0;
    GLuint msColour = 0;   // the samples as a renderbuffer, copied into `texture`
    GLuint msTexture = 0;  // the samples as a texture, read by the overlay
    GLuint framebuffer = 0;
    GLuint texture = 0;
    GLuint depth = 0;  // on whichever framebuffer meshes are drawn into
  };

  /// Resolves a multisampled layer by a copy into a plain texture before laying it over the
  /// frame (true), as a GPU without OpenGL ES 3.1 must, or reads its samples while laying it over
  /// (false, the default where the GPU can), which saves a pass over the patches. Both give the
  /// same picture; tests compare them. Takes effect from the next frame.
  void setResolvedByCopy(bool copied);
  /// Lights every mesh pixel by pixel (true), or a faceted mesh, whose every triangle has one
  /// normal and one paint, once a corner (false, the default), which gives the same picture for
  /// less. Tests compare them.
  void setLitPerPixel(bool all);
  /// Whether every triangle of the mesh has one normal and one paint at its three corners.
  [[nodiscard]] static bool faceted(const Mesh& mesh);

 private:
  // Adds a mesh to the run being built, placed and coloured, and the patch of the layer it may
  // cover (a view of `size` pixels).
  void addMesh(const DrawMesh& mesh, glm::vec3 worldToClip, glm::vec2 size);
  // Places the mesh's corners in the world with its material, into `placed`.
  void placeCorners(const DrawMesh& mesh);
  // Adds the triangles of the corners placed to the run, in the order they are to be drawn.
  void layTriangles(const Mesh& mesh, bool translucent, bool litOnce);
  // The patch of the layer (a view of `size` pixels) that the corners placed may cover.
  [[nodiscard]] Patch coveredPatch(glm::vec3 worldToClip, glm::vec2 size) const;
  // Adds a patch to the run's, merged with every one it meets; an empty one is left out.
  void addPatch(Patch patch);
  bool prepareLayer(glm::ivec2 size);
  bool prepareSampleTexture();
  bool prepareSampleRenderbuffer();
  void buildOverlay(bool readsSamples);
  bool prepareLayerDepth();
  void freeLayer();
  void warmUp();

  DrawCounts& counts_;
  ShapeBatch& shapes_;
  GLuint atlas_ = 0;
  // The mesh shader lighting each pixel, and lighting each corner of a faceted mesh.
  struct MeshProgram {
    GLuint program = 0;
    GLint worldToClip = -1;
  };
  MeshProgram pixelProgram;
  MeshProgram facetProgram;
  bool litPerPixel = false;
  std::vector<Vertex> placed;  // the mesh being added, placed in the world
  GLuint meshVao = 0;
  GLuint meshVbo = 0;
  GLuint meshIbo = 0;
  // A run's meshes as they go to the GPU, kept between runs so they are not allocated again.
  std::vector<Vertex> meshVertices;
  std::vector<std::uint32_t> meshIndices;
  std::vector<Stretch> meshStretches;
  // The overlay's program for a plain layer and, where the GPU can, for one whose samples it
  // reads.
  struct Overlay {
    GLuint program = 0;
    GLint origin = -1;
    GLint size = -1;
    GLint samples = -1;
  };
  std::array<Overlay, 2> overlays;
  GLuint clearProgram = 0;  // clears a run's patches of the layer in one draw
  GLint clearSize = -1;
  bool canReadSamples = false;  // the GPU has OpenGL ES 3.1
  bool resolvedByCopy = false;
  GLuint overlayVao = 0;
  GLuint overlayVbo = 0;
  std::vector<Patch> patches;
  std::vector<float> patchCorners;
  GLint targetFramebuffer = 0;
  Layer layer;
  bool warmedUp = false;
};

}  // namespace crosstap
