// Cyber's backdrop: the faint grid over black and the pulses of light that run along its lines.

#include "engine/world.h"
#include "scenes/build_helpers.h"
#include "scenes/cyber_look.h"
#include "scenes/trio_backdrops.h"

namespace crosstap {

using namespace build;
using namespace cyberlook;

// Draws the faint cyan lattice and the lights that travel along it, all measured from the camera's
// world size so that it fits whatever the screen shows. One function spawns a glow and the
// crossing lines as plain sprites; the other calls it first and then adds five slow emitters just
// past the screen edges. Both work out the cell as an eighth of the world width, which is what
// keeps the moving streaks on the lines.
void cyberlook::spawnGrid(World& world) {
  const float w = world.camera().worldWidth();
  const float h = world.camera().worldHeight();
  const float cell = w / 8;
  const float line = 0.014F;
  world.spawn(sprite("glow", {.shape = Shape::SoftDot, .colour = rgb(0x06304A, 0.55F)},
                     {0, 0.4F, kBackdropDepth + 2}, h * 1.1F));
  const int columns = 8;
  // Half the height in cells, cut to a whole number, plus one, so the outermost lines lie past the
  // edges: 16 cells of height give 9 rows either side of the middle.
  const int rows = static_cast<int>(h / cell / 2) + 1;
  for (int i = -columns / 2; i <= columns / 2; ++i) {
    const bool major = i % 4 == 0;
    ObjectDef def =
        sprite("grid", {.shape = Shape::Square, .colour = kCyan.withAlpha(major ? 0.13F : 0.07F)},
               {static_cast<float>(i) * cell, 0, kBackdropDepth});
    def.transform.scale = {line, h, 1};
    world.spawn(def);
  }
  for (int j = -rows; j <= rows; ++j) {
    const bool major = j % 4 == 0;
    ObjectDef def =
        sprite("grid", {.shape = Shape::Square, .colour = kCyan.withAlpha(major ? 0.13F : 0.07F)},
               {0, static_cast<float>(j) * cell, kBackdropDepth});
    def.transform.scale = {w, line, 1};
    world.spawn(def);
  }
}

void spawnCyberBackdrop(World& world) {
  spawnGrid(world);
  const float w = world.camera().worldWidth();
  const float h = world.camera().worldHeight();
  // Must stay equal to the cell in spawnGrid, or the pulses run between the lines.
  const float cell = w / 8;
  // Pulses: a streak now and then along a grid line, each line at its own pace.
  struct Pulse {
    glm::vec2 from;
    // In degrees: 0 runs right, 90 up, 180 left and 270 down, so each start lies on the side its
    // streak comes from.
    float direction;
    float rate;
    Colour colour;
  };
  const Pulse pulses[] = {
      {{-w / 2 - 1, cell * 3}, 0, 0.23F, kCyan},     {{w / 2 + 1, -cell * 5}, 180, 0.19F, kMagenta},
      {{-w / 2 - 1, -cell * 1}, 0, 0.13F, kCyan},    {{-cell * 2, h / 2 + 1}, 270, 0.17F, kCyan},
      {{cell * 3, -h / 2 - 1}, 90, 0.21F, kMagenta},
  };
  for (const Pulse& pulse : pulses) {
    ObjectDef def;
    def.name = "pulse";
    // One unit nearer than the grid, so the light passes over its lines.
    def.transform.position = {pulse.from.x, pulse.from.y, kBackdropDepth - 1};
    def.particles = particles({.startColor = pulse.colour.withAlpha(0.5F),
                               .startSize = 1.4F,
                               .startSpeed = 2.4F,
                               .lifetime = 6,
                               .rate = pulse.rate,
                               .direction = pulse.direction,
                               .spread = 0,
                               .look = {.shape = Shape::Streak, .detail = 0.035F},
                               .alignToVelocity = true,
                               .additive = true,
                               .maxParticles = 4});
    world.spawn(def);
  }
}

}  // namespace crosstap
