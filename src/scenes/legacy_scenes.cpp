// "legacy_effects": the effects that no round sets off, each started by a press.

#include "scenes/legacy_scenes.h"

#include "front/decorations.h"
#include "legacy/cyber_ball.h"
#include "legacy/digital_effects.h"
#include "legacy/line_bursts.h"
#include "legacy/press_stage.h"
#include "scenes/build_helpers.h"
#include "trioballs/plus_flash.h"
#include "trioballs/spinner.h"

namespace crosstap {

using namespace build;

namespace {
constexpr Colour kGround = rgb(0x0B0A14);
constexpr Colour kHint = rgb(0x8A86A8);
constexpr Colour kMoon = rgb(0xE8E4F8, 0.85F);
constexpr double kTestSpriteLife = 12;  // s a test sprite rises before it is taken away

/// A faint ring whose two particle rings the earlier ring tint colours; gone after a second.
Template ringTint(GameState& game) {
  Template t;
  t.def.name = "Cyberpar";
  for (const auto& [name, size] : {std::pair{"ring1", 2.4F}, {"ring2", 1.4F}}) {
    Template ring;
    ring.def.name = name;
    ParticleSystem particles(ParticleSettings{.startSize = size,
                                              .startSpeed = 0,
                                              .lifetime = 0.6F,
                                              .rate = 0,
                                              .burst = 6,
                                              .look = {.shape = Shape::Ring, .detail = 0.08F},
                                              .endSize = 2.2F,
                                              .looping = false,
                                              .duration = 0.1F,
                                              .additive = true});
    ring.def.particles = particles;
    t.children.push_back(std::move(ring));
  }
  t.behaviours.push_back(make<Cyberparsyoutotu1>(std::ref(game)));
  t.behaviours.push_back(make<parent>());
  return t;
}
}  // namespace

namespace {

/// The plus-shaped flash: two soft bars that stretch across and up the screen as they fade.
clashneon& spawnPlusFlash(World& world, GameState& game) {
  auto bar = [&](const char* name) {
    Template t;
    t.def.name = name;
    t.def.sprite = SpriteLook{.shape = Shape::SoftDot, .order = 5, .extent = 0.7F};
    return &world.addTemplate(std::move(t));
  };
  Template* across = bar("clashno1");
  Template* up = bar("clashno2");
  return *world
              .spawn({.name = "clashneon"}, behaviours(std::make_unique<clashneon>(
                                                game, "sounds/neon_clear.ogg", across, up)))
              .find<clashneon>();
}

/// The triangle burst: eight outlined triangles that spin and drift apart.
triangleclash& spawnTriangleBurst(World& world, GameState& game) {
  triangleclash::Pieces pieces{};
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    Template t;
    t.def.name = "triangle" + std::to_string(i + 1);
    t.def.sprite =
        SpriteLook{.shape = Shape::Triangle, .detail = i % 2 == 0 ? 0.18F : 0.0F, .order = 4};
    t.behaviours.push_back(make<triangle>(std::ref(game)));
    pieces[i] = &world.addTemplate(std::move(t));
  }
  return *world
              .spawn({.name = "triangleclash"},
                     behaviours(std::make_unique<triangleclash>(game, pieces)))
              .find<triangleclash>();
}

/// The diamond burst drops fading fragments round the press for 600 ms.
digitalclash& spawnDiamondBurst(World& world, GameState& game) {
  Template fragment;
  fragment.def.name = "digitaleffect";
  fragment.def.sprite = SpriteLook{.shape = Shape::Square, .detail = 0.15F, .order = 3};
  fragment.behaviours.push_back(make<digitaleffect>(std::ref(game)));
  Template* fragmentTemplate = &world.addTemplate(std::move(fragment));
  return *world
              .spawn({.name = "digitalclash"},
                     behaviours(std::make_unique<digitalclash>(fragmentTemplate, glm::vec2{0, 0})))
              .find<digitalclash>();
}

/// The test sprite: clear, rim and all, as its script colours it; it is there for its contacts.
void spawnTestSprite(World& world, glm::vec3 at) {
  ObjectDef def =
      sprite("circletate", {.shape = Shape::Disc, .rimColour = kHint, .rimWidth = 0.08F}, at, 0.8F);
  def.collider = Collider2D{};
  const ObjectId id = world.spawn(def, behaviours(std::make_unique<circletate>())).id();
  world.destroyAfter(id, kTestSpriteLife);
}

/// The two spinners, turning opposite ways, a cube frame tumbling on three axes, a ring, and two
/// faint gears on the interface, half a degree a frame each way.
void spawnSpinners(World& world) {
  world.spawn(
      sprite("saiba", {.shape = Shape::Frame, .colour = kHint.withAlpha(0.5F), .detail = 0.06F},
             {0, -3, 0}, 1.6F),
      behaviours(std::make_unique<saiba>(saiba::Turn::Growing)));
  world.spawn(
      sprite("saiba2", {.shape = Shape::Triangle, .colour = kHint.withAlpha(0.5F), .detail = 0.08F},
             {0, -3, 0}, 1.1F),
      behaviours(std::make_unique<saiba>(saiba::Turn::Falling)));
  world.spawn(
      sprite("rotatedigi", {.shape = Shape::Frame, .colour = kHint.withAlpha(0.6F), .detail = 0.1F},
             {-1.6F, 2.2F, 0}, 0.9F),
      behaviours(std::make_unique<rotatedigi>()));
  world.spawn(
      sprite("deditalball",
             {.shape = Shape::Ring, .colour = kHint.withAlpha(0.6F), .detail = 0.2F, .fill = 0.7F},
             {1.6F, 2.2F, 0}, 0.9F),
      behaviours(std::make_unique<deditalball>()));
  world.spawn(image("degital_rotate2",
                    {.shape = Shape::Frame, .colour = kHint.withAlpha(0.25F), .detail = 0.04F},
                    {-200, -canvasTop(world) + 220}, {220, 220}, CanvasLayer::Behind),
              behaviours(std::make_unique<Spinner>(kDegitalRotate2)));
  world.spawn(image("degitaru_rotate",
                    {.shape = Shape::Frame, .colour = kHint.withAlpha(0.25F), .detail = 0.04F},
                    {200, -canvasTop(world) + 220}, {220, 220}, CanvasLayer::Behind),
              behaviours(std::make_unique<Spinner>(kDegitaruRotate)));
}

/// Black particles, seen against a pale moon.
void spawnMoonSmoke(World& world) {
  world.spawn(sprite("moon", {.shape = Shape::Disc, .colour = kMoon}, {0, 0.6F, 20}, 1.8F));
  ObjectDef smoke;
  smoke.name = "digitalparticle";
  smoke.transform.position = {0, 0.6F, 19};
  smoke.particles = ParticleSystem(ParticleSettings{.startSize = 0.16F,
                                                    .startSpeed = 0.35F,
                                                    .lifetime = 2.2F,
                                                    .rate = 14,
                                                    .look = {.shape = Shape::Square},
                                                    .endSize = 0.3F});
  world.spawn(smoke, behaviours(std::make_unique<digitalparticle>()));
}

}  // namespace

void buildLegacyEffects(World& world, GameState& game) {
  world.background = kGround;
  world.spawn(
      text("hint", "tap anywhere", {0, canvasTop(world) - 140}, 40, kHint, FontFace::Regular));
  clashneon& plus = spawnPlusFlash(world, game);
  triangleclash& triangles = spawnTriangleBurst(world, game);
  digitalclash& diamonds = spawnDiamondBurst(world, game);
  Template* tint = &world.addTemplate(ringTint(game));
  spawnTestSprite(world, {0, -5.5F, 2});

  // Every press sets all of them off where it lands.
  world.spawn({.name = "stage"},
              behaviours(std::make_unique<PressStage>(
                             game,
                             [&world, &plus, &triangles, &diamonds, tint](glm::vec3 at) {
                               plus.balleight();
                               triangles.balleight();
                               diamonds.setCentre({at.x, at.y});
                               diamonds.balleight();
                               world.instantiate(*tint, {at.x, at.y, 3});
                               spawnTestSprite(world, {at.x, at.y, 2});
                             }),
                         std::make_unique<digotalkeika>()));
  spawnSpinners(world);
  spawnMoonSmoke(world);
}

}  // namespace crosstap
