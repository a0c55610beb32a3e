#pragma once

// The rewarded-video service behind the continue offer.

#include <string>

#include "engine/ads.h"
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "shared/game_state.h"

namespace crosstap {

/// The rewarded-video service (`videomanager`, on "VideoManager"): keeps a video loaded, shows
/// it when the player accepts the continue, and turns its end into the countdown (rewarded) or
/// the title return (closed early). Kept over scene loads; a later copy removes itself.
class videomanager final : public Behaviour, public RewardedListener {
 public:
  static constexpr double kRetryDelay = 30;  // s before a failed load is tried again

  videomanager(GameState& game, std::string adUnit) : game_(&game), adUnit_(std::move(adUnit)) {}
  ~videomanager() override;
  videomanager(const videomanager&) = delete;
  videomanager& operator=(const videomanager&) = delete;

  void awake() override;
  void start() override;

  void RequestRewardBasedVideo();
  /// Shows the loaded video in place of the offer. Without a loaded video the offer stays up
  /// and nothing is shown; returns whether a video is on its way.
  bool pushAds();

  void onRewarded() override { rewardget_ = true; }
  void onClosed() override;
  void onFailedToLoad() override;

 private:
  void waitConnectReward();

  GameState* game_;
  std::string adUnit_;
  bool rewardget_ = false;
  bool listening_ = false;
  bool leaving_ = false;
  ObjectId CountCanvas_;
};

}  // namespace crosstap
