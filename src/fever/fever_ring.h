#pragma once

#include <string>

#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/template.h"
#include "shared/game_state.h"

namespace crosstap {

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
  static constexpr float kGrowth = 0.4F;     // scale (pop, neon), particle size (digital) or count
                                             // (cyber) a frame
  static constexpr float kFadeStep = 0.01F;  // opacity a frame
  static constexpr float kTurn = 5;          // degrees a frame
  static constexpr float kGrown = 50;        // cyber's count and digital's particle size at the end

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
  float alpha_;     // pop starts opaque, neon faint
  float faintest_;  // it fades while above this
  float ballx_ = 0;
  float bally_ = 0;
  float scalesize_ = 0;
  float startSize_ = 0;  // cyber's frame count
  bool kotei_ = false;   // the fever run has been switched on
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
