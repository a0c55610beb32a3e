// Growing, turning and fading the fever ring of each theme, and starting the fever run once it
// has grown.

#include "fever/fever_ring.h"

#include "engine/world.h"
#include "round/round.h"
#include "shared/names.h"
#include "shared/screen_corners.h"

namespace crosstap {

// Carries the fever intro from the catching press to the start of the run. The spawner sizes the
// ring template and copies it at the stored tap point; the copy then advances once per update in
// its theme's way, by growing and fading, by growing particles or by counting. Each way ends in
// the same step, which puts the round into its run state and latches so that it happens once.
// Pop's shatter later finds the ring by its clone name.
float feverRingScale(const World& world) {
  return world.camera().screenBottomRight().x * 0.5F * 4 / 5;
}

bool RingGrowth::step(Transform& ring, float scalesize) {
  // The limit scales with the base, so a larger ring takes more frames: a base of 1 gives 15,
  // passed on the 38th step at 15.2, for a final scale of about 16.2.
  const float limit = kWidest * scalesize;
  if (ballx < limit) {
    ballx += kGrowth;
    bally += kGrowth;
  }
  if (alpha > faintest) alpha -= fadeStep;
  ring.scale = {scalesize + ballx, scalesize + bally, deepens ? scalesize + bally : scalesize};
  ring.euler.z += kTurn;
  // The latch makes the true result a single event; later calls go on turning the ring but return
  // false.
  if (ballx < limit || kotei) return false;
  kotei = true;
  return true;
}

void feaverclash::start() {
  World& w = world();
  audioSource_ = AudioSource(w.audio());
  // Without a sound name the clip stays at -1, which balleight takes as silence.
  if (!sound_.empty()) audioClip1_ = w.audio().clip(sound_);
  logScreenCorners(w.camera());
  scalesize_ = feverRingScale(w);
}

void feaverclash::balleight() {
  World& w = world();
  if (audioClip1_ >= 0) audioSource_.playOneShot(audioClip1_);
  const glm::vec3 point = game_->feverPair(theme_).aTapPoint;
  feaverball_->def.transform.scale = {scalesize_, scalesize_, scalesize_};
  Object& ring = w.instantiate(*feaverball_, {point.x, point.y, 2});
  // Turned on the copy, because instantiate replaces the template's own rotation.
  if (theme_ == Theme::Pop) ring.transform.euler.x += 180;
}

clashfeaverball::clashfeaverball(Theme theme, GameState& game) : theme_(theme), game_(&game) {
  if (theme == Theme::Neon) {
    growth_.alpha = 10.0F / 255.0F;
    growth_.faintest = 1.0F / 255.0F;
  }
}

void clashfeaverball::start() { scalesize_ = feverRingScale(world()); }

void clashfeaverball::update() {
  switch (theme_) {
    case Theme::Cyber:
      count();
      break;
    case Theme::Digital:
      growParticles();
      break;
    default:
      growAndFade();
      break;
  }
}

void clashfeaverball::growAndFade() {
  World& w = world();
  Object& ring = self();
  const bool grown = growth_.step(ring.transform, scalesize_);
  Object* core = theme_ == Theme::Neon ? w.findChild(ring, "circle") : &ring;
  if (core == nullptr) throw MissingObject("no ring core");
  if (core->sprite) core->sprite->colour = {1, 1, 1, growth_.alpha};
  if (grown) {
    if (theme_ == Theme::Neon && core->sprite) core->sprite->colour = {1, 1, 1, 1.0F / 255.0F};
    startRun();
  }
}

void clashfeaverball::growParticles() {
  Object* en = world().findChild(self(), "en");
  if (en == nullptr || !en->particles) throw MissingObject("no ring particles");
  float& size = en->particles->settings.startSize;
  if (size < kGrown) size += kGrowth;
  self().transform.euler.z += RingGrowth::kTurn;
  // Size grows by 0.4 a frame, so a start size of 0 would need about 125 frames to reach 50.
  if (size >= kGrown && !growth_.kotei) startRun();
}

void clashfeaverball::count() {
  // Nothing is drawn from this count; it only times the intro, at about 125 updates.
  startSize_ += kGrowth;
  if (startSize_ >= kGrown && !growth_.kotei) {
    world().destroy(selfId());
    startRun();
  }
}

void clashfeaverball::startRun() {
  RoundState& round = game_->round(theme_);
  round.feaver = FeverState::Run;
  Round::startfeavertime(round);
  // Digital and cyber never go through RingGrowth::step, so this line is what keeps their next
  // update from starting the run again.
  growth_.kotei = true;
}

void endpopfeaver::start() {
  World& w = world();
  w.setTargetFrameRate(60);
  audioSource_ = AudioSource(w.audio());
  audioClip1_ = w.audio().clip(sound_);
}

// With no ring on the board the shatter is skipped, but the sound still plays.
void endpopfeaver::endfeaver() {
  World& w = world();
  if (Object* ring = w.findByName(cloneName(names::kFeverRing))) {
    w.fracture().explode(w, ring->id());
  }
  audioSource_.playOneShot(audioClip1_);
}

}  // namespace crosstap
