#pragma once

// The interstitial service that keeps one advertisement loading for the title returns.

#include <string>

#include "engine/ads.h"
#include "engine/behaviour.h"

namespace crosstap {

/// The interstitial service (`InterstitialManager`): keeps one interstitial loading and, when a
/// title return asks, shows it and loads the next. Kept over scene loads.
class InterstitialManager final : public Behaviour {
 public:
  static constexpr const char* kTag = "InterstitialManager";

  explicit InterstitialManager(std::string adUnit) : adUnit_(std::move(adUnit)) {}

  void awake() override;
  void start() override;
  /// Creates and loads a fresh interstitial in place of the one held; the held one is destroyed
  /// first only once it has been reported closed.
  void RequestInterstitial();
  /// Shows the held interstitial, loaded or not, and at once loads the next.
  void interstitialshow();
  /// Notes that the held interstitial has closed, so the next request releases it. The service
  /// reports no close to it: a shown interstitial is released by the service itself.
  void HandleAdClosed() { is_close_interstitial_ = true; }

 private:
  std::string adUnit_;
  InterstitialId interstitial_ = -1;
  bool is_close_interstitial_ = false;
  bool leaving_ = false;
};

}  // namespace crosstap
