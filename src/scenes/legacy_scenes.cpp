#include "scenes/legacy_scenes.h"

#include "legacy/press_stage.h"
#include "scenes/build_helpers.h"
#include "trioballs/plus_flash.h"
#include "trioballs/spinner.h"

namespace crosstap {

using namespace build;

namespace {
constexpr Colour kGround = rgb(0x0B0A14);
constexpr Colour kHint = rgb(0x8A86A8);
}  // namespace

void buildLegacyEffects(World& world, GameState& game) {
  world.background = kGround;
  world.spawn(
      text("hint", "tap anywhere", {0, canvasTop(world) - 140}, 40, kHint, FontFace::Regular));

  // The plus-shaped flash: two soft bars that stretch across and up the screen as they fade.
  auto bar = [&](const char* name) {
    Template t;
    t.def.name = name;
    t.def.sprite = SpriteLook{.shape = Shape::SoftDot, .order = 5, .extent = 0.7F};
    return &world.addTemplate(std::move(t));
  };
  Template* across = bar("clashno1");
  Template* up = bar("clashno2");
  Object& flash = world.spawn(
      {.name = "clashneon"},
      behaviours(std::make_unique<clashneon>(game, "sounds/neon_clear.ogg", across, up)));
  auto* plus = flash.find<clashneon>();
  world.spawn({.name = "stage"}, behaviours(std::make_unique<PressStage>(
                                     game, [plus](glm::vec3 /*at*/) { plus->balleight(); })));

  // The two spinners, turning opposite ways.
  world.spawn(
      sprite("saiba", {.shape = Shape::Frame, .colour = kHint.withAlpha(0.5F), .detail = 0.06F},
             {0, -3, 0}, 1.6F),
      behaviours(std::make_unique<saiba>(saiba::Turn::Growing)));
  world.spawn(
      sprite("saiba2", {.shape = Shape::Triangle, .colour = kHint.withAlpha(0.5F), .detail = 0.08F},
             {0, -3, 0}, 1.1F),
      behaviours(std::make_unique<saiba>(saiba::Turn::Falling)));
}

}  // namespace crosstap
