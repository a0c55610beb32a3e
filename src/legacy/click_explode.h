#pragma once

// The older glass round controller, which judges presses by a pointer ray and shatters what it
// hits.

#include <array>
#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/fracture.h"
#include "engine/handle.h"
#include "engine/template.h"
#include "fever/fever_ring.h"
#include "glass/fever_moments.h"
#include "glass/glass_round.h"
#include "round/round_theme.h"
#include "shared/game_state.h"

namespace crosstap {

class soundeffect;

/// What a scene gives the older glass click controller.
struct ClickExplodeDef {
  Template* clashfeaverball = nullptr;  // the fever ring, named "clashfeaverball"
  Template* warerusource = nullptr;     // the pane that shatters at the fever end
  std::array<std::string, 3> clips;     // the clear sounds; the third also ends the fever
  /// A press has shattered the pair of `slot` at `point`: what the scene sets off with it.
  std::function<void(Slot slot, glm::vec3 point)> shattered;
};

/// The older glass click controller (`GlassClickExplode`, on "Demo"): the glass round controller
/// before halves judged their own presses. A press that lands on any half shatters its pair for
/// a point, overlapping or not; a press on a fever half catches the fever, sweeps the board with
/// shatters and grows the ring into the fever run. It shatters the fever run's pairs, ends the
/// fever by breaking a pane of the run's background colour, and ends the round with a sweep and
/// a plain return to the glass title.
///
/// Shattered halves are switched off at once, so they are not pressed, found or scored again,
/// and go two seconds later, when their pieces have flown.
class GlassClickExplode final : public Behaviour {
 public:
  static constexpr double kHalvesLinger = 2;  // s from a shatter to the halves' removal
  static constexpr double kTitleDelay = 0.5;  // s from the game over to the title
  /// The fever-end pane breaks into many slow pieces; afterwards pairs break into few fast ones.
  static constexpr FractureSettings kFeverEndBreak{.fragments = 100, .radius = 3, .force = 3};
  static constexpr FractureSettings kAfterFeverEnd{.fragments = 20, .radius = 3, .force = 20};

  GlassClickExplode(GameState& game, ClickExplodeDef def) : game_(&game), def_(std::move(def)) {}

  void awake() override;
  void start() override;
  /// Judges this frame's press while no fever runs, then grows the ring through the fever intro.
  void update() override;

  /// The catch: the fever intro begins, the ring appears at the fever half and every other pair
  /// is shattered for no points.
  void feaverclick();
  /// The fever ring, where the pressed fever half was, at its depth.
  void feaverclash();
  /// A fever-run pair of `slot` shatters, for no points here; the run's last pair also tells
  /// the round that the run is over.
  void glassclash(Slot slot, Wave wave);
  /// The fever end: the ring goes and a pane of the run's background colour breaks into many
  /// pieces; the shatter service then keeps the settings it has for pairs.
  void endfeaver();
  /// The game over: every pair left is shattered, and half a second later the title.
  void gameover();
  /// Back to the glass title, with the board and the score cleared.
  void toglasshyousi();

 private:
  void judgePress();
  void growRing();
  /// Shatters both halves (either may be missing), plays a clear sound and removes them later.
  void shatterPair(Object* first, Object* second);
  [[nodiscard]] RoundState& round() const { return game_->round(Theme::Glass); }

  GameState* game_;
  ClickExplodeDef def_;
  soundeffect* clearSound_ = nullptr;
  AudioSource audioSource_;
  ClipId audioClip3_ = -1;
  ObjectId feaverbigball_;             // the current fever ring
  glm::vec3 feaverposition_{0, 0, 0};  // where the next ring appears
  RingGrowth growth_ = glassfever::kRingGrowth;
  float scalesize_ = 0;  // the ring's base scale
};

/// The glass round under the older click controller.
using ClickExplodeRoundTheme = GlassHandOff<GlassClickExplode>;

}  // namespace crosstap
