// The continue offer's pulse, gauge and time-out, the countdown, and muting the game while the
// advertisement plays.

#include "services/continue_offer.h"

#include "engine/world.h"
#include "round/title_return.h"
#include "services/sound_manager.h"
#include "services/video_manager.h"
#include "shared/names.h"

namespace crosstap {

namespace {

videomanager& videoManager(World& world) {
  return world.behaviourOn<videomanager>(names::kVideoManager);
}

}  // namespace

void continuecanvas::start() {
  World& w = world();
  SceneName_ = w.sceneName();
  // Outside a play scene there is no theme, so no music service is looked up and nothing is
  // paused.
  if (const auto theme = themeOfPlayScene(SceneName_)) {
    w.behaviourOn<SoundManager>(soundServiceOf(*theme).name).pause();
  }
  Expansion();
  // Nine timed flips follow the first growth, odd steps shrinking and even ones growing. The last
  // falls at 9 * 0.5 = 4.5 s and its half-second tween ends at 5 s, just as the offer runs out.
  for (int step = 1; step < 10; ++step) {
    w.invoke(selfId(), kPulseSeconds * step, [this, step] {
      if (step % 2 == 1) {
        Shrinking();
      } else {
        Expansion();
      }
    });
  }
}

void continuecanvas::Expansion() {
  world().tweenScale(selfId(), {kPulseScale, kPulseScale, 0}, kPulseSeconds);
}

void continuecanvas::Shrinking() { world().tweenScale(selfId(), {1, 1, 0}, kPulseSeconds); }

void continuecanvas::update() {
  World& w = world();
  const float dt = w.time().deltaTime;
  if (roop_) {
    Object& gauge = w.at(UIobj_);
    // Scaling by dt keeps the fill independent of the frame rate: with countTime_ at 5, a frame of
    // 0.02 s adds 0.004, which makes a whole gauge in 5 s.
    if (gauge.image) gauge.image->fillAmount += (1.0F / countTime_) * dt;
  }
  duration_ += dt;
  if (duration_ > kOfferSeconds) ToScene();
}

void continuecanvas::ToScene() {
  // update() keeps calling this on each frame past the limit, so an accepted offer must be stopped
  // here or it would leave for the title.
  if (continuetouch_) return;
  returnToTitle(world());
}

void continuecanvas::pushrewardad() {
  // Without a loaded video the offer stays, its time runs on, and "skip" still works.
  if (videoManager(world()).pushAds()) continuetouch_ = true;
}

void CountCanvas::start() {
  World& w = world();
  SceneName_ = w.sceneName();
  for (int step = 1; step <= 3; ++step) w.invoke(selfId(), step, [this] { countdown(); });
  // The extra 0.2 s after the third step leaves the 0 on screen before the scene is loaded again.
  w.invoke(selfId(), 3.2, [this] { toscene(); });
}

void CountCanvas::countdown() {
  --count_;
  Object& text = world().at(CountText_);
  if (text.text) text.text->text = std::to_string(count_);
}

void CountCanvas::toscene() {
  if (themeOfPlayScene(SceneName_)) world().loadScene(SceneName_);
}

void pushreward::pushrewardad() { videoManager(world()).pushAds(); }

void video::VideoOn() {
  World& w = world();
  (void)w.byName("InterstitialManager");
  w.audio().setListenerVolume(0);
}

}  // namespace crosstap
