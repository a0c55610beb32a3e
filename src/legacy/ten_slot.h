#pragma once

// The earlier ten-slot cyber round: its speed rows and its controller on a clock in seconds.

#include <array>
#include <cstddef>

#include <glm/vec2.hpp>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/template.h"
#include "shared/game_state.h"

namespace crosstap {

/// One step of a ten-slot speed row: above this score the slot's next pairs move at `speed`.
struct SpeedStep {
  int above = 0;
  float speed = 0;
};

/// A slot's speeds, world units a second: `base`, then each step in turn that the score exceeds.
struct SpeedRow {
  float base = 0;
  std::array<SpeedStep, 8> steps{};
  std::size_t count = 0;  // steps in use
};

/// The earlier cyber round's speeds by slot. The rows follow no one rule, and players of that
/// round meet them as they are: slot 7 slows to 4.56 from a score of 48 to 57.
inline constexpr PerSlot<SpeedRow> kTenSlotSpeeds{{{
    {3.0F,
     {{{1, 3.55F},
       {11, 4.1F},
       {21, 4.65F},
       {41, 5.2F},
       {51, 5.75F},
       {61, 6.3F},
       {71, 6.85F},
       {81, 7.4F}}},
     8},
    {3.1F,
     {{{2, 3.65F}, {12, 4.2F}, {32, 4.75F}, {42, 5.3F}, {52, 6.4F}, {62, 6.95F}, {72, 7.5F}}},
     7},
    {3.15F, {{{3, 3.7F}, {13, 4.25F}, {23, 4.8F}, {33, 5.35F}, {43, 5.9F}, {53, 6.45F}}}, 6},
    {3.2F, {{{4, 3.75F}, {14, 4.3F}, {24, 4.85F}, {34, 5.4F}, {44, 5.95F}, {54, 6.5F}}}, 6},
    {3.25F, {{{5, 3.8F}, {15, 4.35F}, {25, 4.9F}, {35, 5.45F}, {45, 6.0F}, {55, 6.55F}}}, 6},
    {3.3F, {{{6, 3.85F}, {16, 4.4F}, {26, 4.95F}, {36, 5.5F}, {46, 6.05F}}}, 5},
    {3.35F, {{{7, 3.9F}, {17, 4.45F}, {27, 5.0F}, {37, 5.55F}, {47, 4.56F}, {57, 6.1F}}}, 6},
    {3.4F, {{{8, 3.95F}, {18, 4.5F}, {28, 5.05F}, {38, 5.6F}, {48, 6.15F}}}, 5},
    {3.45F, {{{9, 4.0F}, {19, 4.55F}, {29, 5.1F}, {39, 5.65F}, {49, 6.2F}}}, 5},
    {3.5F, {{{10, 4.05F}, {20, 4.6F}, {30, 5.15F}, {40, 5.7F}, {50, 6.25F}}}, 5},
}}};

/// `speed` raised by every step of the slot's row that `count` exceeds; the last such decides.
[[nodiscard]] float tenSlotSpeed(Slot slot, int count, float speed);

/// The earlier cyber controller (`cybercreate`), ten slots on a round clock in seconds: slot 1's
/// pair at the start, then 99 more from a fixed list of times, slot after slot; every pair moves
/// against the one before it; the first pair that goes too far ends the round in "GAMEOVER".
/// Pairs score only through the scene's ball script.
class cybercreate final : public Behaviour {
 public:
  static constexpr int kEntries = 99;         // pairs after the first
  static constexpr float kFirstSpeed = 3.0F;  // slot 1's first pair of a round
  static constexpr float kPairDepth = 1;      // z of the halves
  using Halves = std::array<Template*, 2>;    // horizontal, vertical
  using Handles = std::array<ObjectId, 2>;

  cybercreate(GameState& game, PerSlot<Halves> circle) : game_(&game), circle_(circle) {}

  void start() override;
  void update() override;

  /// Generation time of entry k (1 to 99), s: gaps from 0.99 s shrinking by 0.01 s, then 0.7 s.
  [[nodiscard]] static float generationTime(int k);

  static void addclearpoint(TenSlotState& state, int n) { state.count += n; }

  /// Places a pair in slot 1 now, outside the schedule. Called again before slot 2 has had its
  /// next pair, slot 1 keeps its meeting point.
  void tamaseisei() { tamaseisei(Slot{1}); }

  /// The live halves of a slot's latest pair.
  [[nodiscard]] const Handles& en(Slot slot) const { return pairs_[slot].en; }
  [[nodiscard]] float speed(Slot slot) const { return pairs_[slot].speed; }
  [[nodiscard]] float scalesize() const { return scalesize_; }
  [[nodiscard]] glm::vec2 meetingPoint(Slot slot) const {
    return {pairs_[slot].width, pairs_[slot].height};
  }

 private:
  struct Pair {
    Handles en;
    float width = 0;  // meeting point
    float height = 0;
    float widthpos = 0;   // start x of the horizontal half
    float heightpos = 0;  // start y of the vertical half
    float xplus = 0;      // velocities, world units a second
    float yplus = 0;
    float speed = 0;
    float kyori = 0;      // the horizontal half's distance from its start, before the last move
    bool zahyou = false;  // the meeting point is drawn, and the next slot has had no pair since
  };

  void tamaseisei(Slot slot);
  /// Measures the slot's distance, then moves its halves by one frame.
  void advance(Slot slot, Object& horizontal, Object& vertical, float dt);
  [[nodiscard]] bool goneTooFar(Slot slot) const;
  void miss(Slot slot);
  [[nodiscard]] TenSlotState& state() const { return game_->legacy.cyber; }

  GameState* game_;
  PerSlot<Halves> circle_;
  PerSlot<Pair> pairs_;
  ObjectId scoreText_;
  float scalesize_ = 0;   // 0.4 R: the halves' scale and the meeting points' spacing
  float heightsize_ = 0;  // from a start point to the meeting point
  float widthsize_ = 0;   // 2 R
  float mTime_ = 0;       // round clock, s
  std::array<bool, kEntries> created_{};
  bool tamafirst_ = false;  // slot 1's first pair of the round is placed
};

}  // namespace crosstap
