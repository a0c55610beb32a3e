// The draw list of a frame: every shown object's sprite, mesh, particles, picture and text, in
// the order they are drawn.

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/world.h"

namespace crosstap {

// Walks the objects in creation order and fills the lists, then sorts the world shapes and meshes
// by depth. Canvas items are left unsorted, so a younger object's picture or text comes after an
// older one's in the same layer.
DrawList World::drawList() const {
  DrawList list;
  list.background = background;
  list.screenWidth = camera_.screenWidth();
  list.screenHeight = camera_.screenHeight();
  list.worldHeight = camera_.worldHeight();
  list.canvasWidth = Camera::kCanvasWidth;
  for (ObjectId id : order_) {
    const Object* object = get(id);
    if (object == nullptr || !activeInHierarchy(*object)) continue;
    const Transform& t = object->transform;
    const glm::vec2 centre{t.position.x, t.position.y};
    // World objects give sprites, meshes and particles, and canvas objects give pictures and text.
    // The continue at the end of this branch keeps the two apart, so an image on a world object is
    // not listed.
    if (object->space == Space::World) {
      if (object->sprite) {
        const SpriteLook& look = *object->sprite;
        list.world.push_back({look, centre, glm::vec2{t.scale.x, t.scale.y} * look.extent,
                              t.euler.z, look.fill, t.position.z, Blend::Alpha, t.euler.x,
                              t.euler.y});
      }
      if (object->mesh && object->mesh->mesh) {
        const MeshLook& look = *object->mesh;
        list.meshes.push_back({look.mesh, look.material, modelMatrix(t.position, t.scale, t.euler),
                               t.position.z, look.order});
      }
      if (object->particles) {
        const ParticleSystem& system = *object->particles;
        const Blend blend = system.settings.additive ? Blend::Additive : Blend::Alpha;
        for (const Particle& p : system.particles()) {
          // Particle positions are used as they stand, without the object's position or scale. The
          // object lends only its depth, which all its particles share.
          const SpriteLook look = system.lookOf(p);
          const float size = system.sizeOf(p);
          // The angle is in degrees, counted from +x: a velocity of (0, 2) gives 90.
          const float rotation = system.settings.alignToVelocity
                                     ? glm::degrees(std::atan2(p.velocity.y, p.velocity.x))
                                     : p.rotation;
          list.world.push_back(
              {look, p.position, glm::vec2{size, size}, rotation, look.fill, t.position.z, blend});
        }
      }
      continue;
    }
    auto& items = object->layer == CanvasLayer::Behind ? list.behind : list.front;
    if (object->image) {
      const Image& image = *object->image;
      // The two fills multiply, so a fill amount of one half halves the look's own fill. The
      // picture goes in before the object's text, which therefore follows it in the list.
      items.push_back({false,
                       {image.look, centre, image.size * glm::vec2{t.scale.x, t.scale.y}, t.euler.z,
                        image.fillAmount * image.look.fill, 0, Blend::Alpha, t.euler.x, t.euler.y},
                       {}});
    }
    if (object->text) {
      // A copy is scaled, so the object keeps its own font size from frame to frame. Only the
      // vertical scale counts: size 20 at scale (3, 2) is listed as 40.
      Text text = *object->text;
      text.fontSize *= t.scale.y;
      items.push_back({true, {}, {text, centre}});
    }
  }
  // Farther objects first; equal depths by their draw order, then by creation.
  std::stable_sort(list.world.begin(), list.world.end(),
                   [](const DrawShape& a, const DrawShape& b) {
                     // Depth 10 comes before depth 2. The sort must stay stable, since ties in
                     // depth and order rely on the creation order of the walk above.
                     if (a.depth != b.depth) return a.depth > b.depth;
                     return a.look.order < b.look.order;
                   });
  std::stable_sort(list.meshes.begin(), list.meshes.end(),
                   [](const DrawMesh& a, const DrawMesh& b) {
                     if (a.depth != b.depth) return a.depth > b.depth;
                     if (a.order != b.order) return a.order < b.order;
                     // At equal depth and order, opaque meshes come first, so that translucent
                     // ones have them already behind them when they are drawn.
                     return !a.material.translucent && b.material.translucent;
                   });
  return list;
}

}  // namespace crosstap
