// The digital play scene: its clears of 0s and 1s and of flung pixels, its fever ring and fever's
// end, and its row for the shared three-theme round, with the halves and the backdrop of their
// own files.

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/world.h"
#include "fever/fever_ring.h"
#include "round/rules.h"
#include "scenes/build_helpers.h"
#include "scenes/digital_halves.h"
#include "scenes/digital_look.h"
#include "scenes/trio_backdrops.h"
#include "scenes/trio_scenes.h"
#include "scenes/trio_wiring.h"
#include "shared/names.h"
#include "trioballs/ball_script.h"
#include "trioballs/clear_effect.h"

namespace crosstap {

using namespace build;
using namespace digitallook;

namespace {

constexpr OfferLook kDigitalOffer{.backdrop = kGround.withAlpha(0.9F),
                                  .ink = rgb(0xD9FFE9),
                                  .accent = kPhosphor,
                                  .gauge = rgb(0x39D5FF),
                                  .count = kPhosphor};

/// A one-off burst: every particle at once, none after.
ParticleSettings burst(int count, Shape shape, float size, float speed, float lifetime) {
  return {.startSize = size,
          .startSpeed = speed,
          .lifetime = lifetime,
          .rate = 0,
          .burst = count,
          .look = {.shape = shape, .detail = 0.08F},
          .looping = false,
          .duration = 0.05F};
}

/// Where a pair is cleared: a burst of 0s and 1s in the slot colour.
Template numberBurst(GameState& game, Slot slot) {
  Template t;
  t.def.name = "neonpa" + std::to_string(slot.number);
  const std::array<const char*, 2> digits{"no0", "no1"};
  for (std::size_t k = 0; k < digits.size(); ++k) {
    Template child = partAt(digits[k], 0);
    ParticleSettings settings =
        burst(10, k == 0 ? Shape::Digit0 : Shape::Digit1, 0.4F, k == 0 ? 3.6F : 2.4F, 0.5F);
    settings.gravity = {0, -4};
    settings.endSize = 0.7F;
    ParticleSystem system(settings);
    system.colorAnimation = std::array<Colour, 5>{kWhite, kWhite, kWhite, kWhite, kClear};
    child.def.particles = system;
    t.children.push_back(std::move(child));
  }
  t.behaviours.push_back(make<ClearEffect>(std::cref(number), slot, std::ref(game)));
  return t;
}

/// Where a pair is cleared by a tap: pixels flung out round a square shock wave.
Template pixelBurst(GameState& game, Slot slot) {
  Template t;
  t.def.name = "digitalcir" + std::to_string(slot.number);
  ParticleSettings pixels = burst(26, Shape::Square, 0.16F, 5.5F, 0.42F);
  pixels.endSize = 0.25F;
  pixels.additive = true;
  ParticleSystem system(pixels);
  system.colorAnimation = std::array<Colour, 5>{kWhite, kWhite, kWhite, kWhite, kClear};
  t.def.particles = system;

  Template wave = partAt("wave", 0);
  ParticleSettings square = burst(1, Shape::Frame, 0.9F, 0, 0.26F);
  square.look.detail = 0.07F;
  square.endSize = 4;
  square.additive = true;
  ParticleSystem waveSystem(square);
  waveSystem.colourOverLifetime =
      Gradient({{0, kWhite}, {1, kWhite}}, {{0, 1}, {0.5F, 0.45F}, {1, 0}});
  wave.def.particles = waveSystem;
  t.children.push_back(std::move(wave));

  t.behaviours.push_back(make<ClearEffect>(std::cref(digitalhirogaru), slot, std::ref(game)));
  return t;
}

/// Gives each new particle of its object the next hue round the colour wheel.
class HueCycle final : public Behaviour {
 public:
  explicit HueCycle(float turnsPerSecond) : speed_(turnsPerSecond) {}
  void update() override {
    turn_ += speed_ * world().time().deltaTime;
    if (Object& own = self(); own.particles) own.particles->settings.startColor = hue(turn_);
  }

 private:
  float speed_;
  float turn_ = 0;
};

/// The fever ring: a turning square bracket at the catch, and squares in every hue that rush in
/// from ever further out as its particles grow, until they start beyond the screen's corners.
Template feverRing(GameState& game) {
  Template ring;
  ring.def.name = names::kFeverRing;
  ring.def.sprite = SpriteLook{
      .shape = Shape::Frame, .colour = kWhite.withAlpha(0.85F), .detail = 0.12F, .order = 1};
  Template en = partAt("en", 0.01F);
  ParticleSystem tunnel({.startSize = 1,
                         .startSpeed = 0,
                         .lifetime = 2.4F,
                         .rate = 10,
                         .look = {.shape = Shape::Frame, .detail = 0.04F},
                         .rotationSpeed = 40,
                         .endSize = 0.02F,
                         .additive = true});
  tunnel.colourOverLifetime =
      Gradient({{0, kWhite}, {1, kWhite}}, {{0, 0}, {0.08F, 0.75F}, {0.9F, 0.75F}, {1, 0}});
  en.def.particles = tunnel;
  en.behaviours.push_back(make<HueCycle>(0.45F));
  ring.children.push_back(std::move(en));
  ring.behaviours.push_back(make<clashfeaverball>(Theme::Digital, std::ref(game)));
  return ring;
}

/// The fever's end: a white flash, a square shock wave and a fountain of 0s and 1s in every hue.
Template feverEnd() {
  Template t;
  t.def.name = "digitalfeaverendmoto";
  Template flash = partAt("flash", 0.02F);
  ParticleSettings glow = burst(1, Shape::SoftDot, 7, 0, 0.45F);
  glow.endSize = 1.6F;
  glow.additive = true;
  ParticleSystem flashSystem(glow);
  flashSystem.colourOverLifetime = Gradient({{0, kWhite}, {1, kPhosphor}}, {{0, 0.55F}, {1, 0}});
  flash.def.particles = flashSystem;
  t.children.push_back(std::move(flash));

  Template wave = partAt("wave", 0.01F);
  ParticleSettings square = burst(0, Shape::Frame, 0.6F, 0, 0.75F);
  square.rate = 8;
  square.duration = 0.4F;
  square.look.detail = 0.06F;
  square.endSize = 24;
  square.additive = true;
  ParticleSystem waveSystem(square);
  waveSystem.colourOverLifetime =
      Gradient({{0, kWhite}, {0.5F, kPhosphor}, {1, rgb(0x39D5FF)}}, {{0, 1}, {1, 0}});
  wave.def.particles = waveSystem;
  t.children.push_back(std::move(wave));

  const std::array<const char*, 2> digits{"zero", "one"};
  for (std::size_t k = 0; k < digits.size(); ++k) {
    Template child = partAt(digits[k], 0);
    ParticleSettings settings =
        burst(34, k == 0 ? Shape::Digit0 : Shape::Digit1, 0.42F, k == 0 ? 7.5F : 4.8F, 1.0F);
    settings.gravity = {0, -5};
    settings.endSize = 0.8F;
    ParticleSystem system(settings);
    system.colourOverLifetime = Gradient({{0, kWhite},
                                          {0.15F, hue(k == 0 ? 0.0F : 0.5F)},
                                          {0.5F, hue(k == 0 ? 0.25F : 0.75F)},
                                          {1, hue(k == 0 ? 0.5F : 1.0F)}},
                                         {{0, 1}, {0.7F, 1}, {1, 0}});
    child.def.particles = system;
    t.children.push_back(std::move(child));
  }
  return t;
}

TrioPieces buildDigital(World& world, GameState& game) {
  spawnDigitalBackdrop(world, game);
  TrioPieces pieces;
  addTrioHalves(world, game,
                {.theme = Theme::Digital,
                 .script = &digital3syoutotu,
                 .clears =
                     [&game](Slot slot) {
                       return std::vector{numberBurst(game, slot), pixelBurst(game, slot)};
                     },
                 .half = [&world, &game](Slot slot) { return slotHalf(world, game, slot); },
                 .feverHalf = [&world, &game] { return feverHalf(world, game); }},
                pieces);
  pieces.ring = &world.addTemplate(feverRing(game));
  pieces.feverEnd = &world.addTemplate(feverEnd());
  return pieces;
}

const TrioArt kDigitalArt{.theme = Theme::Digital,
                          .ground = kGround,
                          .score = kQuietScore,
                          .offer = kDigitalOffer,
                          .clearSounds = {"sounds/digital_clear.ogg"},
                          .feverEndSound = "sounds/digital_fever_end.ogg",
                          .build = buildDigital};

}  // namespace

void buildDigitalPlay(World& world, GameState& game) { buildTrioPlay(world, game, kDigitalArt); }

}  // namespace crosstap
