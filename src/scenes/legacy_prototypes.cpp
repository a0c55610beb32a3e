// The prototype rounds in the game's own looks: the ten-slot round, the two three-slot rounds
// and the game-over screen they end in.

#include <array>
#include <memory>
#include <string>

#include "engine/world.h"
#include "fever/bursts.h"
#include "legacy/cyber_ball.h"
#include "legacy/game_over.h"
#include "legacy/prototype_ball.h"
#include "legacy/ten_slot.h"
#include "legacy/three_slot.h"
#include "legacy/three_slot_ball.h"
#include "scenes/build_helpers.h"
#include "scenes/cyber_look.h"
#include "scenes/digital_look.h"
#include "scenes/legacy_scenes.h"
#include "scenes/pop_look.h"
#include "shared/names.h"
#include "trioballs/spinner.h"

namespace crosstap {

using namespace build;

namespace {

// The prototypes wear the game's own looks: the ten-slot round cyber's black glass and cold
// grid, the first three-slot round pop's warm paper, the digital one a phosphor screen, a shade
// greener than the digital round's.
using cyberlook::kHotWhite;
using digitallook::kPhosphor;
using poplook::kCoral;
using poplook::kInk;
using poplook::kPaper;
using poplook::kSun;
using poplook::kTeal;

constexpr Colour kScreenGround = rgb(0x0A1511);
constexpr Colour kScreenScore = rgb(0x17382A);
constexpr Colour kPixelRim = rgb(0xD9E4EA, 0.9F);

constexpr float kBackdropDepth = 50;
constexpr float kRingAlpha = 30.0F / 255;  // the cyber wake's motes, faint each, bright together
constexpr float kConfettiFade = 0.02F;     // a frame

/// R: half the screen's width, the unit the prototypes size their halves by.
float screenHalfWidth(const World& world) { return world.camera().screenBottomRight().x; }

// --- ten slots, in cyber's look -------------------------------------------------------------

/// A cyber half: a thin neutral rim, a tinted core round a white-hot heart, a wake of rings
/// ("ring1") and a haze of plasma ("ring2"), and a white reticle shown while the pair overlaps.
Template cyberHalf(float width) {
  Template t;
  t.def.sprite =
      SpriteLook{.shape = Shape::Ring, .colour = cyberlook::kRim, .detail = 0.06F, .order = 3};
  t.def.collider = Collider2D{};
  t.children.push_back(
      part("core", SpriteLook{.shape = Shape::SoftDot, .order = 4}, width * 0.75F));
  t.children.push_back(part(
      "heart", SpriteLook{.shape = Shape::SoftDot, .colour = kHotWhite.withAlpha(0.9F), .order = 5},
      width * 0.25F));
  t.children.push_back(part("ring1", std::nullopt, 1,
                            particles({.startColor = kWhite.withAlpha(kRingAlpha),
                                       .startSize = width * 0.9F,
                                       .startSpeed = 0,
                                       .lifetime = 0.3F,
                                       .rate = 90,
                                       .look = {.shape = Shape::Ring, .detail = 0.12F, .order = 2},
                                       .endSize = 0.5F,
                                       .additive = true,
                                       .maxParticles = 64},
                                      fadeOut())));
  t.children.push_back(part("ring2", std::nullopt, 1,
                            particles({.startColor = kWhite.withAlpha(kRingAlpha),
                                       .startSize = width * 0.8F,
                                       .startSpeed = 0.6F,
                                       .lifetime = 0.35F,
                                       .rate = 240,
                                       .look = {.shape = Shape::SoftDot, .order = 1},
                                       .endSize = 0.3F,
                                       .additive = true,
                                       .maxParticles = 160})));
  Template mark =
      part("mark", SpriteLook{.shape = Shape::Ring, .colour = kWhite, .detail = 0.2F, .order = 6},
           width * 1.08F);
  mark.def.active = false;
  Template lock =
      part("lock", SpriteLook{.shape = Shape::Frame, .colour = kWhite, .detail = 0.16F, .order = 6},
           width * 0.55F);
  lock.behaviours.push_back(make<saiba>(saiba::Turn::Growing));
  mark.children.push_back(std::move(lock));
  t.children.push_back(std::move(mark));
  return t;
}

/// A clear: hot streaks out of the press in the pair's colour, gone in half a second.
Template cyberSparks() {
  Template t;
  t.def.name = "cypa";
  t.def.particles = particles({.startSize = 0.8F,
                               .startSpeed = 7.5F,
                               .lifetime = 0.4F,
                               .rate = 0,
                               .burst = 26,
                               .look = {.shape = Shape::Streak, .detail = 0.07F, .order = 7},
                               .alignToVelocity = true,
                               .endSize = 0.3F,
                               .looping = false,
                               .additive = true,
                               .maxParticles = 32},
                              Gradient({{0, kWhite}, {0.3F, kWhite}}, {{0, 1}, {1, 0}}));
  return t;
}

// Slot 1's rings are coloured by its ring tint; the other slots' by the ball script.
const PrototypeBallLook kFirstCyberLook{.tinted = {"core"}, .startTinted = {}, .mark = "mark"};
const PrototypeBallLook kCyberLook{
    .tinted = {"core"}, .startTinted = {"ring1", "ring2"}, .mark = "mark"};

// --- three slots, in pop's look ---------------------------------------------------------------

/// Runs the confetti of the pop round's clears at the points it is given.
class Confetti final : public Behaviour {
 public:
  Confetti(FragmentTemplates pieces, float scale) : pieces_(pieces), scale_(scale) {}
  void burst(glm::vec3 at, Colour colour) { bursts_.start(world(), pieces_, {at}, colour, scale_); }
  void update() override { bursts_.step(world(), kConfettiFade); }

 private:
  FragmentTemplates pieces_;
  float scale_;
  Bursts bursts_;
};

void spawnPaperBlobs(World& world) {
  const float w = world.camera().worldWidth() / 2;
  world.spawn(sprite("backdrop", {.shape = Shape::Disc, .colour = kCoral.withAlpha(0.07F)},
                     {-w * 0.8F, 3.2F, kBackdropDepth}, 4.2F));
  world.spawn(sprite("backdrop", {.shape = Shape::Disc, .colour = kTeal.withAlpha(0.07F)},
                     {w * 0.9F, 0.4F, kBackdropDepth}, 5.0F));
  world.spawn(sprite("backdrop", {.shape = Shape::Disc, .colour = kSun.withAlpha(0.09F)},
                     {-w * 0.3F, -3.5F, kBackdropDepth}, 3.6F));
}

const PrototypeBallLook kPopLook{.tinted = {""}, .startTinted = {}, .mark = ""};

// --- three slots, on a phosphor screen --------------------------------------------------------

/// Scan lines over the screen, faint enough to sit behind everything.
void spawnScanLines(World& world) {
  const float w = world.camera().worldWidth();
  const float h = world.camera().worldHeight();
  world.spawn(sprite("glow", {.shape = Shape::SoftDot, .colour = kPhosphor.withAlpha(0.06F)},
                     {0, 0, kBackdropDepth + 2}, h));
  for (float y = -h / 2; y <= h / 2; y += 0.25F) {
    ObjectDef def = sprite("scan", {.shape = Shape::Square, .colour = kPhosphor.withAlpha(0.035F)},
                           {0, y, kBackdropDepth});
    def.transform.scale = {w, 0.02F, 1};
    world.spawn(def);
  }
}

/// A pixel half: a rounded square in the slot colour with a pale pixel edge that stays when it
/// turns black in the overlap, and a trickle of bits behind it.
Template pixelHalf(float width) {
  Template t;
  t.def.sprite = SpriteLook{.shape = Shape::Square,
                            .rimColour = kPixelRim,
                            .rimWidth = 0.12F,
                            .detail = 0.22F,
                            .order = 3};
  t.def.collider = Collider2D{};
  t.children.push_back(part("bits", std::nullopt, 1,
                            particles({.startColor = kPhosphor.withAlpha(0.7F),
                                       .startSize = width * 0.22F,
                                       .startSpeed = 0.3F,
                                       .lifetime = 0.6F,
                                       .rate = 14,
                                       .look = {.shape = Shape::Digit1, .order = 1},
                                       .endSize = 0.6F,
                                       .maxParticles = 16},
                                      fadeOut())));
  return t;
}

}  // namespace

void buildLegacyTenSlot(World& world, GameState& game) {
  world.background = cyberlook::kGround;
  cyberlook::spawnGrid(world);
  spawnScore(world, cyberlook::kScore);

  const float width = screenHalfWidth(world) * 0.4F;  // as the controller scales its halves
  Template& sparks = world.addTemplate(cyberSparks());
  TenSlotState& round = game.legacy.cyber;
  PerSlot<cybercreate::Halves> halves;
  for (Slot slot : kSlots) {
    const auto clear = [slot, &round, &sparks](World& w) {
      if (sparks.def.particles) sparks.def.particles->settings.startColor = round.slotColour[slot];
      Object& made = w.instantiate(sparks, {w.pointerWorld().x, w.pointerWorld().y, 10});
      w.destroyAfter(made.id(), 0.5);
      round.tamadraw[slot] = false;
      cybercreate::addclearpoint(round, 1);
    };
    const PrototypeBallLook& look = slot.number == 1 ? kFirstCyberLook : kCyberLook;
    for (int half = 1; half <= 2; ++half) {
      Template t = cyberHalf(width);
      t.def.name = names::halfTemplate(slot, half);
      t.def.tag = names::slotTag(slot);
      t.behaviours.push_back([slot, &round, &look, clear] {
        return std::make_unique<PrototypeBall>(slot, round.slotColour[slot], false, look, clear);
      });
      if (slot.number == 1) t.behaviours.push_back(make<Cyberparsyoutotu1>(std::ref(game)));
      halves[slot][static_cast<std::size_t>(half - 1)] = &world.addTemplate(std::move(t));
    }
  }
  world.spawn({.name = names::kController},
              behaviours(std::make_unique<cybercreate>(game, halves)));
}

void buildLegacyCircle(World& world, GameState& game) {
  world.background = kPaper;
  spawnPaperBlobs(world);
  spawnScore(world, poplook::kQuietInk);

  Object& clash = world.spawn(
      {.name = "clash"}, behaviours(std::make_unique<Confetti>(poplook::confetti(world, "clashno"),
                                                               screenHalfWidth(world) / 12)));
  auto* confetti = clash.find<Confetti>();
  // The round draws no colours; its halves keep them here, one a slot, for this scene only.
  auto colours = std::make_shared<std::array<Colour, ThreeSlotController::kSlots>>();
  std::array<ThreeSlotController::Halves, ThreeSlotController::kSlots> halves{};
  for (int n = 1; n <= ThreeSlotController::kSlots; ++n) {
    const Slot slot{n};
    const auto index = static_cast<std::size_t>(slot.index());
    const auto clear = [slot, index, colours, confetti](World& w) {
      confetti->burst(w.pointerWorld(), (*colours)[index]);
      auto& controller = w.behaviourOn<ThreeSlotController>(names::kController);
      controller.addclearpoint(1);
      controller.tamaseisei(slot);
    };
    for (int half = 1; half <= 2; ++half) {
      Template t;
      t.def.name = names::halfTemplate(slot, half);
      t.def.tag = names::slotTag(slot);
      t.def.sprite = poplook::kHalf;
      t.def.collider = Collider2D{};
      t.behaviours.push_back([slot, index, colours, clear] {
        return std::make_unique<PrototypeBall>(slot, (*colours)[index], true, kPopLook, clear);
      });
      halves[index][static_cast<std::size_t>(half - 1)] = &world.addTemplate(std::move(t));
    }
  }
  world.spawn({.name = names::kController},
              behaviours(std::make_unique<ThreeSlotController>(circlecreate, game, halves)));
}

void buildLegacyDegital(World& world, GameState& game) {
  world.background = kScreenGround;
  spawnScanLines(world);
  spawnScore(world, kScreenScore);

  const float width = screenHalfWidth(world) / 3;  // as the controller scales its halves
  std::array<ThreeSlotController::Halves, ThreeSlotController::kSlots> halves{};
  for (int n = 1; n <= ThreeSlotController::kSlots; ++n) {
    const Slot slot{n};
    const auto index = static_cast<std::size_t>(slot.index());
    // The burst's fragments: 0s and 1s, the largest a little over a half across.
    std::array<Template*, 2> pieces{};
    for (int k = 0; k < 2; ++k) {
      Template t;
      t.def.name = "clashno" + std::to_string(k + 1);
      t.def.sprite =
          SpriteLook{.shape = k == 0 ? Shape::Digit0 : Shape::Digit1, .order = 2, .extent = width};
      t.behaviours.push_back(make<degital>(slot, std::ref(game)));
      pieces[static_cast<std::size_t>(k)] = &world.addTemplate(std::move(t));
    }
    world.spawn({.name = degitalnames::clash(slot)},
                behaviours(std::make_unique<degitalclash>(slot, game, pieces[0], pieces[1])));
    for (int half = 1; half <= 2; ++half) {
      Template t = pixelHalf(width);
      t.def.name = degitalnames::halfTemplate(slot, half);
      t.def.tag = names::slotTag(slot);
      t.behaviours.push_back(make<degitalsyoutotu>(slot, std::ref(game)));
      halves[index][static_cast<std::size_t>(half - 1)] = &world.addTemplate(std::move(t));
    }
  }
  world.spawn({.name = names::kController},
              behaviours(std::make_unique<ThreeSlotController>(degitalcreate, game, halves)));
}

void buildLegacyGameOver(World& world, GameState& game) {
  world.background = kPaper;
  spawnPaperBlobs(world);
  const float top = canvasTop(world);
  world.spawn(text("title", "GAME OVER", {0, top - 260}, 84, kInk));
  world.spawn(text("caption", "SCORE", {0, top - 420}, 40, kCoral, FontFace::Regular));
  world.spawn({.name = names::kScoreObject,
               .tag = names::kScoreTag,
               .space = Space::Canvas,
               .transform = {{0, top - 560, 0}, {1.7F, 1.7F, 1}},
               .text = Text{"0", 100, kInk, FontFace::Bold}});
  world.spawn(
      text("hint", "TAP TO RETURN", {0, -top + 220}, 40, kInk.withAlpha(0.6F), FontFace::Regular));
  world.spawn({.name = "gameover"}, behaviours(std::make_unique<GameOverScreen>(game)));
}

}  // namespace crosstap
