// The glass play scene: the run's tinted background under a cold glow, the lit tiles, the gems
// with their shard clears, the fever ring and the shattering pane, and the round with its
// controller on "Demo".

#include "engine/world.h"
#include "glass/backdrop.h"
#include "glass/glass_round.h"
#include "glass/round_controller.h"
#include "glass/tile.h"
#include "round/round.h"
#include "round/rules.h"
#include "scenes/build_helpers.h"
#include "scenes/glass_look.h"
#include "scenes/glass_scenes.h"
#include "scenes/round_ui.h"
#include "scenes/services.h"
#include "services/music_starters.h"
#include "shared/names.h"

namespace crosstap {

using namespace build;

namespace {

/// The ground behind the play: the run's faint colour over the whole screen, and a cold glow from
/// above, as if the board were lit through deep water.
ObjectId spawnBackdrop(World& world) {
  const float width = Camera::kCanvasWidth;
  const float height = world.camera().canvasHeight();
  const ObjectId wash = world
                            .spawn(image("backimage", {.shape = Shape::Square, .colour = kClear},
                                         {0, 0}, {width, height}, CanvasLayer::Behind))
                            .id();
  world.spawn(image("skylight", {.shape = Shape::SoftDot, .colour = rgb(0x2A4A8C, 0.22F)},
                    {0, height * 0.42F}, {width * 2.2F, height * 1.1F}, CanvasLayer::Behind));
  world.spawn(image("floorlight", {.shape = Shape::SoftDot, .colour = rgb(0x3A2A7A, 0.12F)},
                    {width * 0.3F, -height * 0.5F}, {width * 1.6F, height * 0.6F},
                    CanvasLayer::Behind));
  return wash;
}

}  // namespace

void buildGlassPlay(World& world, GameState& game) {
  world.background = glasslook::kGround;
  spawnServices(world, game, Theme::Glass);

  const ObjectId backimage = spawnBackdrop(world);
  world.spawn({.name = "haikei2"}, behaviours(std::make_unique<glasshaikei2>(game, backimage)));

  // The score: large and quiet, near the top, behind the play.
  spawnScore(world, glasslook::kScoreInk);

  // The 300 tiles that light up along each half's path.
  Template& tile = world.addTemplate(tileTemplate(game));
  world.spawn({.name = "haikei"}, behaviours(std::make_unique<glasshaikeicreate>(tile)));

  RayDef def;
  def.glasseffect = glasslook::addClearEffects(world, game, "glasseffect");
  def.secondWave = glasslook::addClearEffects(world, game, "glasseffect", Slot::kCount);
  def.clashfeaverball = &world.addTemplate(glasslook::feverRing());
  def.warerusource = &world.addTemplate(glasslook::pane());
  def.clips = {"sounds/glass_clear.ogg", "sounds/glass_clear2.ogg", "sounds/glass_clear3.ogg"};

  const float width = ballScaleFor(kGlassRules, world);
  RoundTemplates templates;
  for (Slot slot : kSlots) {
    for (int half = 1; half <= 2; ++half) {
      const auto i = static_cast<std::size_t>(half - 1);
      templates.halves[slot][i] =
          &world.addTemplate(glasslook::gemHalf(game, slot, half, width, def.glasseffect[slot]));
      templates.secondWave[slot][i] =
          &world.addTemplate(glasslook::secondWaveGem(game, slot, half, width));
    }
  }
  for (int half = 1; half <= 2; ++half) {
    templates.feverPair[static_cast<std::size_t>(half - 1)] =
        &world.addTemplate(glasslook::feverGem(game, half, width));
  }

  ObjectId skip;
  def.ContinueCanvas = spawnContinueOffer(world, glasslook::kOffer, skip);
  def.CountCanvas = spawnCountdown(world, glasslook::kOffer);

  // The round first, so that a continued round has given its game back before the round end on
  // "Demo" reads the count.
  world.spawn({.name = names::kController},
              behaviours(std::make_unique<Round>(kGlassRules, game, templates,
                                                 std::make_unique<GlassRoundTheme>())));
  Object& demo = world.spawn({.name = std::string(ray::kObjectName)},
                             behaviours(std::make_unique<ray>(game, std::move(def))));
  auto* controller = demo.find<ray>();
  world.at(skip).button->onClick.push_back([controller] { controller->SkipToHyousi(); });
  world.spawn({.name = "music"}, behaviours(std::make_unique<bgmmain>(Theme::Glass)));
}

}  // namespace crosstap
