// The 3D pass: runs of lit meshes drawn into the mesh layer and laid over the frame.

#include "platform/mesh_layer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <spdlog/spdlog.h>
#include <glm/common.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "platform/gl_program.h"
#include "platform/shader_sources.h"

namespace crosstap {

namespace {

// Past this many patches a run is cleared, resolved and laid over as one box round them all.
// Where the layer is resolved by a copy, each patch costs a copy of its own; otherwise a patch
// costs only its corners, in the one draw that lays them all over and, past the fewer, in the
// one that clears them all, which is cheaper than as many clears.
constexpr std::size_t kMostCopiedPatches = 12;
constexpr std::size_t kMostPatches = 64;
// Samples a pixel of the layer, where the GPU can.
constexpr int kSamples = 4;

/// A bound of a patch in whole pixels, from 0 to `limit`. It is held to the view while still a
/// float, so a corner far off the screen, or one that is not a number, never becomes a pixel
/// beyond what an int holds.
int pixelBound(float at, int limit) {
  if (!(at > 0)) return 0;
  if (at >= static_cast<float>(limit)) return limit;
  return static_cast<int>(at);
}

}  // namespace

static_assert(sizeof(MeshPass::Vertex) == 96);

void MeshPass::Patch::take(const Patch& o) {
  x0 = std::min(x0, o.x0);
  y0 = std::min(y0, o.y0);
  x1 = std::max(x1, o.x1);
  y1 = std::max(y1, o.y1);
}

MeshPass::MeshPass(DrawCounts& counts, ShapeBatch& shapes, GLuint atlasTexture)
    : counts_(counts), shapes_(shapes), atlas_(atlasTexture) {
  for (const bool once : {false, true}) {
    const std::string head =
        std::string("#version 300 es\n") + (once ? "#define FACETED\n" : "") + shaders::kMeshLight;
    MeshProgram& program = once ? facetProgram : pixelProgram;
    program.program =
        linkProgram((head + shaders::kMeshVertex).c_str(), (head + shaders::kMeshFragment).c_str());
    program.worldToClip = glGetUniformLocation(program.program, "u_worldToClip");
  }
  GLint major = 0;
  GLint minor = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  canReadSamples = major > 3 || (major == 3 && minor >= 1);
  buildOverlay(false);
  if (canReadSamples) buildOverlay(true);
  const std::string head = "#version 300 es\n";
  clearProgram = linkProgram((head + shaders::kLayerVertex).c_str(),
                             (head + shaders::kLayerClearFragment).c_str());
  clearSize = glGetUniformLocation(clearProgram, "u_size");
  shapes_.use();
  glGenVertexArrays(1, &overlayVao);
  glGenBuffers(1, &overlayVbo);
  glBindVertexArray(overlayVao);
  glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
  vertexAttribute(0, 2, GL_FLOAT, 2 * sizeof(float), 0);
  glBindVertexArray(0);

  glGenVertexArrays(1, &meshVao);
  glGenBuffers(1, &meshVbo);
  glGenBuffers(1, &meshIbo);
  glBindVertexArray(meshVao);
  glBindBuffer(GL_ARRAY_BUFFER, meshVbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIbo);
  constexpr GLsizei kStride = sizeof(Vertex);
  vertexAttribute(0, 3, GL_FLOAT, kStride, offsetof(Vertex, x));
  vertexAttribute(1, 3, GL_FLOAT, kStride, offsetof(Vertex, nx));
  vertexAttribute(2, 4, GL_UNSIGNED_BYTE, kStride, offsetof(Vertex, paint));
  vertexAttribute(3, 4, GL_FLOAT, kStride, offsetof(Vertex, colour));
  vertexAttribute(4, 4, GL_FLOAT, kStride, offsetof(Vertex, emission));
  vertexAttribute(5, 4, GL_FLOAT, kStride, offsetof(Vertex, tint));
  vertexAttribute(6, 4, GL_FLOAT, kStride, offsetof(Vertex, surface));
  vertexAttribute(7, 1, GL_FLOAT, kStride, offsetof(Vertex, front));
  glBindVertexArray(0);
}

MeshPass::~MeshPass() {
  freeLayer();
  if (meshIbo != 0) glDeleteBuffers(1, &meshIbo);
  if (meshVbo != 0) glDeleteBuffers(1, &meshVbo);
  if (meshVao != 0) glDeleteVertexArrays(1, &meshVao);
  if (overlayVbo != 0) glDeleteBuffers(1, &overlayVbo);
  if (overlayVao != 0) glDeleteVertexArrays(1, &overlayVao);
  for (const Overlay& overlay : overlays) {
    if (overlay.program != 0) glDeleteProgram(overlay.program);
  }
  if (clearProgram != 0) glDeleteProgram(clearProgram);
  for (const MeshProgram* program : {&pixelProgram, &facetProgram}) {
    if (program->program != 0) glDeleteProgram(program->program);
  }
}

void MeshPass::buildOverlay(bool readsSamples) {
  const std::string head =
      readsSamples ? "#version 310 es\n#define SAMPLES\n" : "#version 300 es\n";
  Overlay& overlay = overlays.at(readsSamples ? 1 : 0);
  overlay.program =
      linkProgram((head + shaders::kLayerVertex).c_str(), (head + shaders::kLayerFragment).c_str());
  overlay.origin = glGetUniformLocation(overlay.program, "u_origin");
  overlay.size = glGetUniformLocation(overlay.program, "u_size");
  overlay.samples = glGetUniformLocation(overlay.program, "u_samples");
  glUseProgram(overlay.program);
  glUniform1i(glGetUniformLocation(overlay.program, "u_layer"), 1);
}

void MeshPass::setLitPerPixel(bool all) { litPerPixel = all; }

void MeshPass::setResolvedByCopy(bool copied) {
  if (copied == resolvedByCopy) return;
  resolvedByCopy = copied;
  freeLayer();  // made again the new way at the next draw
}

void MeshPass::begin(GLint target, bool anyMeshes) {
  targetFramebuffer = target;
  if (!warmedUp && anyMeshes) warmUp();
}

// Whether every triangle of the mesh has one normal and one paint at its three corners, so that
// the light is the same all over each of them.
bool MeshPass::faceted(const Mesh& mesh) {
  const std::size_t count = mesh.positions.size();
  auto normal = [&](std::uint32_t i) {
    return i < mesh.normals.size() ? mesh.normals[i] : glm::vec3{0, 0, -1};
  };
  auto paint = [&](std::uint32_t i) { return i < mesh.colours.size() ? mesh.colours[i] : kWhite; };
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const std::uint32_t a = mesh.indices[i];
    const std::uint32_t b = mesh.indices[i + 1];
    const std::uint32_t c = mesh.indices[i + 2];
    if (a >= count || b >= count || c >= count) continue;  // left out when drawn
    if (normal(a) != normal(b) || normal(a) != normal(c)) return false;
    if (!(paint(a) == paint(b)) || !(paint(a) == paint(c))) return false;
  }
  return true;
}

void MeshPass::addMesh(const DrawMesh& m, glm::vec3 worldToClip, glm::vec2 size) {
  placeCorners(m);
  // A faceted mesh is lit a corner at a time, so each triangle takes corners of its own that say
  // which side of it the camera sees; any other shares its corners and is lit pixel by pixel.
  const bool litOnce = !litPerPixel && faceted(*m.mesh);
  layTriangles(*m.mesh, m.material.translucent, litOnce);
  addPatch(coveredPatch(worldToClip, size));
}

void MeshPass::placeCorners(const DrawMesh& m) {
  const Mesh& mesh = *m.mesh;
  const Material& material = m.material;
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m.model)));
  auto floats = [](const Colour& c) { return std::array<float, 4>{c.r, c.g, c.b, c.a}; };
  Vertex vertex{};
  vertex.colour = floats(material.colour);
  vertex.emission = floats(material.emission);
  vertex.tint = floats(material.tint);
  vertex.surface = {material.specular, material.shininess, material.rim,
                    material.translucent ? 1.0F : 0.0F};
  placed.clear();
  for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
    const glm::vec3 p{m.model * glm::vec4(mesh.positions[i], 1)};
    const glm::vec3 n =
        normalMatrix * (i < mesh.normals.size() ? mesh.normals[i] : glm::vec3{0, 0, -1});
    vertex.x = p.x;
    vertex.y = p.y;
    vertex.z = p.z;
    vertex.nx = n.x;
    vertex.ny = n.y;
    vertex.nz = n.z;
    vertex.paint = toBytes(i < mesh.colours.size() ? mesh.colours[i] : kWhite);
    placed.push_back(vertex);
  }
}

void MeshPass::layTriangles(const Mesh& mesh, bool translucent, bool litOnce) {
  if (meshStretches.empty() || meshStretches.back().translucent != translucent ||
      meshStretches.back().faceted != litOnce) {
    meshStretches.push_back({translucent, litOnce, meshIndices.size(), 0});
  }
  const auto base = static_cast<std::uint32_t>(meshVertices.size());
  if (!litOnce) meshVertices.insert(meshVertices.end(), placed.begin(), placed.end());
  // Seen along +z with y up, a face towards the camera runs clockwise on the screen.
  auto turn = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vertex& pa = placed[a];
    const Vertex& pb = placed[b];
    const Vertex& pc = placed[c];
    return (pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x);
  };
  auto addTriangle = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c, bool front) {
    if (!litOnce) {
      meshIndices.insert(meshIndices.end(), {base + a, base + b, base + c});
      return;
    }
    for (const std::uint32_t corner : {a, b, c}) {
      meshIndices.push_back(static_cast<std::uint32_t>(meshVertices.size()));
      meshVertices.push_back(placed[corner]);
      meshVertices.back().front = front ? 1.0F : 0.0F;
    }
  };
  const std::size_t before = meshIndices.size();
  const std::size_t corners = mesh.indices.size() / 3 * 3;
  const std::size_t count = mesh.positions.size();
  auto within = [&](std::size_t i) {
    return mesh.indices[i] < count && mesh.indices[i + 1] < count && mesh.indices[i + 2] < count;
  };
  if (!translucent) {
    // Both sides, in the mesh's own order: a closed mesh hides its back faces by depth, and a
    // piece of one shows its inside as it tumbles.
    for (std::size_t i = 0; i < corners; i += 3) {
      if (!within(i)) continue;
      const std::uint32_t a = mesh.indices[i];
      const std::uint32_t b = mesh.indices[i + 1];
      const std::uint32_t c = mesh.indices[i + 2];
      addTriangle(a, b, c, litOnce && turn(a, b, c) < 0);
    }
  } else {
    // Glass shows its far side through its near one: the triangles that face away from the
    // camera first, then those that face it; a triangle seen edge-on covers nothing.
    for (const bool facing : {false, true}) {
      for (std::size_t i = 0; i < corners; i += 3) {
        if (!within(i)) continue;
        const std::uint32_t a = mesh.indices[i];
        const std::uint32_t b = mesh.indices[i + 1];
        const std::uint32_t c = mesh.indices[i + 2];
        const float side = turn(a, b, c);
        if (side == 0 || (side < 0) != facing) continue;
        addTriangle(a, b, c, facing);
      }
    }
  }
  meshStretches.back().count += meshIndices.size() - before;
}

MeshPass::Patch MeshPass::coveredPatch(glm::vec3 worldToClip, glm::vec2 size) const {
  glm::vec2 low = size;
  glm::vec2 high{0, 0};
  for (const Vertex& corner : placed) {
    const glm::vec2 pixel =
        (glm::vec2(corner.x, corner.y) * glm::vec2(worldToClip) + 1.0F) * 0.5F * size;
    low = glm::min(low, pixel);
    high = glm::max(high, pixel);
  }
  // The pixels the mesh may cover, with a pixel of margin.
  const int width = static_cast<int>(size.x);
  const int height = static_cast<int>(size.y);
  return {pixelBound(std::floor(low.x) - 2, width), pixelBound(std::floor(low.y) - 2, height),
          pixelBound(std::ceil(high.x) + 2, width), pixelBound(std::ceil(high.y) + 2, height)};
}

void MeshPass::addPatch(Patch patch) {
  if (patch.x1 <= patch.x0 || patch.y1 <= patch.y0) return;
  // A patch that this one meets grows to hold it, and so on until it meets none.
  for (bool grew = true; grew;) {
    grew = false;
    for (auto it = patches.begin(); it != patches.end(); ++it) {
      if (it->meets(patch)) {
        patch.take(*it);
        patches.erase(it);
        grew = true;
        break;
      }
    }
  }
  patches.push_back(patch);
}

void MeshPass::freeLayer() {
  for (GLuint* fb : {&layer.msFramebuffer, &layer.framebuffer}) {
    if (*fb != 0) glDeleteFramebuffers(1, fb);
  }
  for (GLuint* rb : {&layer.msColour, &layer.depth}) {
    if (*rb != 0) glDeleteRenderbuffers(1, rb);
  }
  for (GLuint* texture : {&layer.msTexture, &layer.texture}) {
    if (*texture != 0) glDeleteTextures(1, texture);
  }
  layer = {};
}

bool MeshPass::prepareLayer(glm::ivec2 size) {
  if (layer.size == size) return layer.msTexture != 0 || layer.framebuffer != 0;
  freeLayer();
  layer.size = size;
  // Multisampling keeps mesh edges smooth; without it they are drawn straight into the layer.
  bool ok = canReadSamples && !resolvedByCopy && prepareSampleTexture();
  if (!ok) {
    glGenTextures(1, &layer.texture);
    glBindTexture(GL_TEXTURE_2D, layer.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenFramebuffers(1, &layer.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, layer.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, layer.texture, 0);
    ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok) prepareSampleRenderbuffer();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(targetFramebuffer));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  if (!ok) {
    spdlog::warn("no layer for meshes; they are not drawn");
    freeLayer();
    layer.size = size;  // not tried again at this size: the warning comes once
  }
  return ok;
}

// Four samples a pixel as a texture that the overlay reads; false, with nothing made, where the
// GPU cannot give two or more.
bool MeshPass::prepareSampleTexture() {
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_COLOR_TEXTURE_SAMPLES, &maxSamples);
  const int samples = std::min(kSamples, static_cast<int>(maxSamples));
  if (samples < 2) return false;
  glGenTextures(1, &layer.msTexture);
  glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, layer.msTexture);
  glTexStorage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, samples, GL_RGBA8, layer.size.x,
                            layer.size.y, GL_TRUE);
  glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
  glGenFramebuffers(1, &layer.msFramebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, layer.msFramebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE,
                         layer.msTexture, 0);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
    layer.samples = samples;
    return true;
  }
  glDeleteFramebuffers(1, &layer.msFramebuffer);
  glDeleteTextures(1, &layer.msTexture);
  layer.msFramebuffer = layer.msTexture = 0;
  return false;
}

// Four samples a pixel as a renderbuffer, copied into the layer's texture before it is laid over;
// nothing where the GPU cannot give two or more, and meshes are then drawn into the texture.
bool MeshPass::prepareSampleRenderbuffer() {
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  const int samples = std::min(kSamples, static_cast<int>(maxSamples));
  if (samples < 2) return false;
  glGenRenderbuffers(1, &layer.msColour);
  glBindRenderbuffer(GL_RENDERBUFFER, layer.msColour);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, layer.size.x, layer.size.y);
  glGenFramebuffers(1, &layer.msFramebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, layer.msFramebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, layer.msColour);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
    layer.samples = samples;
    return true;
  }
  glDeleteFramebuffers(1, &layer.msFramebuffer);
  glDeleteRenderbuffers(1, &layer.msColour);
  layer.msFramebuffer = layer.msColour = 0;
  return false;
}

// Gives the layer's drawn-into framebuffer, which is bound, its depth buffer if it has none yet.
bool MeshPass::prepareLayerDepth() {
  if (layer.depth != 0) return true;
  glGenRenderbuffers(1, &layer.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, layer.depth);
  if (layer.samples >= 2) {
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, layer.samples, GL_DEPTH_COMPONENT24,
                                     layer.size.x, layer.size.y);
  } else {
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, layer.size.x, layer.size.y);
  }
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, layer.depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
  glDeleteRenderbuffers(1, &layer.depth);
  layer.depth = 0;
  return false;
}

// Draws the run in one draw call for each stretch of opaque or translucent meshes, in its order.
void MeshPass::draw(const DrawMesh* first, const DrawMesh* last, ViewRect view, int glY,
                    glm::vec3 worldToClip) {
  meshVertices.clear();
  meshIndices.clear();
  meshStretches.clear();
  patches.clear();
  const glm::vec2 size{static_cast<float>(view.width), static_cast<float>(view.height)};
  for (const DrawMesh* m = first; m != last; ++m) {
    if (!m->mesh || std::abs(glm::determinant(glm::mat3(m->model))) < 1e-12F) continue;
    const Colour tint = m->material.tint;
    if (tint.a <= 0 || (m->material.translucent && m->material.colour.a <= 0 &&
                        m->material.emission.a <= 0 && m->material.rim <= 0)) {
      continue;
    }
    if (m->mesh->indices.empty() || m->mesh->positions.empty()) continue;
    addMesh(*m, worldToClip, size);
  }
  if (meshIndices.empty() || patches.empty() || !prepareLayer({view.width, view.height})) return;
  // The shapes behind the run go first; a run with nothing to show leaves their batch whole.
  shapes_.flush();
  // Only the patches meshes fall on are cleared, resolved and laid over the frame: gems spread
  // over the screen leave most of it alone. Many patches, or patches that fill most of the box
  // round them, go as that one box.
  Patch box = patches.front();
  long patchArea = 0;
  for (const Patch& p : patches) {
    box.take(p);
    patchArea += p.area();
  }
  const std::size_t most = layer.msColour != 0 ? kMostCopiedPatches : kMostPatches;
  if (patches.size() > most || patchArea * 4 > box.area() * 3) patches.assign(1, box);
  patchCorners.clear();
  for (const Patch& p : patches) {
    const auto x0 = static_cast<float>(p.x0);
    const auto y0 = static_cast<float>(p.y0);
    const auto x1 = static_cast<float>(p.x1);
    const auto y1 = static_cast<float>(p.y1);
    patchCorners.insert(patchCorners.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
  }
  glBindVertexArray(overlayVao);
  glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(patchCorners.size() * sizeof(float)),
               patchCorners.data(), GL_STREAM_DRAW);

  const bool multisampled = layer.samples >= 2;
  glBindFramebuffer(GL_FRAMEBUFFER, multisampled ? layer.msFramebuffer : layer.framebuffer);
  glViewport(0, 0, view.width, view.height);
  glScissor(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
  // Glass neither hides nor is hidden by glass; only opaque meshes need the depth buffer, and
  // their runs, which are few and large, clear it with the colour patch by patch.
  const bool depth = std::any_of(meshStretches.begin(), meshStretches.end(),
                                 [](const Stretch& s) { return !s.translucent; }) &&
                     prepareLayerDepth();
  if (depth || patches.size() <= kMostCopiedPatches) {
    glClearColor(0, 0, 0, 0);
    glClearDepthf(1);
    for (const Patch& p : patches) {
      glScissor(p.x0, p.y0, p.x1 - p.x0, p.y1 - p.y0);
      glClear(depth ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT);
    }
    glScissor(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
  } else {
    glDisable(GL_BLEND);
    glUseProgram(clearProgram);
    glUniform2f(clearSize, size.x, size.y);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(patchCorners.size() / 2));
    ++counts_.drawCalls;
    glEnable(GL_BLEND);
  }
  if (depth) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
  }
  // Seen from the camera, which looks along +z with y up, outward faces run clockwise.
  glFrontFace(GL_CW);
  for (const MeshProgram* program : {&pixelProgram, &facetProgram}) {
    glUseProgram(program->program);
    glUniform3f(program->worldToClip, worldToClip.x, worldToClip.y, worldToClip.z);
  }
  glBindVertexArray(meshVao);
  glBindBuffer(GL_ARRAY_BUFFER, meshVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(meshVertices.size() * sizeof(Vertex)),
               meshVertices.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(meshIndices.size() * sizeof(std::uint32_t)),
               meshIndices.data(), GL_STREAM_DRAW);
  for (const Stretch& stretch : meshStretches) {
    if (stretch.count == 0) continue;
    // Translucent meshes hide nothing drawn after them.
    glDepthMask(stretch.translucent ? GL_FALSE : GL_TRUE);
    glUseProgram(stretch.faceted ? facetProgram.program : pixelProgram.program);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(stretch.count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(stretch.first * sizeof(std::uint32_t)));
    ++counts_.drawCalls;
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glFrontFace(GL_CCW);
  if (layer.msColour != 0) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, layer.msFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, layer.framebuffer);
    glDisable(GL_SCISSOR_TEST);
    for (const Patch& p : patches) {
      glBlitFramebuffer(p.x0, p.y0, p.x1, p.y1, p.x0, p.y0, p.x1, p.y1, GL_COLOR_BUFFER_BIT,
                        GL_NEAREST);
    }
    glEnable(GL_SCISSOR_TEST);
  }

  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(targetFramebuffer));
  glViewport(view.x, glY, view.width, view.height);
  glScissor(view.x + box.x0, glY + box.y0, box.x1 - box.x0, box.y1 - box.y0);
  const bool readsSamples = layer.msTexture != 0;
  const Overlay& overlay = overlays.at(readsSamples ? 1 : 0);
  const GLenum layerTarget = readsSamples ? GL_TEXTURE_2D_MULTISAMPLE : GL_TEXTURE_2D;
  glUseProgram(overlay.program);
  glUniform2i(overlay.origin, view.x, glY);
  glUniform2f(overlay.size, size.x, size.y);
  if (readsSamples) glUniform1i(overlay.samples, layer.samples);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(layerTarget, readsSamples ? layer.msTexture : layer.texture);
  glBindVertexArray(overlayVao);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(patchCorners.size() / 2));
  ++counts_.drawCalls;

  glBindTexture(layerTarget, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(0);
  glScissor(view.x, glY, view.width, view.height);
  shapes_.use();
}

// A software GPU builds the code for each way of drawing the first time it is used, which can
// take longer than a frame. Before the first frame with meshes, glass is drawn once on a layer
// of a few pixels, resolved and laid over the frame, so that the first glass of a scene reached
// later does not stall; what lands on the frame is cleared straight after. A game readied for a
// first scene with meshes has built that code already and skips this. Opaque meshes are drawn
// only on the titles, whose first frame builds their code.
void MeshPass::warmUp() {
  warmedUp = true;
  auto triangle = std::make_shared<Mesh>();
  triangle->triangle(triangle->add({-1, -1, 0}, {0, 0, -1}), triangle->add({-1, 1, 0}, {0, 0, -1}),
                     triangle->add({1, -1, 0}, {0, 0, -1}));
  DrawMesh glass;
  glass.mesh = triangle;
  glass.material.translucent = true;

  constexpr int kSize = 4;
  const Layer kept = layer;
  layer = {};
  glEnable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  if (prepareLayer({kSize, kSize})) {
    const ViewRect view{0, 0, kSize, kSize};
    const glm::vec3 asIs{1, 1, 0.01F};
    draw(&glass, &glass + 1, view, 0, asIs);
    glFinish();
  }
  freeLayer();
  layer = kept;
  counts_.drawCalls = 0;
}

}  // namespace crosstap
