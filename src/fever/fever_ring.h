#pragma once

#include <string>

#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/template.h"
#include "shared/game_state.h"

namespace crosstap {

/// The fever-ring spawner (`feaverclash`, on "feaverclash"): copies the ring at the catch point
/// with the catch sound.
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

/// The pop fever ring (`clashfeaverball`): grows, turns and fades through the fever intro, then
/// starts the fever run; it stays, faint and turning, until the fever-end shatter.
class clashfeaverball final : public Behaviour {
 public:
  static constexpr float kGrowth = 0.4F;              // scale a frame
  static constexpr float kFadeStep = 0.01F;           // opacity a frame
  static constexpr float kFaintest = 10.0F / 255.0F;  // it fades no further
  static constexpr float kTurn = 5;                   // degrees a frame

  clashfeaverball(Theme theme, GameState& game) : theme_(theme), game_(&game) {}
  void start() override;
  void update() override;

 private:
  Theme theme_;
  GameState* game_;
  float alpha_ = 1;
  float ballx_ = 0;
  float bally_ = 0;
  float scalesize_ = 0;
  bool kotei_ = false;  // the fever run has been switched on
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
