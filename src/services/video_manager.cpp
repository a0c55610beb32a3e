// Keeping a rewarded video loaded, showing it on the accept, and turning its end into the
// countdown or the title return.

#include "services/video_manager.h"

#include "engine/world.h"
#include "round/title_return.h"
#include "shared/names.h"

namespace crosstap {

videomanager::~videomanager() {
  // The advertising service was handed this object's address, so it must be withdrawn before the
  // object is gone.
  if (listening_) world().ads().removeListener(this);
}

void videomanager::awake() {
  // The handle in the game state outlives scenes. When it no longer leads to an object, the
  // manager waking now takes the place.
  if (world().get(game_->videoManager) != nullptr) {
    leaving_ = true;
    world().destroy(selfId());
    return;
  }
  game_->videoManager = selfId();
  self().persistent = true;
}

void videomanager::start() {
  if (!leaving_) RequestRewardBasedVideo();
}

void videomanager::RequestRewardBasedVideo() {
  Advertising& ads = world().ads();
  ads.loadRewarded(adUnit_);
  // Each close and each retry comes through here again; the flag keeps the listener registered
  // once.
  if (!listening_) {
    ads.addListener(this);
    listening_ = true;
  }
}

bool videomanager::pushAds() {
  World& w = world();
  Advertising& ads = w.ads();
  if (!ads.rewardedLoaded()) return false;
  w.byName(names::kContinueCanvas).active = false;
  Object& holder = w.byName(names::kCountCanvasHolder);
  Object* countdown = w.findChild(holder, names::kCountCanvas);
  if (countdown == nullptr) throw MissingObject("no countdown in the scene");
  // Stored before the video is shown, because onClosed() needs it to switch the countdown on.
  CountCanvas_ = countdown->id();
  ads.showRewarded();
  return true;
}

void videomanager::onClosed() {
  World& w = world();
  // Whatever silenced the game for the video, the game is heard again.
  w.audio().setListenerVolume(1);
  if (rewardget_) {
    w.guarded("countdown", [&] { w.setActive(CountCanvas_, true); });
    // Cleared so that the next video must earn its own reward.
    rewardget_ = false;
  } else {
    w.guarded("title return", [&] { returnToTitle(w); });
  }
  RequestRewardBasedVideo();
}

void videomanager::onFailedToLoad() {
  world().invoke(selfId(), kRetryDelay, [this] { waitConnectReward(); });
}

void videomanager::waitConnectReward() {
  // Offline, only the check repeats and no load is requested. If the network returns 65 s after a
  // failure, the checks at 30 and 60 s wait again and the one at 90 s loads.
  if (!world().device().networkReachable) {
    world().invoke(selfId(), kRetryDelay, [this] { waitConnectReward(); });
    return;
  }
  RequestRewardBasedVideo();
}

}  // namespace crosstap
