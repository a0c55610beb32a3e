#pragma once

// A bare play board for the cyber, digital and neon ball scripts: one slot's pair of halves with
// their parts, the clear effects, the sound player, the score text and the background.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "services/sound_effects.h"
#include "shared/names.h"
#include "support/bare_world.h"
#include "trioballs/background.h"
#include "trioballs/ball_script.h"
#include "trioballs/clear_effect.h"

namespace crosstap::testing {

inline const std::string kClearSound = assetSound("neon_clear.ogg");

/// A colour animation whose every entry is told apart, so that a test sees which were written.
inline constexpr ColourAnimation kTemplateAnimation{{{0.1F, 0.1F, 0.1F, 0.1F},
                                                     {0.2F, 0.2F, 0.2F, 0.2F},
                                                     {0.3F, 0.3F, 0.3F, 0.3F},
                                                     {0.4F, 0.4F, 0.4F, 0.4F},
                                                     {0.5F, 0.5F, 0.5F, 0.5F}}};

/// A part that may be painted every way: a sprite and particles with a colour animation.
inline Template part(const char* name, bool active = true) {
  Template t;
  t.def.name = name;
  t.def.active = active;
  t.def.sprite = SpriteLook{};
  t.def.particles = ParticleSystem{};
  t.def.particles->colorAnimation = kTemplateAnimation;
  return t;
}

/// A clear-effect template: its own particles and the parts its rules name.
inline Template effectTemplate(const char* name, const ClearEffectRules& rules, Slot slot,
                               GameState& game) {
  Template t = part(name);
  for (const char* p : rules.parts) {
    if (p != nullptr) t.children.push_back(part(p));
  }
  t.behaviours.push_back(
      [&rules, slot, &game] { return std::make_unique<ClearEffect>(rules, slot, game); });
  return t;
}

/// How a theme's scene dresses its halves and what its clear copies.
struct ThemeSetup {
  const char* name;
  const BallScriptRules* rules;
  std::vector<const char*> parts;  // shown at first
  const char* hiddenPart;          // hidden at first, or nullptr
  std::vector<std::pair<const char*, const ClearEffectRules*>> effects;
};

inline const ThemeSetup kNeon{"Neon",
                              &neonsyoutotu,
                              {"paren", "circle", "Stars"},
                              nullptr,
                              {{"neonpa", &neonparticle}, {"neoncir", &neonhirogaru}}};
inline const ThemeSetup kCyber{
    "Cyber", &cyberpar2syoutotu, {"ring1", "plasma", "ring2"}, nullptr, {{"cypa", &cyberparticle}}};
inline const ThemeSetup kDigital{"Digital",
                                 &digital3syoutotu,
                                 {"en", "mawari", "michi"},
                                 "en2",
                                 {{"neonpa", &number}, {"digitalcir", &digitalhirogaru}}};

struct Board {
  static constexpr Colour kSlotColour{0.8F, 0.4F, 0.2F, 1};

  explicit Board(const ThemeSetup& setup, Slot slot = Slot{3}, bool bothScripted = true)
      : setup(setup), slot(slot) {
    World& w = world();
    const Theme theme = setup.rules->theme;
    w.spawn({.name = "count", .tag = names::kScoreTag, .space = Space::Canvas, .text = Text{}});
    Object& player = w.spawn({.name = "sound"});
    w.add<soundeffect>(player, std::vector<std::string>{kClearSound});
    Object& back = w.spawn({.name = "neonback", .particles = ParticleSystem{}});
    back.particles->colorAnimation = kTemplateAnimation;
    neonback = back.id();
    Object& changer = w.spawn({.name = haikeichange::kObjectName});
    w.add<haikeichange>(changer, theme, game, neonback);
    std::vector<Template*> effects;
    for (const auto& [name, rules] : setup.effects) {
      effects.push_back(&w.addTemplate(effectTemplate(name, *rules, slot, game)));
    }
    for (int half = 1; half <= 2; ++half) {
      Template t;
      t.def.name = names::halfTemplate(slot, half);
      t.def.tag = names::slotTag(slot);
      t.def.collider = Collider2D{};
      for (const char* p : setup.parts) t.children.push_back(part(p));
      if (setup.hiddenPart != nullptr) t.children.push_back(part(setup.hiddenPart, false));
      if (half == 1 || bothScripted) {
        t.behaviours.push_back([&, effects, slot] {
          return std::make_unique<syoutotu>(*setup.rules, slot, game, effects);
        });
      }
      halves[half - 1] = &w.addTemplate(std::move(t));
    }
    bare.run();
    bare.audio.takeStarted();
  }

  World& world() { return bare.world; }
  RoundState& round() { return game.round(setup.rules->theme); }
  BallSlot& memory() { return game.ballSlot(setup.rules->theme, slot); }

  /// The round's draw of the slot colour, then a new pair apart, or meeting where `overlap`.
  void spawnPair(bool overlap, Colour colour = kSlotColour) {
    round().slotColour[slot] = colour;
    round().tamadraw[slot] = true;
    world().instantiate(*halves[0], {-1.5F, 0, 1});
    world().instantiate(*halves[1], {secondHalfX(overlap), 0, 1});
    bare.run();
  }
  /// Moves the second half onto the first, or apart again, and runs a frame.
  void moveSecondHalf(bool overlap) {
    half(2)->transform.position.x = secondHalfX(overlap);
    bare.run();
  }
  static float secondHalfX(bool overlap) { return overlap ? -1.2F : 1.5F; }
  Object* half(int n) { return world().findByName(names::halfClone(slot, n)); }
  Object& partOf(int n, const char* name) { return *world().findChild(*half(n), name); }
  void press(glm::vec2 at) { bare.run(1, Press{world().camera().worldToScreen(at)}); }
  void pressHalf(int n) {
    const glm::vec3 at = half(n)->transform.position;
    press({at.x, at.y});
  }
  int copies(const std::string& name) {
    int n = 0;
    world().forEach([&](const Object& o) { n += o.name == name + "(Clone)" ? 1 : 0; });
    return n;
  }

  const ThemeSetup& setup;
  Slot slot;
  BareWorld bare;
  GameState game;
  ObjectId neonback;
  std::array<Template*, 2> halves{};
};

}  // namespace crosstap::testing
