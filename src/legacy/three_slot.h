#pragma once

// The two three-slot prototype controllers and how they differ.

#include <array>
#include <optional>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/template.h"
#include "shared/game_state.h"

namespace crosstap {

/// How the two three-slot prototype controllers differ.
struct ThreeSlotRules {
  ThreeSlotState LegacyState::*state = nullptr;  // where the round keeps its score
  /// A spawn frees slots 2 and 3 to move. Without it they hold their first pairs outside the
  /// screen for the whole round, as the first of these prototypes always did.
  bool freesLaterSlots = false;
};

/// `circlecreate`: only slot 1 ever moves.
inline constexpr ThreeSlotRules circlecreate{.state = &LegacyState::circle};
/// `degitalcreate`: slot 2 joins above a score of 1, slot 3 from 16; its ball script scores.
inline constexpr ThreeSlotRules degitalcreate{.state = &LegacyState::degital,
                                              .freesLaterSlots = true};

/// A three-slot prototype controller: one pair in each slot from the start, a new one only when
/// a clear asks for it; slot 1 moves in world units a second, slots 2 and 3 a step each frame at
/// speeds that grow with the screen's width in pixels. A slot 1 or 2 pair that goes too far ends
/// the round in "GAMEOVER"; a slot 3 pair is only taken away.
class ThreeSlotController final : public Behaviour {
 public:
  static constexpr int kSlots = 3;
  static constexpr float kSlowSpeed = 3.0F;  // slot 1 up to a score of 8, world units a second
  static constexpr float kUntouchedSpeed = 0.05F;  // slot 3 until its tier comes, a frame
  static constexpr float kFramesPerSecond = 60;
  static constexpr float kPairDepth = 1;
  static constexpr int kSecondSlotScore = 2;  // slot 2 moves from this score
  static constexpr int kThirdSlotScore = 16;  // slot 3 moves from this score
  using Halves = std::array<Template*, 2>;    // horizontal, vertical
  using Handles = std::array<ObjectId, 2>;

  ThreeSlotController(const ThreeSlotRules& rules, GameState& game,
                      std::array<Halves, kSlots> circle)
      : rules_(&rules), game_(&game), circle_(circle) {}

  void start() override;
  void update() override;

  /// Places a new pair in the slot (1 to 3), at the speed for the score now.
  void tamaseisei(Slot slot);
  /// Places a new pair in each slot, 1 to 3 in turn, as the round's start does.
  void tamaseisei();
  void addclearpoint(int n) { state().count += n; }
  [[nodiscard]] ThreeSlotState& state() const { return game_->legacy.*(rules_->state); }

  /// The speed tier by score, world units a frame, on a screen `pixels` wide; none below 16
  /// for slot 3, which then keeps the speed it has.
  [[nodiscard]] static std::optional<float> tierSpeed(Slot slot, int count, int pixels);

  [[nodiscard]] const Handles& en(Slot slot) const { return pair(slot).en; }
  [[nodiscard]] float speed(Slot slot) const { return pair(slot).speed; }
  [[nodiscard]] bool held(Slot slot) const { return pair(slot).createokay; }

 private:
  struct Pair {
    Handles en;
    float widthpos = 0;   // start x of the horizontal half
    float heightpos = 0;  // start y of the vertical half
    float xplus = 0;      // velocities: slot 1 a second, slots 2 and 3 a frame
    float yplus = 0;
    float speed = kUntouchedSpeed;
    float kyori = 0;         // the horizontal half's distance from its start, before the last move
    float width1tama = 0;    // slots 2 and 3: what the miss distance is reckoned from
    bool createokay = true;  // held: the pair does not move
  };

  [[nodiscard]] Pair& pair(Slot slot) { return pairs_[static_cast<std::size_t>(slot.index())]; }
  [[nodiscard]] const Pair& pair(Slot slot) const {
    return pairs_[static_cast<std::size_t>(slot.index())];
  }
  [[nodiscard]] bool& destroyed(Slot slot) const {
    return state().destroy[static_cast<std::size_t>(slot.index())];
  }
  /// One frame of a slot that is free to move: the miss test on the distance of the frame
  /// before, then the new distance and the move.
  void run(Slot slot, float reach, float step);

  const ThreeSlotRules* rules_;
  GameState* game_;
  std::array<Halves, kSlots> circle_;
  std::array<Pair, kSlots> pairs_{};
  ObjectId scoreText_;
  float scalesize_ = 0;   // R / 3: the halves' scale
  float heightsize_ = 0;  // from slot 1's start points to its meeting point
  float widthsize_ = 0;   // 2 R
};

}  // namespace crosstap
