#include "front/interstitial_manager.h"

#include "engine/world.h"

namespace crosstap {

void InterstitialManager::awake() {
  if (world().allByTag(kTag).size() > 1) {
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
  // One that was never shown is let go here; a shown one is released when it closes.
  if (held_) ads.destroyInterstitial(interstitial_);
  interstitial_ = ads.createInterstitial(adUnit_);
  ads.loadInterstitial(interstitial_);
  held_ = true;
}

void InterstitialManager::interstitialshow() {
  world().ads().showInterstitial(interstitial_);
  held_ = false;
  RequestInterstitial();
}

}  // namespace crosstap
