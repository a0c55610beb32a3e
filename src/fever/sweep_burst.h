#pragma once

#include <string>

#include "engine/audio.h"
#include "engine/behaviour.h"
#include "fever/bursts.h"
#include "shared/game_state.h"

namespace crosstap {

/// Pop sweep burst (`feaver1clash` of a slot), on the object "clashN" beside the hit burst: when
/// a sweep takes the slot's pair, sixteen confetti pieces fly from where its two halves were.
class feaver1clash final : public Behaviour {
 public:
  static constexpr float kFade = 0.02F;  // opacity a frame, in every fever state

  feaver1clash(Slot slot, GameState& game, FragmentTemplates clashno, std::string sound)
      : slot_(slot), game_(&game), clashno_(clashno), sound_(std::move(sound)) {}

  void start() override;
  void update() override { bursts_.step(world(), kFade); }
  /// Starts a burst from the two positions the sweep stored for this slot.
  void balleight();

  [[nodiscard]] std::size_t running() const { return bursts_.running(); }

 private:
  Slot slot_;
  GameState* game_;
  FragmentTemplates clashno_;
  std::string sound_;
  AudioSource audioSource_;
  ClipId audioClip1_ = -1;
  float transclash_ = 0;
  Bursts bursts_;
};

}  // namespace crosstap
