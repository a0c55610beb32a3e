#pragma once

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
  void RequestInterstitial();
  void interstitialshow();

 private:
  std::string adUnit_;
  InterstitialId interstitial_ = -1;
  bool held_ = false;  // an interstitial is held and not yet shown
  bool leaving_ = false;
};

}  // namespace crosstap
