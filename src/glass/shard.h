#pragma once

// Glass's shard bursts and the shards they throw.

#include <array>

#include <glm/vec2.hpp>

#include "engine/behaviour.h"
#include "engine/template.h"
#include "shared/game_state.h"

namespace crosstap {

/// The eight shard templates of a burst, copied in this order.
using ShardTemplates = std::array<Template*, 8>;

/// Shard burst (`glassclash` of slots 1 to 3): `balleight` throws five to eight shards from the
/// slot's last press point, in the slot colour. The shards come from the first of its templates
/// in order, so the first five are in every burst.
class glassclash final : public Behaviour {
 public:
  static constexpr int kFewest = 5;
  static constexpr int kMost = 8;
  static constexpr float kDepth = 1;

  glassclash(Slot slot, GameState& game, ShardTemplates clashno)
      : slot_(slot), game_(&game), clashno_(clashno) {}

  void balleight();

 private:
  Slot slot_;
  GameState* game_;
  ShardTemplates clashno_;
};

/// Shard (`glasshahen` of bursts 1 to 3): drifts off, spins at 300 degrees a second and fades,
/// and goes once it is transparent. A shard of burst 1 stays cyan whatever its burst's colour,
/// and its drift speeds up every frame; the others keep their burst's colour and a steady drift.
class glasshahen final : public Behaviour {
 public:
  static constexpr Colour kCyan{0, 1, 1, 1};
  static constexpr float kFade = 0.01F;        // opacity a frame
  static constexpr float kMostDrift = 0.03F;   // world units a frame along x and y
  static constexpr float kSpin = 300;          // degrees a second
  static constexpr float kLeastGrowth = 0.3F;  // added to the template's scale along x and y
  static constexpr float kMostGrowth = 1;

  explicit glasshahen(Slot burst) : firstBurst_(burst.number == 1) {}

  /// The colour of the burst that threw it; a shard made otherwise has the colour (0, 0, 0).
  void takeColour(Colour colour) { burstColour_ = colour; }

  void start() override;
  void update() override;

 private:
  bool firstBurst_;  // burst 1's shards: cyan, and the drift grows
  Colour burstColour_{0, 0, 0, 1};
  Colour colour_{0, 0, 0, 1};
  float alpha_ = 1;
  float rotateAngle_ = 0;
  glm::vec2 idou_{0, 0};  // `idoux`, `idouy`: the drift, or its growth a frame
  glm::vec2 move_{0, 0};  // `xmove`, `ymove`: burst 1's drift so far
};

}  // namespace crosstap
