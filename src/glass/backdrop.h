#pragma once

// The glass backgrounds' faint colour: the tint a run draws once and keeps through a continue,
// and the slow six-hue cycle of the earlier glass scene.

#include <array>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "shared/game_state.h"

namespace crosstap {

/// Run background colour (`glasshaikei2`): tints the background image with one of five faint
/// colours, drawn when a run's first play scene starts and kept when the scene starts again
/// after a continue.
class glasshaikei2 final : public Behaviour {
 public:
  static constexpr std::array<Colour, 5> kRows{{
      {1, 0, 0, 15.0F / 255},
      {1, 0, 1, 15.0F / 255},
      {0, 1, 1, 30.0F / 255},
      {0, 1, 0, 30.0F / 255},
      {1, 160.0F / 255, 0, 30.0F / 255},
  }};

  /// `backimage`: the object whose interface image is the background.
  glasshaikei2(GameState& game, ObjectId backimage) : game_(&game), backimage_(backimage) {}

  void start() override;

 private:
  GameState* game_;
  ObjectId backimage_;
};

/// Colour cycle (`glasshaikei1`): runs a background image's faint colour round six hues, red,
/// magenta, blue, cyan, green, yellow, about 200 frames from one to the next. Every cycle of a
/// scene steps the one shared hue, each by its own leg.
class glasshaikei1 final : public Behaviour {
 public:
  static constexpr float kStep = 0.005F;  // a channel's change a frame
  static constexpr float kAlpha = 20.0F / 255;

  /// `backimage`: the object whose interface image takes the hue.
  glasshaikei1(GameState& game, ObjectId backimage) : game_(&game), backimage_(backimage) {}

  void start() override;
  void update() override;

  /// The leg of the cycle now running, 1 to 6.
  [[nodiscard]] int leg() const { return maincolor_; }

 private:
  void paint();

  GameState* game_;
  ObjectId backimage_;
  int maincolor_ = 1;
};

}  // namespace crosstap
