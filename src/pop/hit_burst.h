#pragma once

#include <string>

#include "engine/audio.h"
#include "engine/behaviour.h"
#include "fever/bursts.h"
#include "shared/game_state.h"

namespace crosstap {

/// Pop hit burst (`ballclash` of a slot), on the object "clashN": a pop sound and eight
/// confetti pieces in the slot colour that fly out from the cleared pair and fade.
class ballclash final : public Behaviour {
 public:
  static constexpr float kFadeNormal = 0.01F;  // opacity a frame in normal play
  static constexpr float kFadeRun = 0.03F;     // in the fever run

  ballclash(Slot slot, GameState& game, FragmentTemplates clashno, std::string sound)
      : slot_(slot), game_(&game), clashno_(clashno), sound_(std::move(sound)) {}

  void start() override;
  void update() override;
  /// Starts a burst: at the slot's last tap point in normal play, at the fever run's clear point
  /// in the run.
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
