// The five title screens' looks and layout: the emblem and its glow, the scores, the blinking
// label, the lock, the gift box, the review prompt, the theme buttons and the star.

#include "scenes/title_scenes.h"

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

ObjectDef behind(ObjectDef def) {
  def.layer = CanvasLayer::Behind;
  return def;
}

/// The glowing emblem of the cyber, digital and neon titles: sparks round a soft core, both
/// taking the title's cycling colour; and the burst of a new best.
void spawnGlow(World& world, Theme theme, float emblemY, TitleElements& ui) {
  const float y = world.camera().canvasToWorld({0, emblemY}).y;
  const Shape spark = theme == Theme::Digital ? Shape::Square : Shape::SoftDot;
  ParticleSettings sparks{.startSize = theme == Theme::Digital ? 0.12F : 0.22F,
                          .startSpeed = 0.8F,
                          .lifetime = 1.8F,
                          .rate = 45,
                          .look = {.shape = spark, .detail = 0.1F},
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

  if (theme != Theme::Cyber) {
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
  burst.def.name = theme == Theme::Cyber     ? "cyberpa"
                   : theme == Theme::Digital ? "digitalpa"
                                             : "neonpa";
  ParticleSettings pieces{
      .startSize = theme == Theme::Digital ? 0.16F : 0.24F,
      .startSpeed = 4,
      .lifetime = 0.5F,
      .rate = 0,
      .burst = 90,
      .look = {.shape = theme == Theme::Neon ? Shape::Ring : spark, .detail = 0.3F},
      .looping = false,
      .additive = true};
  burst.def.particles = ParticleSystem(pieces);
  burst.def.particles->colorAnimation =
      std::array<Colour, 5>{kWhite, kWhite, kWhite, kWhite, kClear};
  ui.newBestParticles = &world.addTemplate(std::move(burst));
}

}  // namespace

void buildTitleOf(Theme theme, World& world, GameState& game) {
  const TitleLook look = lookOf(theme);
  world.background = look.ground;
  spawnServices(world, game, theme);
  world.spawn({.name = "music"}, behaviours(std::make_unique<bgmstart>(theme, game)));

  const float top = canvasTop(world);
  const float emblemY = 60;
  TitleElements ui;
  ui.newBestSound = "sounds/pop_newbest.ogg";

  // Behind the world: everything a lock dims.
  if (theme != Theme::Pop) {
    world.spawn(behind(
        image("backimage", {.shape = Shape::Ring, .detail = 0.004F}, {0, emblemY}, {640, 640})));
  }
  ui.logotext = world.spawn(behind(text("logo", "CROSSTAP", {0, top - 170}, 92, look.ink))).id();
  ui.thematext = world
                     .spawn(behind(text("theme", look.name, {0, top - 255}, 46, look.accent,
                                        FontFace::Regular)))
                     .id();
  // A slowly turning ring behind the emblem of the dark themes.
  if (theme == Theme::Neon) {
    world.spawn(behind(image("haguruma", {.shape = Shape::RainbowRing, .detail = 0.012F},
                             {0, emblemY}, {476, 476})),
                behaviours(std::make_unique<Spinner>(kHaguruma)));
  } else if (theme == Theme::Cyber) {
    world.spawn(
        behind(image("rotate",
                     {.shape = Shape::Ring, .colour = look.accent, .detail = 0.02F, .fill = 0.2F},
                     {0, emblemY}, {476, 476})),
        behaviours(std::make_unique<Spinner>(kRotate)));
  } else if (theme == Theme::Digital) {
    world.spawn(
        behind(
            image("haguruma",
                  {.shape = Shape::Frame, .colour = look.accent.withAlpha(0.3F), .detail = 0.012F},
                  {0, emblemY}, {500, 500})),
        behaviours(std::make_unique<Spinner>(kHaguruma)));
  }
  SpriteLook emblem{
      .shape = look.emblem, .colour = look.accent.withAlpha(0.14F), .detail = look.emblemDetail};
  ui.circle = world.spawn(behind(image("circle", emblem, {0, emblemY}, {440, 440}))).id();
  world.spawn(behind(image(
      "circle rim", {.shape = Shape::Ring, .colour = look.ink.withAlpha(0.12F), .detail = 0.012F},
      {0, emblemY}, {452, 452})));
  // On an open dark title the scores sit in front of the emblem's glow or gem, so the best stays
  // legible; pop has no glow, and a locked title keeps them behind, with all that the lock dims.
  const bool inFront =
      theme != Theme::Pop && UnlockState::read(world.prefs()).releaseOf(theme) == 1;
  auto score = [&](ObjectDef def) { return inFront ? def : behind(std::move(def)); };
  // Glass's gem glows in the full cycling colour, bright enough to wash out light text, so its
  // scores carry a dark outline: copies drawn behind each text, which follow it.
  std::vector<std::pair<ObjectId, std::array<ObjectId, TextOutline::kCopies>>> outlines;
  std::vector<ObjectId> forward;  // glass: the scores and outlines that its lock keeps behind
  auto scoreText = [&](ObjectDef def) {
    std::array<ObjectId, TextOutline::kCopies> copies{};
    if (theme == Theme::Glass) {
      for (ObjectId& copy : copies) {
        ObjectDef shadow = def;
        shadow.name += " outline";
        copy = world.spawn(score(std::move(shadow))).id();
      }
    }
    const ObjectId id = world.spawn(score(std::move(def))).id();
    if (theme == Theme::Glass) {
      outlines.emplace_back(id, copies);
      if (!inFront) {
        forward.insert(forward.end(), copies.begin(), copies.end());
        forward.push_back(id);
      }
    }
    return id;
  };
  scoreText(text("best label", "BEST", {0, emblemY + 120}, 34, look.ink.withAlpha(0.55F)));
  ui.besttext = scoreText(text("besttext", "0", {0, emblemY - 10}, 150, look.ink));
  scoreText(text("last label", "LAST", {-38, emblemY - 128}, 28, look.ink.withAlpha(0.5F)));
  ui.scoretext =
      scoreText(text("scoretext", "0", {40, emblemY - 130}, 40, look.ink.withAlpha(0.8F)));
  ui.pointtext = world
                     .spawn(behind(text("pointtext", theme == Theme::Digital ? "0" : "",
                                        {0, top - 330}, 34, look.accent, FontFace::Regular)))
                     .id();
  // Black ink blinks on pop's paper, white on the dark grounds of the others.
  ObjectDef tap = behind(text("taptostart", "TAP TO START", {0, -390}, 40, kClear));
  ui.taptostarttext =
      world
          .spawn(std::move(tap), theme == Theme::Pop
                                     ? behaviours(std::make_unique<taptostart>())
                                     : behaviours(std::make_unique<taptostartblack>()))
          .id();
  // The play button covers the emblem and the tap-to-start text.
  ObjectDef play{.name = "play", .space = Space::Canvas, .transform = {{0, -80, 0}}};
  play.button = Button{{680, 700}, {}};
  Object& playButton = world.spawn(std::move(play));

  // Pop's new best throws its emblem out as eight large pieces of confetti, which fly off in
  // the eight compass directions and fade.
  if (theme == Theme::Pop) {
    ui.clashno = poplook::confetti(world, "clashno", poplook::kTitleConfettiExtent);
  }
  if (theme == Theme::Cyber || theme == Theme::Digital || theme == Theme::Neon) {
    spawnGlow(world, theme, emblemY, ui);
  }
  if (theme == Theme::Glass) {
    // The glass ball: a faceted, translucent gem lit from within by the title's colour.
    const float y = world.camera().canvasToWorld({0, emblemY}).y;
    ObjectDef ball{.name = cloneName("glassball"),
                   .transform = {{0, y, 6}, {3.1F, 3.1F, 3.1F}, {0, 0, 0}}};
    ball.mesh = MeshLook{std::make_shared<const Mesh>(meshes::facetedBall(2)), Material{}, 0};
    ball.mesh->material.set("_Color", rgb(0x6FA8FF, 0.2F));
    ball.mesh->material.set("_EmissionColor", look.accent.withAlpha(0.2F));
    ball.mesh->material.translucent = true;
    ball.mesh->material.rim = 0.6F;
    ui.glasscircle = world.spawn(std::move(ball)).id();
  }

  // The lock: a dimmed title behind a padlock and its caption.
  if (theme != Theme::Pop) {
    ObjectDef canvas{.name = "releasecanvas", .space = Space::Canvas};
    const ObjectId canvasId = world.spawn(std::move(canvas)).id();
    auto inLock = [&](ObjectDef def) {
      def.parent = canvasId;
      return def;
    };
    // The dim is in the world, in front of the glow and behind the padlock.
    const float worldHeight = world.camera().worldHeight();
    ObjectDef dim = sprite(
        "lock dim", {.shape = Shape::Square, .colour = look.ground.withAlpha(0.8F)}, {0, 0, 4});
    dim.transform.scale = {worldHeight, worldHeight, 1};
    world.spawn(inLock(std::move(dim)));
    ObjectDef blocker{.name = "lock cover", .space = Space::Canvas, .transform = {{0, -80, 0}}};
    blocker.button = Button{{680, 700}, {}};
    world.spawn(inLock(std::move(blocker)));
    ui.unlockcointext =
        world
            .spawn(inLock(text("releasetext",
                               std::string(unlockCaption(theme, world.device().language)),
                               {0, -140}, 40, look.ink)))
            .id();
    if (theme == Theme::Digital) {
      // The games played so far, which the title writes, beside the fifty that open digital.
      ui.counttext = world
                         .spawn(inLock(text("counttext", "", {-34, -195}, 34,
                                            look.ink.withAlpha(0.7F), FontFace::Regular)))
                         .id();
      ui.count50 = world
                       .spawn(inLock(text("count50", "/ 50", {30, -195}, 34,
                                          look.ink.withAlpha(0.7F), FontFace::Regular)))
                       .id();
    }
    ui.releasecanvas = canvasId;
    // On the visit that breaks glass's lock its scores come forward as the lock breaks, so that
    // the pale gem does not wash them out.
    if (theme == Theme::Glass && !inFront) {
      world.spawn({.name = "scores forward"},
                  behaviours(std::make_unique<ComesForward>(canvasId, std::move(forward))));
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

  // The gift box, on the digital title: a tap shakes it open for 300 points.
  if (theme == Theme::Digital) {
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

  // The review prompt, hidden until the title shows it.
  if (theme == Theme::Glass || theme == Theme::Digital) {
    ObjectDef prompt{.name = "reviewcanvas", .space = Space::Canvas, .active = false};
    Object& promptObject = world.spawn(std::move(prompt));
    const ObjectId promptId = promptObject.id();
    auto inPrompt = [&](ObjectDef def) {
      def.parent = promptId;
      return def;
    };
    world.spawn(inPrompt(image("review dim",
                               {.shape = Shape::Square, .colour = look.ground.withAlpha(0.85F)},
                               {0, 0}, {760, top * 2 + 40})));
    world.spawn(inPrompt(
        image("review card",
              {.shape = Shape::Square, .colour = look.ink.withAlpha(0.08F), .detail = 0.12F},
              {0, 40}, {600, 420})));
    const ObjectId message = world
                                 .spawn(inPrompt(text("review message", "", {0, 160}, 32, look.ink,
                                                      FontFace::Bold, CanvasLayer::Front, true)))
                                 .id();
    ObjectDef rate =
        image("review rate", {.shape = Shape::Square, .colour = look.accent, .detail = 0.5F},
              {0, -10}, {320, 96});
    rate.text = Text{"", 40, look.ground, FontFace::Bold};
    rate.button = Button{{320, 96}, {}};
    Object& rateObject = world.spawn(inPrompt(std::move(rate)));
    ObjectDef no = image(
        "review no", {.shape = Shape::Square, .colour = look.ink.withAlpha(0.08F), .detail = 0.5F},
        {0, -120}, {320, 96});
    no.text = Text{"", 36, look.ink.withAlpha(0.8F), FontFace::Bold};
    no.button = Button{{320, 96}, {}};
    Object& noObject = world.spawn(inPrompt(std::move(no)));
    auto& review =
        world.add<canvashyouka>(promptObject, game, message, rateObject.id(), noObject.id());
    rateObject.button->onClick.push_back([&review] { review.tostore(); });
    noObject.button->onClick.push_back([&review] { review.notreview(); });
    ui.reviewcanvas = promptId;
  }

  Object& title = world.spawn({.name = "title"});
  auto& screen = world.add<TitleScreen>(title, theme, game, ui);
  playButton.button->onClick.push_back([&screen] { screen.touchsound(); });
  // The outlines follow their texts after the title has moved them in the frame.
  if (!outlines.empty()) {
    Object& outliner = world.spawn({.name = "score outlines"});
    for (const auto& [source, copies] : outlines) {
      world.add<TextOutline>(outliner, source, copies, look.ground.withAlpha(0.9F));
    }
  }
  playButton.button->onClick.push_back([&screen] { screen.play(); });

  // In front of everything: the theme buttons and the star, never dimmed.
  // The row of theme buttons stands near the bottom, however tall the screen.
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

}  // namespace crosstap
