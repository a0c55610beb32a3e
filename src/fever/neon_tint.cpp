// Tinting a neon half's dust, core and stars.

#include "fever/neon_tint.h"

#include <string>

#include "engine/world.h"

namespace crosstap::neon {

namespace {
// Recolours a neon half through three children found by name. A missing child throws
// MissingObject, and since they are looked up in turn, those before it are already tinted by then.
// A child without the expected particles or sprite is left as it is.
Object& child(World& world, const Object& half, const char* name) {
  Object* found = world.findChild(half, name);
  if (found == nullptr) throw MissingObject(std::string("no child ") + name);
  return *found;
}
}  // namespace

void tintHalf(World& world, const Object& half, Colour colour, float coreAlpha) {
  // The alpha passed in with the colour is dropped; the core's opacity comes from coreAlpha alone.
  const Colour opaque{colour.r, colour.g, colour.b, 1};
  Object& paren = child(world, half, "paren");
  if (paren.particles) {
    paren.particles->colourOverLifetime = Gradient({{0, opaque}, {1, opaque}}, {{0, 1}, {1, 0}});
  }
  Object& core = child(world, half, "circle");
  if (core.sprite) core.sprite->colour = {colour.r, colour.g, colour.b, coreAlpha};
  Object& stars = child(world, half, "Stars");
  if (stars.particles) stars.particles->settings.startColor = opaque;
}

}  // namespace crosstap::neon
