#include "fever/fever_ring.h"

#include "engine/world.h"
#include "round/round.h"
#include "shared/names.h"

namespace crosstap {

namespace {
/// The ring's starting scale: two fifths of half the screen's width.
float ringScale(const World& world) { return world.camera().screenBottomRight().x * 0.5F * 4 / 5; }
}  // namespace

void feaverclash::start() {
  World& w = world();
  audioSource_ = AudioSource(w.audio());
  audioClip1_ = w.audio().clip(sound_);
  scalesize_ = ringScale(w);
}

void feaverclash::balleight() {
  World& w = world();
  audioSource_.playOneShot(audioClip1_);
  const glm::vec3 point = game_->feverPair(theme_).aTapPoint;
  feaverball_->def.transform.scale = {scalesize_, scalesize_, scalesize_};
  Object& ring = w.instantiate(*feaverball_, {point.x, point.y, 2});
  ring.transform.euler.x += 180;
}

void clashfeaverball::start() { scalesize_ = ringScale(world()); }

void clashfeaverball::update() {
  Object& ring = self();
  const float limit = 15 * scalesize_;
  if (ballx_ < limit) {
    ballx_ += kGrowth;
    bally_ += kGrowth;
  }
  if (alpha_ > kFaintest) alpha_ -= kFadeStep;
  ring.transform.scale = {scalesize_ + ballx_, scalesize_ + bally_, scalesize_};
  ring.transform.euler.z += kTurn;
  if (ring.sprite) ring.sprite->colour = {1, 1, 1, alpha_};
  if (ballx_ >= limit && !kotei_) {
    RoundState& round = game_->round(theme_);
    round.feaver = FeverState::Run;
    Round::startfeavertime(round);
    kotei_ = true;
  }
}

void endpopfeaver::start() {
  World& w = world();
  w.setTargetFrameRate(60);
  audioSource_ = AudioSource(w.audio());
  audioClip1_ = w.audio().clip(sound_);
}

void endpopfeaver::endfeaver() {
  World& w = world();
  if (Object* ring = w.findByName(std::string(names::kFeverRing) + "(Clone)")) {
    w.fracture().explode(w, ring->id());
  }
  audioSource_.playOneShot(audioClip1_);
}

}  // namespace crosstap
