// Keeping one interstitial loading, showing it when asked and loading the next.

#include "services/interstitial_manager.h"

#include "engine/world.h"

namespace crosstap {

void InterstitialManager::awake() {
  if (world().allByTag(kTag).size() > 1) {
    // The flag makes start() return early, so the leaving copy neither becomes persistent nor
    // requests an advertisement.
    leaving_ = true;
    world().destroy(selfId());
  }
}

void InterstitialManager::start() {
  if (leaving_) return;
  self().persistent = true;
  RequestInterstitial();
}

void InterstitialManager::RequestInterstitial() {
  Advertising& ads = world().ads();
  if (is_close_interstitial_) ads.destroyInterstitial(interstitial_);
  interstitial_ = ads.createInterstitial(adUnit_);
  ads.loadInterstitial(interstitial_);
  is_close_interstitial_ = false;
}

void InterstitialManager::interstitialshow() {
  // Showing comes first because the request overwrites interstitial_; the other way round, the
  // advertisement shown would be the one whose loading had just begun.
  world().ads().showInterstitial(interstitial_);
  RequestInterstitial();
}

}  // namespace crosstap
