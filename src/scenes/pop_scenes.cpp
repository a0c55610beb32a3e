// The pop play scene: its faint backdrop, confetti, fever ring, slot bursts, halves, trail dots
// and fever pair.

#include "scenes/pop_scenes.h"

#include "fever/fever_pair.h"
#include "fever/fever_ring.h"
#include "fever/round_end.h"
#include "fever/sweep_burst.h"
#include "pop/ball_script.h"
#include "pop/contact_clear.h"
#include "pop/drift.h"
#include "pop/hit_burst.h"
#include "pop/pop_round.h"
#include "pop/trail_dot.h"
#include "round/round.h"
#include "scenes/build_helpers.h"
#include "scenes/pop_look.h"
#include "scenes/round_ui.h"
#include "scenes/services.h"
#include "services/music_starters.h"
#include "shared/names.h"

namespace crosstap {

using namespace build;
using namespace poplook;

namespace {

// One look serves both the continue offer and the countdown; the countdown reads just `count`, and
// the offer reads the other four.
constexpr OfferLook kPopOffer{.backdrop = kPaper.withAlpha(0.88F),
                              .ink = kInk,
                              .accent = kCoral,
                              .gauge = kSun,
                              .count = kCoral};

/// Large, very faint circles that float behind the play.
void spawnBackdrop(World& world) {
  struct Blob {
    glm::vec3 at;
    float size;
    Colour colour;
    float period;
  };
  // Half the visible width, so the x positions below are shares of it and the blobs keep their
  // places across a wider or narrower screen. With a half width of 3, the first blob sits at x =
  // -2.4. The heights are fixed.
  const float w = world.camera().worldWidth() / 2;
  const Blob blobs[] = {
      {{-w * 0.8F, 3.4F, 60}, 4.2F, kCoral.withAlpha(0.07F), 23},
      {{w * 0.9F, 0.6F, 60}, 5.0F, kTeal.withAlpha(0.07F), 29},
      {{-w * 0.4F, -3.6F, 60}, 3.6F, kSun.withAlpha(0.09F), 19},
      {{w * 0.6F, -1.9F, 61}, 1.6F, kLilac.withAlpha(0.10F), 17},
      {{-w * 0.1F, 1.2F, 61}, 1.0F, kCoral.withAlpha(0.08F), 13},
  };
  // Steps by 1.7 from blob to blob, giving 0, 1.7, 3.4, 5.1 and 6.8, so that the blobs start at
  // different points of their drift.
  float phase = 0;
  for (const Blob& blob : blobs) {
    world.spawn(
        sprite("backdrop", {.shape = Shape::Disc, .colour = blob.colour}, blob.at, blob.size),
        behaviours(std::make_unique<Drift>(glm::vec3{0.35F, 0.5F, 0}, blob.period, phase)));
    phase += 1.7F;
  }
}

}  // namespace

FragmentTemplates poplook::confetti(World& world, const std::string& prefix, float extent) {
  FragmentTemplates pieces{};
  // One shape for each piece, in order. The table, the loop's bound of 8 and the size of
  // `FragmentTemplates` must agree, since the loop indexes both arrays without a check.
  const Shape shapes[] = {Shape::Disc, Shape::Square, Shape::Ring,   Shape::Square,
                          Shape::Disc, Shape::Ring,   Shape::Square, Shape::Disc};
  for (int i = 0; i < 8; ++i) {
    Template t;
    t.def.name = prefix + std::to_string(i + 1);
    t.def.sprite = SpriteLook{.shape = shapes[i],
                              .detail = shapes[i] == Shape::Ring ? 0.45F : 0.3F,
                              .order = 2,
                              .extent = extent};
    // The world keeps the template and the array keeps its address, so the pieces are usable for
    // as long as the world holds them.
    pieces[static_cast<std::size_t>(i)] = &world.addTemplate(std::move(t));
  }
  return pieces;
}

Template poplook::feverRing(GameState& game, Theme theme) {
  Template ring;
  ring.def.name = names::kFeverRing;
  ring.def.sprite =
      SpriteLook{.shape = Shape::RainbowRing, .detail = 0.22F, .order = 1, .extent = 0.25F};
  // `std::ref` passes the shared game state itself through `make`, so the ring's script works on
  // the live round and not on a copy.
  ring.behaviours.push_back(make<clashfeaverball>(theme, std::ref(game)));
  return ring;
}

namespace {

// Templates are registered before the objects that hold their addresses, and the addresses are
// kept while more templates are added, so a registered template must not move. `contactClear`
// decides one thing: whether the halves of both waves also carry `circle`.
void buildPopRound(World& world, GameState& game, bool contactClear) {
  world.background = kPaper;
  spawnServices(world, game, Theme::Pop);
  spawnBackdrop(world);

  spawnScore(world, kQuietInk);

  // The fever ring, its spawner, and the shatter that ends the fever.
  Template& ringTemplate = world.addTemplate(feverRing(game, Theme::Pop));

  // The objects that carry the bursts of each slot.
  const FragmentTemplates hitPieces = confetti(world, "clashno");
  // The second set has the same shapes and size under another prefix, which keeps the template
  // names of contact bursts and sweep bursts apart.
  const FragmentTemplates sweepPieces = confetti(world, "sweepno");
  for (Slot slot : kSlots) {
    world.spawn(
        {.name = names::clash(slot)},
        behaviours(
            std::make_unique<ballclash>(slot, game, hitPieces, "sounds/pop_burst.ogg"),
            std::make_unique<feaver1clash>(slot, game, sweepPieces, "sounds/pop_burst.ogg")));
  }

  // Halves, trail dots and the fever pair.
  RoundTemplates templates;
  for (Slot slot : kSlots) {
    Template dot;
    dot.def.name = "circlesmall";
    dot.def.sprite = SpriteLook{.shape = Shape::Disc, .order = 0};
    // Behaviours are stored as factories, so a spawned dot gets a script of its own. The slot is
    // captured by value because the loop variable is gone by then; the game is captured by
    // reference and must outlive the templates.
    dot.behaviours.push_back([slot, &game] { return std::make_unique<smallcircle>(slot, game); });
    // The ten or so dot templates would share the name "circlesmall", so the halves are handed the
    // slot's template by address and not by name.
    Template* dotTemplate = &world.addTemplate(std::move(dot));
    for (int half = 1; half <= 2; ++half) {
      Template t;
      t.def.name = names::halfTemplate(slot, half);
      t.def.tag = names::slotTag(slot);
      t.def.sprite = kHalf;
      t.def.collider = Collider2D{};
      // Both halves run the same script, but the flag is true for half 1 alone, which keeps a pair
      // from having two judges.
      const bool judges = half == 1;
      t.behaviours.push_back([slot, &game, dotTemplate, judges] {
        return std::make_unique<circlesyoutotu>(slot, game, dotTemplate, judges);
      });
      if (contactClear) {
        t.behaviours.push_back(
            [slot, &game, judges] { return std::make_unique<circle>(slot, game, judges); });
      }
      // Registered as a copy, because `t` goes on to become the second wave's template with the
      // same tag, sprite and collider.
      templates.halves[slot][static_cast<std::size_t>(half - 1)] = &world.addTemplate(t);
      // The fever run's second wave looks like the first, tinted by the same script.
      t.def.name = names::secondWaveTemplate(slot, half);
      // Assigning the list drops the first wave's scripts, so the second wave gets no trail dot
      // and no judge from `circlesyoutotu`.
      t.behaviours = {
          [slot, &game] { return std::make_unique<circlesyoutotu>(slot, game, nullptr, false); }};
      // The assignment above also dropped the contact clear, so it has to be added again. Here
      // half 1 keeps its `judges` role, unlike in the ball script.
      if (contactClear) {
        t.behaviours.push_back(
            [slot, &game, judges] { return std::make_unique<circle>(slot, game, judges); });
      }
      templates.secondWave[slot][static_cast<std::size_t>(half - 1)] =
          &world.addTemplate(std::move(t));
    }
  }
  for (int half = 1; half <= 2; ++half) {
    Template t;
    t.def.name = half == 1 ? names::kFeverHorizontal : names::kFeverVertical;
    t.def.tag = "feaver";
    t.def.sprite = feverHalf();
    t.def.collider = Collider2D{};
    // As with the slot pairs, one half judges: the horizontal one.
    const bool judges = half == 1;
    t.behaviours.push_back(
        [&game, judges] { return std::make_unique<feaversyoutotu>(Theme::Pop, game, judges); });
    templates.feverPair[static_cast<std::size_t>(half - 1)] = &world.addTemplate(std::move(t));
  }

  world.spawn({.name = names::kFeverClash},
              behaviours(std::make_unique<feaverclash>(Theme::Pop, game, &ringTemplate,
                                                       "sounds/pop_fever_catch.ogg")));
  // Spawned ahead of the controller because the round's theme is built with this object's id.
  const ObjectId democlickobj =
      world
          .spawn({.name = "democlickobj"},
                 behaviours(std::make_unique<endpopfeaver>("sounds/pop_fever_end.ogg")))
          .id();

  // The controller first, so a continued round has given its game back before the round end
  // reads the count.
  world.spawn({.name = names::kController},
              behaviours(std::make_unique<Round>(kPopRules, game, templates,
                                                 std::make_unique<PopRoundTheme>(democlickobj))));
  world.spawn({.name = "music"}, behaviours(std::make_unique<bgmmain>(Theme::Pop)));

  // Filled in by `spawnContinueOffer` through its reference parameter, so it names no button until
  // that call returns.
  ObjectId skip;
  const ObjectId offer = spawnContinueOffer(world, kPopOffer, skip);
  spawnCountdown(world, kPopOffer);
  Object& roundEnd =
      world.spawn({.name = std::string(scenesOf(Theme::Pop).roundEnd)},
                  behaviours(std::make_unique<feaverafter>(kPopRoundEnd, game, offer)));
  // The round end needs the offer's id and the skip button needs the round end, so the button is
  // wired last, once both exist. The click handler keeps a plain pointer, which holds good only
  // while the round end object lives.
  auto* end = roundEnd.find<feaverafter>();
  world.at(skip).button->onClick.push_back([end] { end->SkipToHyousi(); });
}

}  // namespace

void buildPopPlay(World& world, GameState& game) { buildPopRound(world, game, false); }

void buildPopPlayWithContactClear(World& world, GameState& game) {
  buildPopRound(world, game, true);
}

}  // namespace crosstap
