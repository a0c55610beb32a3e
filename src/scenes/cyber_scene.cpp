#include "engine/world.h"
#include "fever/fever_pair.h"
#include "fever/fever_ring.h"
#include "scenes/build_helpers.h"
#include "scenes/trio_scenes.h"
#include "shared/names.h"

namespace crosstap {

using namespace build;

namespace {

// Placeholder look, to be replaced by the theme's own art.
TrioPieces buildCyber(World& world, GameState& game) {
  TrioPieces pieces;
  for (Slot slot : kSlots) {
    for (int half = 1; half <= 2; ++half) {
      Template t;
      t.def.name = names::halfTemplate(slot, half);
      t.def.tag = names::slotTag(slot);
      t.def.sprite = SpriteLook{.shape = Shape::Disc, .colour = kWhite};
      t.def.collider = Collider2D{};
      pieces.round.halves[slot][static_cast<std::size_t>(half - 1)] = &world.addTemplate(t);
      t.def.name = names::secondWaveTemplate(slot, half);
      pieces.round.secondWave[slot][static_cast<std::size_t>(half - 1)] = &world.addTemplate(t);
    }
  }
  for (int half = 1; half <= 2; ++half) {
    Template t;
    t.def.name = half == 1 ? names::kFeverHorizontal : names::kFeverVertical;
    t.def.tag = "feaver";
    t.def.sprite = SpriteLook{.shape = Shape::RainbowDisc};
    t.def.collider = Collider2D{};
    const bool judges = half == 1;
    t.behaviours.push_back(
        [&game, judges] { return std::make_unique<feaversyoutotu>(Theme::Cyber, game, judges); });
    pieces.round.feverPair[static_cast<std::size_t>(half - 1)] = &world.addTemplate(std::move(t));
  }
  Template ring;
  ring.def.name = names::kFeverRing;
  ring.def.sprite = SpriteLook{.shape = Shape::Ring};
  ring.behaviours.push_back(make<clashfeaverball>(Theme::Cyber, std::ref(game)));
  pieces.ring = &world.addTemplate(std::move(ring));
  return pieces;
}

const TrioArt kCyberArt{
    .theme = Theme::Cyber,
    .ground = rgb(0x000000),
    .score = rgb(0x333333),
    .offer = {rgb(0x000000, 0.85F), kWhite, rgb(0xFF3366), rgb(0x33CCFF), rgb(0xFF3366)},
    .clearSounds = {"sounds/cyber_clear.ogg"},
    .feverEndSound = "sounds/cyber_clear.ogg",
    .build = buildCyber};

}  // namespace

void buildCyberPlay(World& world, GameState& game) { buildTrioPlay(world, game, kCyberArt); }

}  // namespace crosstap
