// Catching the fever pair: each theme's overlap mark and its undoing at the parting, and what a
// press on the pair in the overlap sets going.

#include "fever/fever_pair.h"

#include <optional>

#include "engine/world.h"
#include "fever/fever_ring.h"
#include "fever/neon_tint.h"
#include "fever/round_end.h"
#include "round/round.h"
#include "round/score.h"
#include "round/tap_judge.h"
#include "shared/names.h"

namespace crosstap {

namespace {
const std::string kHorizontal = cloneName(names::kFeverHorizontal);
const std::string kVertical = cloneName(names::kFeverVertical);
constexpr const char* kFeverTag = "feaver";
constexpr Colour kGlassApart{0.9F, 0.9F, 0.9F, 1};
constexpr Colour kGlassGrey{0.5F, 0.5F, 0.5F, 1};

/// The children that cyber and digital swap: `usual` shows apart, `overlap` in the overlap.
struct SwapCue {
  const char* usual;
  const char* overlap;
};

std::optional<SwapCue> swapCueOf(Theme theme) {
  if (theme == Theme::Cyber) return SwapCue{"ring1", "ring2"};
  if (theme == Theme::Digital) return SwapCue{"en", "en2"};
  return std::nullopt;
}

void showChild(World& world, const Object& half, const char* name, bool shown) {
  Object* child = world.findChild(half, name);
  if (child == nullptr) throw MissingObject(std::string("no child ") + name);
  child->active = shown;
}

/// The light a glass gem gives off.
void glow(Object& half, Colour colour) {
  if (half.mesh) half.mesh->material.set("_EmissionColor", colour);
}

}  // namespace

void feaversyoutotu::awake() {
  if (theme_ != Theme::Pop) return;  // only pop's fever half takes a colour of its own
  game_->feverPair(theme_).colour = randomColour(world().random());
}

void feaversyoutotu::update() {
  const Tap tap = judgeTap(world(), kHorizontal, kVertical);
  if (!tap.pressed) return;
  game_->feverPair(theme_).aTapPoint = tap.point;
  // A fever pair on its way out (swept by the game over in this very frame) is caught no more.
  if (judges_ && tap.onPair && touch1_ && !self().destroyed()) catchPair();
}

void feaversyoutotu::catchPair() {
  World& w = world();
  RoundState& round = game_->round(theme_);
  w.destroy(w.byName(kHorizontal).id());
  w.destroy(w.byName(kVertical).id());
  for (Slot slot : kSlots) {
    if (round.feaverappear[slot] == 1) round.tamadraw[slot] = false;
  }
  if (theme_ == Theme::Glass) {
    // Glass's round controller shares the round end's object.
    auto& controller = w.behaviourOn<FeverCatch>(scenesOf(Theme::Glass).roundEnd);
    controller.feaverclash();
    controller.feaverclick();
    score::addclearpoint(round, 1);
    score::countup(w, round);
    return;
  }
  w.behaviourOn<feaverafter>(scenesOf(theme_).roundEnd).feaafter();
  round.feaver = FeverState::Intro;
  w.behaviourOn<Round>(names::kController).feaver1start();
  score::addclearpoint(round, 1);
  score::countup(w, round);
  w.behaviourOn<feaverclash>(names::kFeverClash).balleight();
}

void feaversyoutotu::onTriggerEnter(Object& other) {
  if (other.tag != kFeverTag) return;
  World& w = world();
  if (const auto swap = swapCueOf(theme_)) {
    showChild(w, self(), swap->usual, false);
    showChild(w, self(), swap->overlap, true);
  } else if (theme_ == Theme::Neon) {
    neon::tintHalf(w, self(), kWhite, neon::kOverlapAlpha);
  } else if (theme_ == Theme::Glass) {
    glow(self(), kBlack);
  } else if (self().sprite) {
    self().sprite->colour = kBlack;
  }
  touch1_ = true;
}

void feaversyoutotu::onTriggerExit(Object& other) {
  if (other.tag != kFeverTag) return;
  touch1_ = false;
  if (const auto swap = swapCueOf(theme_)) {
    showChild(world(), self(), swap->usual, true);
    showChild(world(), self(), swap->overlap, false);
  } else if (theme_ == Theme::Glass) {
    glow(self(), kGlassApart);
  } else if (theme_ == Theme::Pop && self().sprite) {
    self().sprite->colour = game_->feverPair(theme_).colour;
  }
}

void feaversyoutotu::colorchange() { glow(self(), kGlassGrey); }

void feaversyoutotu::onTimer() {
  World& w = world();
  Random& random = w.random();
  const glm::vec3 pos = self().transform.position;
  for (Template* dot : {circlesmall_, circlesmall2_}) {
    const float x = random.range(pos.x - kTrailSpreadX, pos.x + kTrailSpreadX);
    const float y = random.range(pos.y - kTrailSpreadY, pos.y + kTrailSpreadY);
    if (dot != nullptr) w.instantiate(*dot, {x, y, pos.z});
  }
}

}  // namespace crosstap
