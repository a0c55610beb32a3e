// Digital's halves: a dark disc under a grid of lit pixels, with orbiting bits, a glow, a pixel
// trail and the overlap bracket; the fever pair is the same disc in rainbow. Also the hues and
// the parts that the scene's effects build from.

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/world.h"
#include "round/round.h"
#include "round/rules.h"
#include "scenes/build_helpers.h"
#include "scenes/digital_halves.h"
#include "scenes/digital_look.h"

namespace crosstap {

using namespace build;
using namespace digitallook;

Colour digitallook::hue(float h) {
  const float x = h - std::floor(h);
  const auto part = [x](float offset) {
    const float k = std::fmod(offset + x * 6, 6.0F);
    return 1 - std::max(0.0F, std::min({k, 4 - k, 1.0F}));
  };
  return {part(5), part(3), part(1), 1};
}

Template digitallook::partAt(std::string name, float depth) {
  Template t;
  t.def.name = std::move(name);
  t.def.transform.position = {0, 0, depth};
  return t;
}

namespace {

// A half's dark body and its pixels' faint edges; white is for whatever the player must not
// miss.
constexpr Colour kBody = rgb(0x070B0A);
constexpr Colour kPixelEdge = rgb(0xA8B4BC, 0.4F);

// Depth offsets of a half's parts from the half (smaller is nearer).
constexpr float kGlowDepth = 0.03F;
constexpr float kTrailDepth = 0.04F;
constexpr float kBitsDepth = 0.02F;
constexpr float kPixelDepth = -0.01F;
constexpr float kOrbitDepth = -0.02F;
constexpr float kMarkDepth = -0.03F;

/// The pixel grid of a half: 7 × 7 cells with the corners cut, so that it reads as a disc.
constexpr int kGridSide = 7;
struct Cell {
  int i;
  int j;
};
std::vector<Cell> discCells() {
  std::vector<Cell> cells;
  const int half = kGridSide / 2;
  for (int j = half; j >= -half; --j) {
    for (int i = -half; i <= half; ++i) {
      if (i * i + j * j <= 10) cells.push_back({i, j});
    }
  }
  return cells;
}
std::string pixelName(std::size_t index) { return "px" + std::to_string(index); }
constexpr std::array<const char*, 2> kOrbitNames{"bit0", "bit1"};

/// The world width a half is seen at: the round's scale times the template's look.
float seenWidth(const World& world) {
  return ballScaleFor(kDigitalRules, world) * kSeenShare / kDigitalRules.ballScale;
}

/// Turns its object about z at a steady rate, from its own starting angle; a part turned this
/// way sends its particles round and round.
class Orbit final : public Behaviour {
 public:
  Orbit(float degreesPerSecond, float phase) : speed_(degreesPerSecond), phase_(phase) {}
  void start() override { self().transform.euler.z = phase_; }
  void update() override { self().transform.euler.z += speed_ * world().time().deltaTime; }

 private:
  float speed_;
  float phase_;
};

/// Lights a half's pixel grid and its orbiting bits: in the slot colour (the fever pair in
/// rainbow), every other pixel a shade darker, and all of it white while the half overlaps its
/// partner.
class PixelDisc final : public Behaviour {
 public:
  PixelDisc(std::optional<Slot> slot, GameState& game, std::size_t pixels)
      : slot_(slot), game_(&game), pixels_(pixels) {}

  void start() override {
    World& w = world();
    const std::vector<Cell> cells = discCells();
    const Colour slot =
        slot_ ? game_->round(Theme::Digital).slotColour[*slot_].withAlpha(1) : kWhite;
    parts_.clear();
    for (std::size_t k = 0; k < pixels_; ++k) {
      Object* pixel = w.findChild(self(), pixelName(k));
      if (pixel == nullptr || !pixel->sprite) continue;
      const Cell cell = cells[k];
      Colour colour = slot;
      if (!slot_) colour = hue(static_cast<float>(cell.i - cell.j + 8) / 14.0F);
      if ((cell.i + cell.j) % 2 != 0)
        colour = {colour.r * 0.78F, colour.g * 0.78F, colour.b * 0.78F, 1};
      parts_.push_back({pixel->id(), colour});
    }
    for (const char* name : kOrbitNames) {
      if (Object* bit = w.findChild(self(), name); bit != nullptr && bit->sprite) {
        parts_.push_back({bit->id(), slot_ ? slot.withAlpha(0.9F) : kWhite});
      }
    }
    light(false);
  }
  void onTriggerEnter(Object& other) override {
    if (other.tag == self().tag) light(true);
  }
  void onTriggerExit(Object& other) override {
    if (other.tag == self().tag) light(false);
  }

 private:
  struct Part {
    ObjectId id;
    Colour colour;
  };

  void light(bool lit) {
    World& w = world();
    for (const Part& part : parts_) {
      if (Object* object = w.get(part.id); object != nullptr && object->sprite) {
        object->sprite->colour = lit ? kWhite : part.colour;
      }
    }
  }

  std::optional<Slot> slot_;
  GameState* game_;
  std::size_t pixels_;
  std::vector<Part> parts_;
};

/// The parts every half has, the fever pair's too: its pixel grid, two orbiting bits and the
/// square bracket with its glow that marks the overlap ("en2", hidden until then).
void addPixelBody(Template& half, float width) {
  const float pitch = width * 0.118F;
  const std::vector<Cell> cells = discCells();
  for (std::size_t k = 0; k < cells.size(); ++k) {
    Template pixel = partAt(pixelName(k), kPixelDepth);
    pixel.def.transform.position.x = static_cast<float>(cells[k].i) * pitch;
    pixel.def.transform.position.y = static_cast<float>(cells[k].j) * pitch;
    const float side = pitch * 0.84F;
    pixel.def.transform.scale = {side, side, 1};
    pixel.def.sprite = SpriteLook{.shape = Shape::Square,
                                  .rimColour = kPixelEdge,
                                  .rimWidth = 0.16F,
                                  .detail = 0.08F,
                                  .order = 3};
    half.children.push_back(std::move(pixel));
  }
  const float turns[2] = {220, -150};
  for (std::size_t k = 0; k < kOrbitNames.size(); ++k) {
    Template bit = partAt(kOrbitNames[k], kOrbitDepth);
    const float across = width * (k == 0 ? 1.32F : 1.52F);
    bit.def.transform.scale = {across, across, 1};
    bit.def.sprite = SpriteLook{
        .shape = Shape::Ring, .detail = 0.11F, .order = 3, .fill = k == 0 ? 0.07F : 0.05F};
    bit.behaviours.push_back(make<Orbit>(turns[k], k == 0 ? 0.0F : 180.0F));
    half.children.push_back(std::move(bit));
  }

  Template mark = partAt("en2", kMarkDepth);
  mark.def.active = false;
  const float bracket = width * 1.28F;
  mark.def.transform.scale = {bracket, bracket, 1};
  mark.def.sprite = SpriteLook{.shape = Shape::Frame, .detail = 0.1F, .order = 5};
  Template halo = partAt("en2glow", 0.05F);
  const float glow = width * 2.3F;
  halo.def.transform.scale = {glow, glow, 1};
  halo.def.sprite =
      SpriteLook{.shape = Shape::SoftDot, .colour = kWhite.withAlpha(0.55F), .order = 1};
  mark.children.push_back(std::move(halo));
  half.children.push_back(std::move(mark));
}

}  // namespace

Template digitallook::slotHalf(World& world, GameState& game, Slot slot) {
  const float width = seenWidth(world);
  Template t;
  t.def.sprite = SpriteLook{.shape = Shape::Disc,
                            .colour = kBody,
                            .rimColour = kRimGrey,
                            .rimWidth = 0.07F,
                            .order = 2,
                            .extent = kLook};
  t.def.collider = Collider2D{.radius = 0.5F * kLook};

  Template en = partAt("en", kGlowDepth);
  en.def.particles = ParticleSystem({.startSize = width * 1.5F,
                                     .startSpeed = 0,
                                     .lifetime = 0.1F,
                                     .rate = 24,
                                     .look = {.shape = Shape::SoftDot},
                                     .endSize = 1.15F,
                                     .additive = true});
  t.children.push_back(std::move(en));

  Template mawari = partAt("mawari", kBitsDepth);
  mawari.def.particles = ParticleSystem({.startSize = width * 0.085F,
                                         .startSpeed = width * 0.9F,
                                         .lifetime = 0.45F,
                                         .rate = 40,
                                         .spread = 0,
                                         .look = {.shape = Shape::Square, .detail = 0.05F},
                                         .endSize = 0.5F,
                                         .additive = true});
  mawari.behaviours.push_back(make<Orbit>(420.0F, 0.0F));
  t.children.push_back(std::move(mawari));

  Template michi = partAt("michi", kTrailDepth);
  ParticleSystem trail({.startSize = width * 0.2F,
                        .startSpeed = width * 0.15F,
                        .lifetime = 0.55F,
                        .rate = 55,
                        .look = {.shape = Shape::Square, .detail = 0.05F},
                        .endSize = 0.25F,
                        .additive = true});
  trail.colorAnimation =
      std::array<Colour, 5>{kWhite.withAlpha(0.8F), kWhite, kWhite, kWhite, kClear};
  michi.def.particles = trail;
  t.children.push_back(std::move(michi));

  addPixelBody(t, width);
  const std::size_t pixels = discCells().size();
  t.behaviours.push_back(
      [slot, &game, pixels] { return std::make_unique<PixelDisc>(slot, game, pixels); });
  return t;
}

Template digitallook::feverHalf(World& world, GameState& game) {
  const float width = seenWidth(world);
  Template t;
  t.def.sprite = SpriteLook{.shape = Shape::RainbowDisc,
                            .rimColour = kWhite,
                            .rimWidth = 0.08F,
                            .order = 2,
                            .extent = kLook};
  t.def.collider = Collider2D{.radius = 0.5F * kLook};

  Template en = partAt("en", kTrailDepth);
  ParticleSystem trail({.startSize = width * 0.24F,
                        .startSpeed = width * 0.35F,
                        .lifetime = 0.6F,
                        .rate = 70,
                        .look = {.shape = Shape::Square, .detail = 0.05F},
                        .endSize = 0.2F,
                        .additive = true});
  trail.colourOverLifetime = Gradient({{0, hue(0)},
                                       {0.2F, hue(0.17F)},
                                       {0.4F, hue(0.33F)},
                                       {0.6F, hue(0.5F)},
                                       {0.8F, hue(0.67F)},
                                       {1, hue(0.83F)}},
                                      {{0, 1}, {1, 0}});
  en.def.particles = trail;
  t.children.push_back(std::move(en));

  addPixelBody(t, width);
  const std::size_t pixels = discCells().size();
  t.behaviours.push_back(
      [&game, pixels] { return std::make_unique<PixelDisc>(std::nullopt, game, pixels); });
  return t;
}

}  // namespace crosstap
