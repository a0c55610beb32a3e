#pragma once

// The clear effect of cyber, digital and neon, with a row for each kind.

#include <array>
#include <optional>

#include "engine/behaviour.h"
#include "shared/game_state.h"
#include "trioballs/channel_order.h"

namespace crosstap {

/// How one clear effect colours itself.
struct ClearEffectRules {
  Theme theme = Theme::Neon;  // whose ball scripts' slot colour it shows
  /// The parts whose particles it colours; none named: its own object's.
  std::array<const char*, 2> parts{};
  Recolour ramp;
  /// Entry 1's alpha where it differs by slot.
  std::optional<PerSlot<float>> entry1Alpha;
};

/// `cyberparticle`: hot sparks, the middle channel brightened past the slot colour.
inline constexpr ClearEffectRules cyberparticle{Theme::Cyber, {"cyber", "cyber2"}, kSparkRamp};
/// `number`: bursts of 0s and 1s.
inline constexpr ClearEffectRules number{Theme::Digital, {"no0", "no1"}, kDigitRamp};
/// `neonparticle`: outlined triangles and squares; slots 3 to 5 end a touch fainter.
inline constexpr ClearEffectRules neonparticle{
    Theme::Neon,
    {"square2", "tri2"},
    kShapeRamp,
    PerSlot<float>{{1, 1, 225.0F / 255, 225.0F / 255, 225.0F / 255, 1, 1, 1, 1, 1}}};
/// `neonhirogaru`, `digitalhirogaru`: a spreading burst on the effect's own object.
inline constexpr ClearEffectRules neonhirogaru{Theme::Neon, {}, kBurstRamp};
inline constexpr ClearEffectRules digitalhirogaru{Theme::Digital, {}, kBurstRamp};

/// Clear effect (`cyberparticle`, `number`, `neonparticle`, `neonhirogaru`, `digitalhirogaru`
/// of a slot): on a copy made where a pair was cleared, runs its particles through the slot
/// colour as it stands when the copy starts, and takes the copy away half a second later.
class ClearEffect final : public Behaviour {
 public:
  static constexpr double kLifeSeconds = 0.5;

  ClearEffect(const ClearEffectRules& rules, Slot slot, GameState& game)
      : rules_(&rules), slot_(slot), game_(&game) {}

  void start() override;

 private:
  void DelayMethod();
  [[nodiscard]] static ColourAnimation& animationOf(Object& part);

  const ClearEffectRules* rules_;
  Slot slot_;
  GameState* game_;
};

}  // namespace crosstap
