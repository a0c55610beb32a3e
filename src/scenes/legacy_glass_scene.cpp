// "legacy_glass": the glass round under the older click controller, with shard bursts, trail
// dots and the first background.

#include <array>
#include <string>

#include "engine/world.h"
#include "glass/backdrop.h"
#include "glass/ball_script.h"
#include "glass/glass_round.h"
#include "glass/shard.h"
#include "glass/trail_dot.h"
#include "legacy/click_explode.h"
#include "legacy/legacy_round.h"
#include "round/round.h"
#include "round/rules.h"
#include "scenes/build_helpers.h"
#include "scenes/glass_look.h"
#include "scenes/glass_scenes.h"
#include "scenes/services.h"
#include "shared/names.h"

namespace crosstap {

using namespace build;

namespace {

/// The slots whose press throws shards: one burst for each of the first three.
constexpr int kBurstSlots = 3;

/// Starts its half's trail of dots as the half starts, in the slots that leave one.
class TrailStart final : public Behaviour {
 public:
  void start() override {
    if (auto* script = self().find<glasssyoutotu>()) script->loop();
  }
};

/// A trail dot of `slot` (none: the fever pair's), a small glinting facet that turns at random.
Template trailDot(GameState& game, std::optional<Slot> slot) {
  Template t;
  t.def.name = slot ? "glasssmall" + std::to_string(slot->number) : "glasssmallfeaver";
  t.def.sprite = SpriteLook{.shape = Shape::Square, .detail = 0.3F, .order = 1, .extent = 0.55F};
  t.behaviours.push_back([slot, &game] { return std::make_unique<glasssmall>(slot, game); });
  return t;
}

/// The eight shards a burst of `slot` may throw: thin glass splinters in the burst's colour.
ShardTemplates shards(World& world, Slot slot) {
  ShardTemplates clashno{};
  for (std::size_t i = 0; i < clashno.size(); ++i) {
    Template t;
    t.def.name = "hahen" + std::to_string(slot.number) + "_" + std::to_string(i + 1);
    t.def.sprite = SpriteLook{.shape = Shape::Triangle,
                              .rimColour = kWhite.withAlpha(0.5F),
                              .rimWidth = 0.08F,
                              .order = 8,
                              .extent = 0.35F};
    t.def.transform.scale = {0, 0, 1};  // the shard grows its own size as it starts
    t.behaviours.push_back([slot] { return std::make_unique<glasshahen>(slot); });
    clashno[i] = &world.addTemplate(std::move(t));
  }
  return clashno;
}

}  // namespace

void buildLegacyGlass(World& world, GameState& game) {
  world.background = glasslook::kGround;
  spawnServices(world, game, Theme::Glass);

  // The ground's faint hue, which runs slowly round six colours.
  const ObjectId backimage =
      world
          .spawn(image("backimage", {.shape = Shape::Square, .colour = kClear}, {0, 0},
                       {Camera::kCanvasWidth, world.camera().canvasHeight()}, CanvasLayer::Behind))
          .id();
  world.spawn({.name = "haikei1"}, behaviours(std::make_unique<glasshaikei1>(game, backimage)));

  // The score: large and quiet, near the top, behind the play.
  spawnScore(world, glasslook::kScoreInk);

  // A pressed pair of the first three slots throws shards from the press.
  std::array<ObjectId, kBurstSlots> bursts{};
  for (int n = 1; n <= kBurstSlots; ++n) {
    const Slot slot{n};
    bursts[static_cast<std::size_t>(n - 1)] =
        world
            .spawn({.name = "glassclash" + std::to_string(n)},
                   behaviours(std::make_unique<glassclash>(slot, game, shards(world, slot))))
            .id();
  }

  ClickExplodeDef def;
  def.clashfeaverball = &world.addTemplate(glasslook::feverRing());
  def.warerusource = &world.addTemplate(glasslook::pane());
  def.clips = {"sounds/glass_clear.ogg", "sounds/glass_clear2.ogg", "sounds/glass_clear3.ogg"};
  def.shattered = [&world, &game, bursts](Slot slot, glm::vec3 point) {
    if (slot.number > kBurstSlots) return;
    game.ballSlot(Theme::Glass, slot).aTapPoint = point;
    if (Object* burst = world.get(bursts[static_cast<std::size_t>(slot.number - 1)])) {
      if (auto* shardBurst = burst->find<glassclash>()) shardBurst->balleight();
    }
  };

  const float width = ballScaleFor(kGlassRules, world);
  RoundTemplates templates;
  for (Slot slot : kSlots) {
    Template* circlesmall =
        glasssyoutotu::leavesTrail(slot) ? &world.addTemplate(trailDot(game, slot)) : nullptr;
    for (int half = 1; half <= 2; ++half) {
      const auto i = static_cast<std::size_t>(half - 1);
      // Presses are judged by the controller, so a half needs no clear effect of its own.
      Template gem = glasslook::gemHalf(game, slot, half, width, nullptr, circlesmall);
      if (circlesmall != nullptr) gem.behaviours.push_back(make<TrailStart>());
      templates.halves[slot][i] = &world.addTemplate(std::move(gem));
      templates.secondWave[slot][i] =
          &world.addTemplate(glasslook::secondWaveGem(game, slot, half, width));
    }
  }
  // The fever gems' two trail dots take colours of their own.
  Template* feverDot = &world.addTemplate(trailDot(game, std::nullopt));
  Template* feverDot2 = &world.addTemplate(trailDot(game, std::nullopt));
  for (int half = 1; half <= 2; ++half) {
    Template gem = glasslook::feverGem(game, half, width, feverDot, feverDot2);
    // A press ray finds the fever gem where its shell is seen, as far out as its 2D trigger.
    gem.def.collider3D = Collider3D{.radius = gem.def.collider ? gem.def.collider->radius : 1};
    templates.feverPair[static_cast<std::size_t>(half - 1)] = &world.addTemplate(std::move(gem));
  }

  // The controller before the round, so that it judges a press against the halves where the
  // player saw them, before the round moves them on.
  world.spawn({.name = std::string(scenesOf(Theme::Glass).roundEnd)},
              behaviours(std::make_unique<GlassClickExplode>(game, std::move(def))));
  world.spawn({.name = names::kController},
              behaviours(std::make_unique<Round>(kGlassRules, game, templates,
                                                 std::make_unique<ClickExplodeRoundTheme>())));
  world.spawn({.name = "music"}, behaviours(std::make_unique<EarlierMusic>(Theme::Glass)));
}

}  // namespace crosstap
