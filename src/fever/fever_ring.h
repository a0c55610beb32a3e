#pragma once

// The fever ring: its spawner at the catch point, the ring that carries the fever intro, its
// growth, and pop's fever-end shatter.

#include <string>

#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/template.h"
#include "shared/game_state.h"

namespace crosstap {

/// A fever ring's base scale: two fifths of half the screen's width.
[[nodiscard]] float feverRingScale(const World& world);

/// A fever ring growing through the fever intro, a frame at a time: it widens by 0.4 a frame to
/// about sixteen times its base scale, turns 5 degrees a frame and fades while above its
/// faintest. Pop's and neon's rings grow themselves; glass's round controller grows its ring.
struct RingGrowth {
  static constexpr float kGrowth = 0.4F;  // scale a frame
  static constexpr float kTurn = 5;       // degrees a frame
  static constexpr float kWidest = 15;    // it grows until this many base scales wider

  float fadeStep = 0.01F;  // opacity a frame
  float faintest = 10.0F / 255.0F;
  float alpha = 1;
  bool deepens = false;  // its depth grows with its height (glass); otherwise it keeps its base
  float ballx = 0;       // growth along x
  float bally = 0;       // growth along y (and z where it deepens)
  bool kotei = false;    // it has grown full

  /// One frame on the ring's transform; true in the one frame in which it has grown full.
  bool step(Transform& ring, float scalesize);
};

/// The fever-ring spawner (`feaverclash`, `feaverclashcyber`, `feaverclashdigital`,
/// `feaverclashneon`, on "feaverclash"): copies the ring at the catch point; pop's comes with the
/// catch sound and turned over.
class feaverclash final : public Behaviour {
 public:
  feaverclash(Theme theme, GameState& game, Template* feaverball, std::string sound)
      : theme_(theme), game_(&game), feaverball_(feaverball), sound_(std::move(sound)) {}

  void start() override;
  void balleight();

 private:
  Theme theme_;
  GameState* game_;
  Template* feaverball_;
  std::string sound_;
  AudioSource audioSource_;
  ClipId audioClip1_ = -1;
  float scalesize_ = 0;
};

/// The fever ring (`clashfeaverball`, `clashfeaverballcyber`, `clashfeaverballdigital`,
/// `clashfeaverballneon`): it carries the fever intro and starts the fever run once it has grown.
/// Pop's and neon's grow, turn and fade (pop's own colour, neon's core "circle"); digital's turns
/// while the particles of its child "en" grow; cyber's only counts, and goes when the run starts.
/// Pop's stays until the fever-end shatter, digital's and neon's until the round's fever end.
class clashfeaverball final : public Behaviour {
 public:
  static constexpr float kGrowth = RingGrowth::kGrowth;  // also digital's particle size and
                                                         // cyber's count a frame
  static constexpr float kGrown = 50;  // cyber's count and digital's particle size at the end

  clashfeaverball(Theme theme, GameState& game);
  void start() override;
  void update() override;

 private:
  void growAndFade();
  void growParticles();
  void count();
  void startRun();

  Theme theme_;
  GameState* game_;
  RingGrowth growth_;  // pop starts opaque, neon faint; growth_.kotei: the run has been started
  float scalesize_ = 0;
  float startSize_ = 0;  // cyber's frame count
};

/// The pop fever-end shatter (`endpopfeaver`): breaks the ring apart with a sound.
class endpopfeaver final : public Behaviour {
 public:
  explicit endpopfeaver(std::string sound) : sound_(std::move(sound)) {}
  void start() override;
  void endfeaver();

 private:
  std::string sound_;
  AudioSource audioSource_;
  ClipId audioClip1_ = -1;
};

}  // namespace crosstap
