#pragma once

// The earlier digital effects: fading fragments, black particles, the diamond burst, a spin and
// the leftovers of testing.

#include <array>
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/template.h"
#include "front/decorations.h"
#include "shared/game_state.h"
#include "trioballs/spinner.h"

namespace crosstap {

/// Fading fragment (`digitaleffect`): a diamond of random size in the colour of the earlier
/// digital slot 1 that starts faint (100/256) and fades by 0.01 a frame, going in its 40th.
class digitaleffect final : public Behaviour {
 public:
  static constexpr float kStartAlpha = 100.0F / 256;
  static constexpr float kFadePerFrame = 0.01F;

  explicit digitaleffect(GameState& game) : game_(&game) {}
  void start() override;
  void update() override;

 private:
  GameState* game_;
  Colour colour_{0, 0, 0, 1};
  float alpha_ = kStartAlpha;
  bool breakobj_ = false;  // it has asked for its own removal
};

/// Black particles (`digitalparticle`): turns its own particles opaque black when it starts.
class digitalparticle final : public Behaviour {
 public:
  void start() override;
};

/// Diamond burst (`digitalclash`): for 600 ms after `balleight` it drops one copy of its
/// template a frame on one of 25 points of two diamonds about its centre (the centre, eight
/// points at R/4 and sixteen at R/2, each as likely). The copies are left to remove themselves.
class digitalclash final : public Behaviour {
 public:
  static constexpr int kWindowMs = 599;  // the last clock difference that still drops a copy
  static constexpr int kPoints = 25;

  digitalclash(Template* clashno1, glm::vec2 centre)
      : clashno1_(clashno1), pos_{centre.x, centre.y, 0} {}

  void start() override;
  void update() override;
  void balleight();
  /// Moves the burst's centre, as the scene places it.
  void setCentre(glm::vec2 centre) { pos_ = {centre.x, centre.y, pos_.z}; }

  /// Point n (1 to 25) as an offset from the centre, for a diamond step `s`.
  [[nodiscard]] static glm::vec2 offset(int n, float s);

 private:
  [[nodiscard]] int clock() const;

  Template* clashno1_;
  glm::vec3 pos_;
  float scright_ = 0;
  int starttime_ = 0;
  bool updateok_ = false;  // `balleight` has run
};

/// `digotalkeika`: does nothing.
class digotalkeika final : public Behaviour {};

/// Test sprite (`circletate`): rises by 0.02 a frame, yellow at alpha 0, red at alpha 0 while a
/// contact lasts: it is never seen, only its rim.
class circletate final : public Behaviour {
 public:
  static constexpr float kRise = 0.02F;  // world units a frame
  void update() override;
  void onTriggerStay(Object& other) override;
};

/// `rotatedigi`: turns its object about its own x, y and z axes by 1 to 6 degrees a frame each,
/// drawn when it starts.
class rotatedigi final : public Behaviour {
 public:
  void start() override;
  void update() override;

 private:
  glm::vec3 rates_{0, 0, 0};
};

/// `degital_rotate2` and `degitaru_rotate`: turn an interface element by half a degree a frame,
/// back and forward.
inline constexpr SpinnerRules kDegitalRotate2{SpinnerRules::Axis::Z, -0.5F};
inline constexpr SpinnerRules kDegitaruRotate{SpinnerRules::Axis::Z, 0.5F};

/// `deditalball` turns its object at 300 degrees a second, as `saiba` does.
using deditalball = saiba;

}  // namespace crosstap
