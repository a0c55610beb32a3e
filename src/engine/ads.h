#pragma once

// The advertising interfaces the game talks to: interstitials, the shared rewarded video and
// the listener that hears how it ended.

#include <string>

namespace crosstap {

using InterstitialId = int;

/// Hears what becomes of the shared rewarded video. Events arrive on the frame loop.
class RewardedListener {
 public:
  virtual ~RewardedListener() = default;
  virtual void onRewarded() = 0;
  virtual void onClosed() = 0;
  virtual void onFailedToLoad() = 0;
};

/// The advertising service: interstitials, and one shared rewarded video.
class Advertising {
 public:
  virtual ~Advertising() = default;

  virtual InterstitialId createInterstitial(const std::string& adUnit) = 0;
  virtual void loadInterstitial(InterstitialId ad) = 0;
  /// Shows it if it has loaded; a shown interstitial is released when it closes.
  virtual void showInterstitial(InterstitialId ad) = 0;
  virtual void destroyInterstitial(InterstitialId ad) = 0;

  virtual void loadRewarded(const std::string& adUnit) = 0;
  [[nodiscard]] virtual bool rewardedLoaded() const = 0;
  virtual void showRewarded() = 0;
  virtual void addListener(RewardedListener* listener) = 0;
  virtual void removeListener(RewardedListener* listener) = 0;
};

}  // namespace crosstap
