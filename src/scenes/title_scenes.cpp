// The five title screens' looks and layout: the emblem and its glow, the scores, the blinking
// label, the lock, the gift box, the review prompt, the theme buttons and the star.

#include "scenes/title_scenes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/meshes.h"
#include "engine/particles.h"
#include "front/decorations.h"
#include "front/lock_script.h"
#include "front/store_links.h"
#include "front/title_screen.h"
#include "front/unlock.h"
#include "scenes/build_helpers.h"
#include "scenes/pop_look.h"
#include "scenes/services.h"
#include "services/music_starters.h"

namespace crosstap {

using namespace build;

namespace {

/// What a title looks like in each theme.
struct TitleLook {
  const char* name;  // the theme's name under the logo
  Colour ground;
  Colour ink;
  Colour accent;
  Shape emblem;  // the large shape that holds the best score
  float emblemDetail;
};

TitleLook lookOf(Theme theme) {
  switch (theme) {
    case Theme::Pop:
      return {"pop", poplook::kPaper, poplook::kInk, poplook::kCoral, Shape::Disc, 0};
    case Theme::Glass:
      return {"glass", rgb(0x0B1020), rgb(0xE6ECFF), rgb(0x8FB8FF), Shape::Disc, 0};
    case Theme::Cyber:
      return {"cyber", rgb(0x05060A), rgb(0xE8F6FF), rgb(0x00E5FF), Shape::Ring, 0.06F};
    case Theme::Digital:
      return {"digital", rgb(0x0A0C0A), rgb(0xD9FFE0), rgb(0x39FF88), Shape::Frame, 0.05F};
    case Theme::Neon:
      return {"neon", rgb(0x140B24), rgb(0xF6E8FF), rgb(0xFF4FD8), Shape::Ring, 0.05F};
  }
  return {};
}

/// The theme of each of the five theme buttons, left to right.
constexpr std::array<Theme, 5> kButtonThemes{Theme::Pop, Theme::Glass, Theme::Neon, Theme::Digital,
                                             Theme::Cyber};

/// Each button's icon, solid on its faintly tinted disc.
SpriteLook iconOf(Theme theme) {
  const TitleLook look = lookOf(theme);
  switch (theme) {
    case Theme::Pop:
      return {.shape = Shape::Disc, .colour = look.accent};
    case Theme::Glass:
      return {.shape = Shape::Square, .colour = look.accent, .detail = 0.2F};
    case Theme::Cyber:
      return {.shape = Shape::Ring, .colour = look.accent, .detail = 0.3F};
    case Theme::Digital:
      return {.shape = Shape::Square, .colour = look.accent, .detail = 0.05F};
    case Theme::Neon:
      return {.shape = Shape::RainbowRing, .colour = kWhite, .detail = 0.3F};
  }
  return {};
}

/// The ring that turns slowly behind a dark title's emblem.
struct EmblemRing {
  const char* name;
  SpriteLook look;
  // Drawn in the title's accent at this alpha; without it, in the ring's own hues.
  std::optional<float> accentAlpha;
  float size;
  SpinnerRules spin;
};

/// The glowing emblem of a dark title: its sparks, and the burst of a new best.
struct TitleGlow {
  Shape spark;
  float sparkSize;
  bool drifters;  // slowly rising shapes beside it
  const char* burst;
  float burstSize;
  Shape burstShape;
};

/// The ink that "TAP TO START" blinks in: black on pop's paper, white on the dark grounds.
enum class TapInk : std::uint8_t { Black, White };

/// What a title is made of, beyond what every title has.
struct TitleParts {
  bool backimage = false;  // the faint ring behind everything
  std::optional<EmblemRing> ring;
  // The scores carry a dark outline, and on the visit that breaks the lock they come forward as
  // it breaks, so that a pale gem does not wash them out.
  bool outlinedScores = false;
  bool showsPoints = false;  // the points under the theme's name
  TapInk tapInk = TapInk::White;
  bool confetti = false;  // a new best throws the emblem out as eight large pieces
  std::optional<TitleGlow> glow;
  bool glassBall = false;
  bool lock = false;
  bool gameCount = false;  // the lock shows the games played beside the fifty that open it
  bool giftBox = false;
  bool reviewPrompt = false;
};

constexpr TitleParts kPopParts{.tapInk = TapInk::Black, .confetti = true};
constexpr TitleParts kGlassParts{.backimage = true,
                                 .outlinedScores = true,
                                 .glassBall = true,
                                 .lock = true,
                                 .reviewPrompt = true};
constexpr TitleParts kCyberParts{
    .backimage = true,
    .ring = EmblemRing{.name = "rotate",
                       .look = {.shape = Shape::Ring, .detail = 0.02F, .fill = 0.2F},
                       .accentAlpha = 1.0F,
                       .size = 476,
                       .spin = kRotate},
    .glow = TitleGlow{.spark = Shape::SoftDot,
                      .sparkSize = 0.22F,
                      .drifters = false,
                      .burst = "cyberpa",
                      .burstSize = 0.24F,
                      .burstShape = Shape::SoftDot},
    .lock = true};
constexpr TitleParts kDigitalParts{
    .backimage = true,
    .ring = EmblemRing{.name = "haguruma",
                       .look = {.shape = Shape::Frame, .detail = 0.012F},
                       .accentAlpha = 0.3F,
                       .size = 500,
                       .spin = kHaguruma},
    .showsPoints = true,
    .glow = TitleGlow{.spark = Shape::Square,
                      .sparkSize = 0.12F,
                      .drifters = true,
                      .burst = "digitalpa",
                      .burstSize = 0.16F,
                      .burstShape = Shape::Square},
    .lock = true,
    .gameCount = true,
    .giftBox = true,
    .reviewPrompt = true};
constexpr TitleParts kNeonParts{
    .backimage = true,
    .ring = EmblemRing{.name = "haguruma",
                       .look = {.shape = Shape::RainbowRing, .detail = 0.012F},
                       .accentAlpha = std::nullopt,
                       .size = 476,
                       .spin = kHaguruma},
    .glow = TitleGlow{.spark = Shape::SoftDot,
                      .sparkSize = 0.22F,
                      .drifters = true,
                      .burst = "neonpa",
                      .burstSize = 0.24F,
                      .burstShape = Shape::Ring},
    .lock = true};

const TitleParts& partsOf(Theme theme) {
  switch (theme) {
    case Theme::Pop:
      return kPopParts;
    case Theme::Glass:
      return kGlassParts;
    case Theme::Cyber:
      return kCyberParts;
    case Theme::Digital:
      return kDigitalParts;
    case Theme::Neon:
      return kNeonParts;
  }
  return kPopParts;
}

/// Where the emblem sits, canvas units from the centre.
constexpr float kEmblemY = 60;

ObjectDef behind(ObjectDef def) {
  def.layer = CanvasLayer::Behind;
  return def;
}

ObjectDef under(ObjectId parent, ObjectDef def) {
  def.parent = parent;
  return def;
}

/// Behind the world, with everything a lock dims: the logo, the theme's name, the turning ring
/// and the emblem with its rim.
void spawnBackdrop(World& world, const TitleParts& parts, const TitleLook& look, float top,
                   TitleElements& ui) {
  if (parts.backimage) {
    world.spawn(behind(
        image("backimage", {.shape = Shape::Ring, .detail = 0.004F}, {0, kEmblemY}, {640, 640})));
  }
  ui.logotext = world.spawn(behind(text("logo", "CROSSTAP", {0, top - 170}, 92, look.ink))).id();
  ui.thematext = world
                     .spawn(behind(text("theme", look.name, {0, top - 255}, 46, look.accent,
                                        FontFace::Regular)))
                     .id();
  if (parts.ring) {
    const EmblemRing& ring = *parts.ring;
    SpriteLook ringLook = ring.look;
    if (ring.accentAlpha) ringLook.colour = look.accent.withAlpha(*ring.accentAlpha);
    world.spawn(behind(image(ring.name, ringLook, {0, kEmblemY}, {ring.size, ring.size})),
                behaviours(std::make_unique<Spinner>(ring.spin)));
  }
  SpriteLook emblem{
      .shape = look.emblem, .colour = look.accent.withAlpha(0.14F), .detail = look.emblemDetail};
  ui.circle = world.spawn(behind(image("circle", emblem, {0, kEmblemY}, {440, 440}))).id();
  world.spawn(behind(image(
      "circle rim", {.shape = Shape::Ring, .colour = look.ink.withAlpha(0.12F), .detail = 0.012F},
      {0, kEmblemY}, {452, 452})));
}

/// The scores as they are made: the outlines a title's outliner keeps on them, and what its lock
/// brings forward.
struct SpawnedScores {
  bool inFront = false;
  std::vector<std::pair<ObjectId, std::array<ObjectId, TextOutline::kCopies>>> outlines;
  std::vector<ObjectId> forward;
};

/// The best and the last score with their labels.
SpawnedScores spawnScores(World& world, Theme theme, const TitleParts& parts, const TitleLook& look,
                          TitleElements& ui) {
  SpawnedScores scores;
  // On an open title with a lock the scores sit in front of the emblem's glow or gem, so the best
  // stays legible; pop has no glow, and a locked title keeps them behind, with all that the lock
  // dims.
  scores.inFront = parts.lock && UnlockState::read(world.prefs()).releaseOf(theme) == 1;
  auto score = [&](ObjectDef def) { return scores.inFront ? def : behind(std::move(def)); };
  // An outline is copies drawn behind each text, which follow it.
  auto scoreText = [&](ObjectDef def) {
    std::array<ObjectId, TextOutline::kCopies> copies{};
    if (parts.outlinedScores) {
      for (ObjectId& copy : copies) {
        ObjectDef shadow = def;
        shadow.name += " outline";
        copy = world.spawn(score(std::move(shadow))).id();
      }
    }
    const ObjectId id = world.spawn(score(std::move(def))).id();
    if (parts.outlinedScores) {
      scores.outlines.emplace_back(id, copies);
      if (!scores.inFront) {
        scores.forward.insert(scores.forward.end(), copies.begin(), copies.end());
        scores.forward.push_back(id);
      }
    }
    return id;
  };
  scoreText(text("best label", "BEST", {0, kEmblemY + 120}, 34, look.ink.withAlpha(0.55F)));
  ui.besttext = scoreText(text("besttext", "0", {0, kEmblemY - 10}, 150, look.ink));
  scoreText(text("last label", "LAST", {-38, kEmblemY - 128}, 28, look.ink.withAlpha(0.5F)));
  ui.scoretext =
      scoreText(text("scoretext", "0", {40, kEmblemY - 130}, 40, look.ink.withAlpha(0.8F)));
  return scores;
}

/// The points, the blinking "TAP TO START" and the play button over the emblem and that text.
Object& spawnPlayParts(World& world, const TitleParts& parts, const TitleLook& look, float top,
                       TitleElements& ui) {
  ui.pointtext = world
                     .spawn(behind(text("pointtext", parts.showsPoints ? "0" : "", {0, top - 330},
                                        34, look.accent, FontFace::Regular)))
                     .id();
  ObjectDef tap = behind(text("taptostart", "TAP TO START", {0, -390}, 40, kClear));
  ui.taptostarttext =
      world
          .spawn(std::move(tap), parts.tapInk == TapInk::Black
                                     ? behaviours(std::make_unique<taptostart>())
                                     : behaviours(std::make_unique<taptostartblack>()))
          .id();
  ObjectDef play{.name = "play", .space = Space::Canvas, .transform = {{0, -80, 0}}};
  play.button = Button{{680, 700}, {}};
  return world.spawn(std::move(play));
}

/// The glowing emblem: sparks round a soft core, both taking the title's cycling colour; and the
/// burst of a new best.
void spawnGlow(World& world, const TitleGlow& row, TitleElements& ui) {
  const float y = world.camera().canvasToWorld({0, kEmblemY}).y;
  ParticleSettings sparks{.startSize = row.sparkSize,
                          .startSpeed = 0.8F,
                          .lifetime = 1.8F,
                          .rate = 45,
                          .look = {.shape = row.spark, .detail = 0.1F},
                          .additive = true};
  ObjectDef glow = sprite("neoncircle", {}, {0, y, 5});
  glow.sprite.reset();
  glow.particles = ParticleSystem(sparks);
  const ObjectId glowId = world.spawn(std::move(glow)).id();
  ParticleSettings core{.startColor = {0.5F, 0.5F, 0.5F, 0.5F},
                        .startSize = 1.7F,
                        .startSpeed = 0.05F,
                        .lifetime = 1.4F,
                        .rate = 6,
                        .look = {.shape = Shape::SoftDot},
                        .additive = true};
  ObjectDef paren = sprite("paren", {}, {0, y, 6});
  paren.sprite.reset();
  paren.parent = glowId;
  paren.particles = ParticleSystem(core);
  world.spawn(std::move(paren));

  if (row.drifters) {
    // Slowly rising shapes, coloured through the five-entry animation.
    const std::pair<const char*, Shape> drifters[] = {{"tripar", Shape::Ring},
                                                      {"squarepar", Shape::Square}};
    float x = -1.6F;
    for (const auto& [name, shape] : drifters) {
      ParticleSettings drift{.startSize = 0.22F,
                             .startSpeed = 0.35F,
                             .lifetime = 5,
                             .rate = 1.6F,
                             .direction = 90,
                             .spread = 50,
                             .look = {.shape = shape, .detail = 0.25F},
                             .rotationSpeed = 40,
                             .additive = true};
      ObjectDef drifter = sprite(name, {}, {x, -4.2F, 8});
      drifter.sprite.reset();
      drifter.particles = ParticleSystem(drift);
      drifter.particles->colorAnimation =
          std::array<Colour, 5>{kClear, kWhite, kWhite, kWhite, kClear};
      world.spawn(std::move(drifter));
      x = -x;
    }
  }

  Template burst;
  burst.def.name = row.burst;
  ParticleSettings pieces{.startSize = row.burstSize,
                          .startSpeed = 4,
                          .lifetime = 0.5F,
                          .rate = 0,
                          .burst = 90,
                          .look = {.shape = row.burstShape, .detail = 0.3F},
                          .looping = false,
                          .additive = true};
  burst.def.particles = ParticleSystem(pieces);
  burst.def.particles->colorAnimation =
      std::array<Colour, 5>{kWhite, kWhite, kWhite, kWhite, kClear};
  ui.newBestParticles = &world.addTemplate(std::move(burst));
}

/// The glass ball: a faceted, translucent gem lit from within by the title's colour.
ObjectId spawnGlassBall(World& world, const TitleLook& look) {
  const float y = world.camera().canvasToWorld({0, kEmblemY}).y;
  ObjectDef ball{.name = cloneName("glassball"),
                 .transform = {{0, y, 6}, {3.1F, 3.1F, 3.1F}, {0, 0, 0}}};
  ball.mesh = MeshLook{std::make_shared<const Mesh>(meshes::facetedBall(2)), Material{}, 0};
  ball.mesh->material.set("_Color", rgb(0x6FA8FF, 0.2F));
  ball.mesh->material.set("_EmissionColor", look.accent.withAlpha(0.2F));
  ball.mesh->material.translucent = true;
  ball.mesh->material.rim = 0.6F;
  return world.spawn(std::move(ball)).id();
}

/// The lock: a dimmed title behind a padlock and its caption, and the script that breaks it.
void spawnLock(World& world, Theme theme, const TitleParts& parts, const TitleLook& look,
               SpawnedScores& scores, TitleElements& ui) {
  const ObjectId canvasId =
      world.spawn(ObjectDef{.name = "releasecanvas", .space = Space::Canvas}).id();
  // The dim is in the world, in front of the glow and behind the padlock.
  const float worldHeight = world.camera().worldHeight();
  ObjectDef dim = sprite(
      "lock dim", {.shape = Shape::Square, .colour = look.ground.withAlpha(0.8F)}, {0, 0, 4});
  dim.transform.scale = {worldHeight, worldHeight, 1};
  world.spawn(under(canvasId, std::move(dim)));
  ObjectDef blocker{.name = "lock cover", .space = Space::Canvas, .transform = {{0, -80, 0}}};
  blocker.button = Button{{680, 700}, {}};
  world.spawn(under(canvasId, std::move(blocker)));
  ui.unlockcointext =
      world
          .spawn(under(canvasId, text("releasetext",
                                      std::string(unlockCaption(theme, world.device().language)),
                                      {0, -140}, 40, look.ink)))
          .id();
  if (parts.gameCount) {
    // The games played so far, which the title writes, beside the fifty that open the theme.
    ui.counttext = world
                       .spawn(under(canvasId, text("counttext", "", {-34, -195}, 34,
                                                   look.ink.withAlpha(0.7F), FontFace::Regular)))
                       .id();
    ui.count50 = world
                     .spawn(under(canvasId, text("count50", "/ 50", {30, -195}, 34,
                                                 look.ink.withAlpha(0.7F), FontFace::Regular)))
                     .id();
  }
  ui.releasecanvas = canvasId;
  if (parts.outlinedScores && !scores.inFront) {
    world.spawn({.name = "scores forward"},
                behaviours(std::make_unique<ComesForward>(canvasId, std::move(scores.forward))));
  }
  // The padlock: a lit lock that takes the title's cycling colour.
  ObjectDef kagi{.name = "kagi", .transform = {{0, 0, 1}, {1.5F, 1.5F, 1.5F}, {-12, -18, 0}}};
  kagi.mesh = MeshLook{std::make_shared<const Mesh>(meshes::padlock(look.ground)), Material{}, 5};
  kagi.mesh->material.set("_Color", look.accent);
  kagi.mesh->material.specular = 0.8F;
  ui.kagi = world.spawn(std::move(kagi)).id();
  ui.Demo = world
                .spawn({.name = "Demo"}, behaviours(std::make_unique<hyousiexplode>(
                                             theme, ui.kagi, canvasId, ui.glasscircle)))
                .id();
}

/// The gift box: a tap shakes it open for 300 points.
void spawnGiftBox(World& world) {
  Template coins;
  coins.def.name = "coinpar";
  coins.def.sprite = SpriteLook{.shape = Shape::RainbowRing, .detail = 0.1F, .order = 7};
  coins.def.transform.scale = {1.4F, 1.4F, 1};
  Template& coinTemplate = world.addTemplate(std::move(coins));
  ObjectDef box{.name = "present1",
                .transform = {{-2.2F, 4.3F, 1}, {0.75F, 0.75F, 0.75F}, {-15, 25, 0}}};
  box.mesh = MeshLook{std::make_shared<const Mesh>(meshes::giftBox(rgb(0xFF4F7B), rgb(0xFFC93C))),
                      Material{}, 5};
  box.collider3D = Collider3D{.kind = Collider3D::Kind::Box};
  world.spawn(std::move(box), behaviours(std::make_unique<present>(&coinTemplate)));
}

/// The review prompt, hidden until the title shows it.
ObjectId spawnReviewPrompt(World& world, GameState& game, const TitleLook& look, float top) {
  Object& promptObject =
      world.spawn(ObjectDef{.name = "reviewcanvas", .space = Space::Canvas, .active = false});
  const ObjectId promptId = promptObject.id();
  world.spawn(
      under(promptId,
            image("review dim", {.shape = Shape::Square, .colour = look.ground.withAlpha(0.85F)},
                  {0, 0}, {760, top * 2 + 40})));
  world.spawn(
      under(promptId,
            image("review card",
                  {.shape = Shape::Square, .colour = look.ink.withAlpha(0.08F), .detail = 0.12F},
                  {0, 40}, {600, 420})));
  const ObjectId message =
      world
          .spawn(under(promptId, text("review message", "", {0, 160}, 32, look.ink, FontFace::Bold,
                                      CanvasLayer::Front, true)))
          .id();
  ObjectDef rate =
      image("review rate", {.shape = Shape::Square, .colour = look.accent, .detail = 0.5F},
            {0, -10}, {320, 96});
  rate.text = Text{"", 40, look.ground, FontFace::Bold};
  rate.button = Button{{320, 96}, {}};
  Object& rateObject = world.spawn(under(promptId, std::move(rate)));
  ObjectDef no = image(
      "review no", {.shape = Shape::Square, .colour = look.ink.withAlpha(0.08F), .detail = 0.5F},
      {0, -120}, {320, 96});
  no.text = Text{"", 36, look.ink.withAlpha(0.8F), FontFace::Bold};
  no.button = Button{{320, 96}, {}};
  Object& noObject = world.spawn(under(promptId, std::move(no)));
  auto& review =
      world.add<canvashyouka>(promptObject, game, message, rateObject.id(), noObject.id());
  rateObject.button->onClick.push_back([&review] { review.tostore(); });
  noObject.button->onClick.push_back([&review] { review.notreview(); });
  return promptId;
}

/// The title itself, the outliner that keeps the outlines on their texts after the title has
/// moved them in the frame, and the play button's sound and scene change.
TitleScreen& spawnTitleScreen(World& world, Theme theme, GameState& game, const TitleLook& look,
                              const SpawnedScores& scores, const TitleElements& ui,
                              Object& playButton) {
  Object& title = world.spawn({.name = "title"});
  auto& screen = world.add<TitleScreen>(title, theme, game, ui);
  playButton.button->onClick.push_back([&screen] { screen.touchsound(); });
  if (!scores.outlines.empty()) {
    Object& outliner = world.spawn({.name = "score outlines"});
    for (const auto& [source, copies] : scores.outlines) {
      world.add<TextOutline>(outliner, source, copies, look.ground.withAlpha(0.9F));
    }
  }
  playButton.button->onClick.push_back([&screen] { screen.play(); });
  return screen;
}

/// In front of everything, never dimmed: the row of theme buttons, which stands near the bottom
/// however tall the screen, and the star.
void spawnButtons(World& world, Theme theme, GameState& game, const TitleLook& look, float top,
                  TitleScreen& screen) {
  const float rowY = std::max(-520.0F, -top + 62);
  for (std::size_t i = 0; i < kButtonThemes.size(); ++i) {
    const Theme target = kButtonThemes[i];
    const float x = (static_cast<float>(i) - 2) * 132;
    // A button tinted in full is an outline, so its icon stays clear.
    const bool full = titleRulesOf(theme).classic[i] > 0.99F;
    ObjectDef button =
        image("classic" + std::to_string(i + 1),
              {.shape = full ? Shape::Ring : Shape::Disc, .detail = 0.1F}, {x, rowY}, {104, 104});
    button.button =
        Button{{120, 120},
               {[&screen] { screen.touchsound(); }, [&screen, target] { screen.toTitle(target); }}};
    world.spawn(std::move(button));
    world.spawn(
        image("icon " + std::string(lookOf(target).name), iconOf(target), {x, rowY}, {44, 44}));
  }
  ObjectDef star =
      image("star", {.shape = Shape::Disc}, {Camera::kCanvasWidth / 2 - 80, top - 80}, {92, 92});
  star.text = Text{"\u2605", 46, look.ink, FontFace::Bold};
  star.button = Button{{104, 104}, {[&screen] { screen.touchsound(); }}};
  Object& starObject = world.spawn(std::move(star));
  auto& storePage = world.add<crosstap::star>(starObject, game);
  starObject.button->onClick.push_back([&storePage] { storePage.hoshi(); });
}

}  // namespace

void buildTitleOf(Theme theme, World& world, GameState& game) {
  const TitleParts& parts = partsOf(theme);
  const TitleLook look = lookOf(theme);
  world.background = look.ground;
  spawnServices(world, game, theme);
  world.spawn({.name = "music"}, behaviours(std::make_unique<bgmstart>(theme, game)));

  const float top = canvasTop(world);
  TitleElements ui;
  ui.newBestSound = "sounds/pop_newbest.ogg";
  spawnBackdrop(world, parts, look, top, ui);
  SpawnedScores scores = spawnScores(world, theme, parts, look, ui);
  Object& playButton = spawnPlayParts(world, parts, look, top, ui);
  if (parts.confetti) {
    ui.clashno = poplook::confetti(world, "clashno", poplook::kTitleConfettiExtent);
  }
  if (parts.glow) spawnGlow(world, *parts.glow, ui);
  if (parts.glassBall) ui.glasscircle = spawnGlassBall(world, look);
  if (parts.lock) spawnLock(world, theme, parts, look, scores, ui);
  if (parts.giftBox) spawnGiftBox(world);
  if (parts.reviewPrompt) ui.reviewcanvas = spawnReviewPrompt(world, game, look, top);
  TitleScreen& screen = spawnTitleScreen(world, theme, game, look, scores, ui, playButton);
  spawnButtons(world, theme, game, look, top, screen);
}

}  // namespace crosstap
