// The cyber play scene: its clears of hot streaks, its rainbow fever ring and fever's end, and
// its row for the shared three-theme round, with the halves and the backdrop of its own files.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/world.h"
#include "fever/fever_ring.h"
#include "scenes/build_helpers.h"
#include "scenes/cyber_halves.h"
#include "scenes/cyber_look.h"
#include "scenes/trio_backdrops.h"
#include "scenes/trio_scenes.h"
#include "scenes/trio_wiring.h"
#include "shared/names.h"
#include "trioballs/ball_script.h"
#include "trioballs/clear_effect.h"
#include "trioballs/spinner.h"

namespace crosstap {

using namespace build;
using namespace cyberlook;

namespace {

// --- clears ---------------------------------------------------------------------------------

/// A colour animation from white-hot through three slot-coloured entries (the clear effect
/// writes them) to nothing.
std::array<Colour, 5> sparkRamp() { return {kWhite, kWhite, kWhite, kWhite, rgb(0x401020, 0)}; }

/// `cypa`: a white flash, a burst of hot streaks ("cyber") and a shock ring ("cyber2"), both in
/// the slot colour brightened, and a few slower white sparks that fall away.
Template clearEffect(Slot slot, GameState& game) {
  // Each emitter below has rate 0 and does not loop, so it gives one burst and ends. The slot's
  // number goes into the name: slot number 2 gives "cypa2".
  Template t;
  t.def.name = "cypa" + std::to_string(slot.number);
  ParticleSystem streaks = particles({.startSize = 0.95F,
                                      .startSpeed = 8.5F,
                                      .lifetime = 0.42F,
                                      .rate = 0,
                                      .burst = 30,
                                      .look = {.shape = Shape::Streak, .detail = 0.06F, .order = 3},
                                      .gravity = {0, -6},
                                      .alignToVelocity = true,
                                      .endSize = 0.35F,
                                      .looping = false,
                                      .duration = 0.1F,
                                      .additive = true});
  // The streaks have no startColor; their colour comes from this ramp, whose last entry has alpha
  // 0, so they fade out instead of vanishing at the end of their life.
  streaks.colorAnimation = sparkRamp();
  // A single ring with no speed: it stays where the clear happened and only swells, so its growth
  // alone makes the shock.
  ParticleSystem shock = particles({.startSize = 0.7F,
                                    .startSpeed = 0,
                                    .lifetime = 0.36F,
                                    .rate = 0,
                                    .burst = 1,
                                    .look = {.shape = Shape::Ring, .detail = 0.045F, .order = 2},
                                    .endSize = 4.6F,
                                    .looping = false,
                                    .duration = 0.1F,
                                    .additive = true});
  shock.colorAnimation = sparkRamp();
  // Slower than the streaks and pulled harder. Over 0.46 s a pull of 9 takes 4.14 off the upward
  // speed, more than the 3.6 an ember starts with, so even one thrown straight up is falling by
  // the end. A streak loses only about 2.5 of its 8.5 and still flies outwards.
  ParticleSystem embers = particles({.startColor = kHotWhite,
                                     .startSize = 0.42F,
                                     .startSpeed = 3.6F,
                                     .lifetime = 0.46F,
                                     .rate = 0,
                                     .burst = 18,
                                     .look = {.shape = Shape::Streak, .detail = 0.12F, .order = 4},
                                     .gravity = {0, -9},
                                     .alignToVelocity = true,
                                     .endSize = 0.5F,
                                     .looping = false,
                                     .duration = 0.1F,
                                     .additive = true},
                                    fadeOut());
  // The shortest life of the four and the highest order, so it marks the instant of the clear and
  // is gone while the streaks are still flying.
  ParticleSystem flash = particles({.startColor = kWhite,
                                    .startSize = 1.9F,
                                    .startSpeed = 0,
                                    .lifetime = 0.16F,
                                    .rate = 0,
                                    .burst = 1,
                                    .look = {.shape = Shape::SoftDot, .order = 5},
                                    .endSize = 0.2F,
                                    .looping = false,
                                    .duration = 0.1F,
                                    .additive = true},
                                   fadeOut(0.9F));
  // The systems are moved into their parts, so any change to their settings has to come before
  // these lines. The parts have size 1 because the particle settings already carry sizes in world
  // units.
  t.children.push_back(part("cyber", std::nullopt, 1, std::move(streaks)));
  t.children.push_back(part("cyber2", std::nullopt, 1, std::move(shock)));
  t.children.push_back(part("embers", std::nullopt, 1, std::move(embers)));
  t.children.push_back(part("flash", std::nullopt, 1, std::move(flash)));
  // The template holds a function that makes the behaviour, not the behaviour itself. The slot is
  // copied because the parameter is gone once this function returns; the game is held by
  // reference, so it must outlive the template.
  t.behaviours.push_back(
      [slot, &game] { return std::make_unique<ClearEffect>(cyberparticle, slot, game); });
  return t;
}

// --- fever ----------------------------------------------------------------------------------

/// The fever ring: rainbow shock waves pulse out from the catch over the whole screen while warp
/// streaks pour from a white-hot core and two rainbow arcs spin round it. It goes by itself when
/// the run begins, so nothing of it lingers into the run.
Template feverRing(GameState& game) {
  Template t;
  t.def.name = names::kFeverRing;
  t.def.sprite =
      SpriteLook{.shape = Shape::RainbowRing, .detail = 0.1F, .order = 3, .extent = 1.6F};
  // std::ref passes the game on as a reference even where arguments are stored by value, so the
  // behaviour works on the one shared state and not on a copy. That state must outlive the
  // template.
  t.behaviours.push_back(make<clashfeaverball>(Theme::Cyber, std::ref(game)));

  // One ring for each 0.28 s cycle, as looping is not switched off here. A ring lives 1.1 s, so
  // about four are on their way out at once, which gives the steady pulse. A longer duration
  // spaces them further apart.
  ParticleSystem waves =
      particles({.startSize = 1.2F,
                 .startSpeed = 0,
                 .lifetime = 1.1F,
                 .rate = 0,
                 .burst = 1,
                 .look = {.shape = Shape::RainbowRing, .detail = 0.035F, .order = 1},
                 .endSize = 11,
                 .duration = 0.28F,
                 .additive = true},
                Gradient({}, {{0, 0.9F}, {1, 0}}));
  // At speed 9 for 0.55 s a streak gets about 5 units from the centre. With 140 born each second,
  // about 77 are alive at a time once the flow is steady; raising the rate or the lifetime raises
  // that number in step.
  ParticleSystem warp = particles({.startSize = 1.3F,
                                   .startSpeed = 9,
                                   .lifetime = 0.55F,
                                   .rate = 140,
                                   .look = {.shape = Shape::Streak, .detail = 0.05F, .order = 2},
                                   .alignToVelocity = true,
                                   .endSize = 1.6F,
                                   .additive = true});
  // The last two entries are the same violet, so over the final stretch only the alpha drops, from
  // 0.6 to 0, and the hue holds.
  warp.colorAnimation =
      std::array<Colour, 5>{kWhite, kCyan, kMagenta, rgb(0x7A3DFF, 0.6F), rgb(0x7A3DFF, 0)};
  // The burst lights the core at once, without waiting for the rate to deliver a first dot. After
  // that 12 a second living 0.3 s overlap three or four deep, so the core glows without gaps
  // although each dot fades.
  ParticleSystem glow = particles({.startColor = kWhite,
                                   .startSize = 2.4F,
                                   .startSpeed = 0,
                                   .lifetime = 0.3F,
                                   .rate = 12,
                                   .burst = 1,
                                   .look = {.shape = Shape::SoftDot, .order = 4},
                                   .endSize = 0.6F,
                                   .additive = true},
                                  fadeOut(0.6F));
  t.children.push_back(part("waves", std::nullopt, 1, std::move(waves)));
  t.children.push_back(part("warp", std::nullopt, 1, std::move(warp)));
  t.children.push_back(part("glow", std::nullopt, 1, std::move(glow)));
  // Two partial rings, one inside the other, turning opposite ways. Fills of 0.3 and 0.22 leave
  // them open, about 108 and 79 degrees of arc; a closed ring would hardly show that it turns.
  Template outer =
      part("arcs",
           SpriteLook{.shape = Shape::RainbowRing, .detail = 0.1F, .order = 5, .fill = 0.3F}, 2.6F);
  outer.behaviours.push_back(make<saiba>(saiba::Turn::Growing));
  Template inner = part(
      "arcs2", SpriteLook{.shape = Shape::RainbowRing, .detail = 0.14F, .order = 5, .fill = 0.22F},
      1.3F);
  inner.behaviours.push_back(make<saiba>(saiba::Turn::Falling));
  t.children.push_back(std::move(outer));
  t.children.push_back(std::move(inner));
  return t;
}

/// Shown for a second at the fever's end: a white flash, a storm of streaks over the whole
/// screen, cyan and magenta shock rings one after another, and a big reticle turning at the
/// centre.
Template feverEnd(const World& world) {
  // The world height sizes the flash, so that it spans the screen from top to bottom on any
  // camera. The other sizes here are fixed world units.
  const float reach = world.camera().worldHeight();
  Template t;
  t.def.name = "cyberfeaverendmoto";
  ParticleSystem flash = particles({.startColor = rgb(0xA8F4FF),
                                    .startSize = reach * 1.1F,
                                    .startSpeed = 0,
                                    .lifetime = 0.45F,
                                    .rate = 0,
                                    .burst = 1,
                                    .look = {.shape = Shape::SoftDot, .order = 1},
                                    .endSize = 0.3F,
                                    .looping = false,
                                    .duration = 0.1F,
                                    .additive = true},
                                   fadeOut(0.7F));
  // The burst throws 70 streaks at once and the rate adds about 30 more over the half second it
  // runs, so the storm opens hard and then thins out. At speed 14 for 0.6 s each one travels about
  // 8.4 units.
  ParticleSystem storm = particles({.startSize = 1.8F,
                                    .startSpeed = 14,
                                    .lifetime = 0.6F,
                                    .rate = 60,
                                    .burst = 70,
                                    .look = {.shape = Shape::Streak, .detail = 0.025F, .order = 3},
                                    .alignToVelocity = true,
                                    .endSize = 1.4F,
                                    .looping = false,
                                    .duration = 0.5F,
                                    .additive = true});
  // Ends on magenta at alpha 0 and not on another colour, so the streaks keep their hue while they
  // fade.
  storm.colorAnimation =
      std::array<Colour, 5>{kWhite, kCyan, kCyan, kMagenta, kMagenta.withAlpha(0)};
  // Looping is left on, unlike the flash and the storm, so a new ring starts every 0.3 s for as
  // long as the effect is shown.
  ParticleSystem cyanRings = particles({.startColor = kCyan,
                                        .startSize = 0.8F,
                                        .startSpeed = 0,
                                        .lifetime = 0.7F,
                                        .rate = 0,
                                        .burst = 1,
                                        .look = {.shape = Shape::Ring, .detail = 0.05F, .order = 2},
                                        .endSize = 13,
                                        .duration = 0.3F,
                                        .additive = true},
                                       fadeOut());
  // Copied while cyanRings is still whole: it is moved into its part further down, so this line
  // has to stay above that one. The copy keeps the sizes, the fade and the single burst, and the
  // lines below change only what sets it apart.
  ParticleSystem magentaRings = cyanRings;
  magentaRings.settings.startColor = kMagenta;
  // A cycle of 0.45 s against the cyan 0.3 s puts the two colours out of step: cyan starts at 0,
  // 0.3, 0.6 and 0.9 s, magenta at 0, 0.45 and 0.9 s, so they coincide only every 0.9 s.
  magentaRings.settings.duration = 0.45F;
  // The same growth in less time than the cyan rings take, so a magenta ring spreads faster and
  // can overtake a cyan one that started before it.
  magentaRings.settings.lifetime = 0.55F;
  magentaRings.settings.look.detail = 0.1F;
  t.children.push_back(part("flash", std::nullopt, 1, std::move(flash)));
  t.children.push_back(part("storm", std::nullopt, 1, std::move(storm)));
  t.children.push_back(part("rings", std::nullopt, 1, std::move(cyanRings)));
  t.children.push_back(part("rings2", std::nullopt, 1, std::move(magentaRings)));
  Template reticle = part(
      "reticle",
      SpriteLook{
          .shape = Shape::Frame, .colour = kWhite.withAlpha(0.85F), .detail = 0.04F, .order = 4},
      2.6F);
  reticle.behaviours.push_back(make<saiba>(saiba::Turn::Growing));
  // A ring three quarters closed, turning against the reticle. The open quarter is what makes its
  // turning visible.
  Template halo = part(
      "halo",
      SpriteLook{.shape = Shape::Ring, .colour = kCyan, .detail = 0.05F, .order = 4, .fill = 0.75F},
      3.4F);
  halo.behaviours.push_back(make<saiba>(saiba::Turn::Falling));
  t.children.push_back(std::move(reticle));
  t.children.push_back(std::move(halo));
  return t;
}

// --- the scene ------------------------------------------------------------------------------

TrioPieces buildCyber(World& world, GameState& game) {
  // Only the backdrop is spawned here. The halves, the ring and the fever's end are registered as
  // templates and handed back in `pieces` for the shared round to use.
  spawnCyberBackdrop(world);
  // Read once, so that normal and fever halves come out the same size. The lambdas below copy it,
  // since this local is gone when the function returns; the clears lambda holds the game by
  // reference instead.
  const float width = halfWidth(world);
  TrioPieces pieces;
  addTrioHalves(world, game,
                {.theme = Theme::Cyber,
                 .script = &cyberpar2syoutotu,
                 .clears = [&game](Slot slot) { return std::vector{clearEffect(slot, game)}; },
                 .half = [width](Slot) { return halfTemplate(width); },
                 .feverHalf = [width] { return feverHalfTemplate(width); }},
                pieces);
  // The pieces point at the world's own templates and do not own them, so they hold only as long
  // as the world keeps those templates in place, also while the next one is added.
  pieces.ring = &world.addTemplate(feverRing(game));
  pieces.feverEnd = &world.addTemplate(feverEnd(world));
  return pieces;
}

// Lives as long as the program, so the shared builder can refer to it at any time. The designated
// fields have to follow the order in which TrioArt declares them, and buildCyber must be declared
// above to be named here.
const TrioArt kCyberArt{.theme = Theme::Cyber,
                        .ground = kGround,
                        .score = kScore,
                        .offer = {rgb(0x02060A, 0.88F), kWhite, kMagenta, kCyan, kMagenta},
                        .clearSounds = {"sounds/cyber_clear.ogg", "sounds/cyber_clear2.ogg",
                                        "sounds/cyber_clear3.ogg", "sounds/cyber_clear4.ogg"},
                        .feverEndSound = "sounds/cyber_fever_end.ogg",
                        .build = buildCyber};

}  // namespace

// The scene's only way in from outside: the shared builder gets the row, and buildCyber is reached
// through its `build` entry, not called from here.
void buildCyberPlay(World& world, GameState& game) { buildTrioPlay(world, game, kCyberArt); }

}  // namespace crosstap
