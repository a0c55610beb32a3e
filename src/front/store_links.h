#pragma once

// What a title links to: the review prompt, the star button to the store page and the digital
// title's gift box.

#include <string>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/template.h"
#include "shared/game_state.h"

namespace crosstap {

/// The review prompt (`canvashyouka`): asks for a rating in the device's language, with a
/// button to the store's rating page and one that declines.
class canvashyouka final : public Behaviour {
 public:
  canvashyouka(GameState& game, ObjectId message, ObjectId reviewText, ObjectId notreviewText)
      : game_(&game), myText_(message), reviewText_(reviewText), notreviewText_(notreviewText) {}
  void start() override;
  void tostore();
  void notreview();

 private:
  GameState* game_;
  ObjectId myText_;
  ObjectId reviewText_;
  ObjectId notreviewText_;
};

/// The star button (`star`): the game's page in the store, remembered in "starclick".
class star final : public Behaviour {
 public:
  explicit star(GameState& game) : game_(&game) {}
  void hoshi();

 private:
  GameState* game_;
};

/// The gift box (`present`): a tap shakes it, 0.6 s later it opens with coins and a sound and
/// adds 300 points.
class present final : public Behaviour {
 public:
  static constexpr int kGift = 300;

  present(Template* coinpar1) : coinpar1_(coinpar1) {}
  void update() override;

  [[nodiscard]] bool opened() const { return touchend_ && !touch_; }

 private:
  void presentdestroy();

  Template* coinpar1_;
  ObjectId coinpar2_;
  bool touch_ = false;     // shaking
  bool touchend_ = false;  // tapped once already
};

}  // namespace crosstap
