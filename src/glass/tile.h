#pragma once

// The lit tiles of the glass play scene: 300 faint squares laid over the screen, which take the
// colour of each half that passes through them and fade once it has gone.

#include "engine/behaviour.h"
#include "engine/template.h"
#include "shared/game_state.h"

namespace crosstap {

/// The lit tile's template "haikei1": a faint square frame at depth 1 with a fixed 3D trigger
/// deep enough to meet the halves at depth 2. Its spawner scales every copy by R (half the
/// screen's width), which makes a tile about half a world unit across on the 540 × 960 screen.
[[nodiscard]] Template tileTemplate(GameState& game);

/// Tile spawner (`glasshaikeicreate`): lays the 300 lit tiles at random points over the visible
/// area, one a frame from the scene's first frame, and then rests.
class glasshaikeicreate final : public Behaviour {
 public:
  static constexpr int kTiles = 300;
  static constexpr float kDepth = 1;

  /// `haikei1`: the tile template, which the spawner scales before each copy.
  explicit glasshaikeicreate(Template& haikei1) : haikei1_(&haikei1) {}

  void start() override;
  void update() override;

  /// Tiles made so far.
  [[nodiscard]] int made() const { return no_; }

 private:
  Template* haikei1_;
  float scalesize_ = 0;
  int no_ = 0;
};

/// Lit tile (`glasshaikei`): faint cyan until a half of a slot passes through it; then it shows
/// that slot's colour and, once the half has left, fades out over 20 frames. A faded tile stays
/// transparent until the next half lights it: the faint start colour never comes back.
class glasshaikei final : public Behaviour {
 public:
  static constexpr Colour kFaint{182.0F / 255, 1, 1, 10.0F / 255};
  static constexpr float kFade = 0.05F;  // opacity a frame

  explicit glasshaikei(GameState& game) : game_(&game) {}

  void start() override;
  void update() override;
  void onTriggerEnter3D(Object& other) override;
  void onTriggerExit3D(Object& other) override;

  [[nodiscard]] bool fading() const { return change_; }

 private:
  void show(float alpha);

  GameState* game_;
  Colour colour_{0, 0, 0, 1};  // the slot colour of the last half to enter
  float alpha_ = 1;
  bool change_ = false;  // fading after a half left
};

}  // namespace crosstap
