// The round end at work: sweeping the board at a catch and at the game over, offering the
// continue, and returning to the title.

#include "fever/round_end.h"

#include "engine/world.h"
#include "fever/sweep_burst.h"
#include "services/interstitial_manager.h"
#include "services/sound_effects.h"
#include "shared/keys.h"
#include "shared/names.h"

namespace crosstap {

// Clears the board and leads a finished round to the continue offer or back to the title. Both the
// catch and the game over walk the slots still marked as drawn and sweep each pair, by pop's burst
// or a copied effect. The game over then waits briefly before choosing between offer and title, on
// a flag kept in the shared round-end state. Each title return resets that flag and may show an
// interstitial, depending on the play count read at start.
bool cadenceHolds(Cadence cadence, int playcou, std::string_view language) {
  if (playcou <= 0) return false;
  const bool japanese =
      language == "ja" || language.starts_with("ja-") || language.starts_with("ja_");
  // Under EveryFourthInJapan a count of 8 holds in Japanese but not elsewhere, 9 the other way
  // round, and 12 in both.
  const int every = cadence == Cadence::EveryFourthInJapan && japanese ? 4 : 3;
  return playcou % every == 0;
}

void feaverafter::start() {
  World& w = world();
  if (const Object* ads = w.findByName(names::kAdManager)) Adobj_ = ads->id();
  playcou_ = w.prefs().getInt(keys::kPlayCount);
  if (soundsEachPair()) effectsound_ = w.byName(rules_->soundObject).id();
}

void feaverafter::clearSound() { world().at(effectsound_).find<soundeffect>()->sound(); }

void feaverafter::sweepSlot(Slot slot) {
  World& w = world();
  // Both halves are looked up before anything is stored or destroyed, so a failed lookup leaves
  // the pair untouched.
  Object& horizontal = w.byName(names::halfClone(slot, 1));
  Object& vertical = w.byName(names::halfClone(slot, 2));
  auto& posfea = state().posfea[slot];
  posfea[0] = horizontal.transform.position;
  posfea[1] = vertical.transform.position;
  if (rules_->sweep == SweepEffect::PopBurst) {
    w.behaviourOn<feaver1clash>(names::clash(slot)).balleight();
    w.destroy(horizontal.id());
    w.destroy(vertical.id());
  } else {
    takePair(horizontal, vertical, neonpa_[slot]);
  }
}

void feaverafter::takePair(Object& horizontal, Object& vertical, Template* effect) {
  World& w = world();
  // A slot without an effect still loses its pair; only the copies are left out.
  if (effect != nullptr) {
    w.instantiate(*effect, horizontal.transform.position);
    if (rules_->sweep == SweepEffect::CopyEffect)
      w.instantiate(*effect, vertical.transform.position);
  }
  w.destroy(horizontal.id());
  w.destroy(vertical.id());
}

void feaverafter::feaafter() {
  for (Slot slot : kSlots) {
    // The caught fever pair's slot is passed over here, because catchPair clears its mark before
    // calling.
    if (!round().tamadraw[slot]) continue;
    // A pair that is already gone is passed over; the sweep goes on with the next.
    world().guarded("catch sweep", [&] {
      sweepSlot(slot);
      if (soundsEachPair()) clearSound();
    });
    // Outside the guard, so the slot is freed even when its sweep failed.
    round().tamadraw[slot] = false;
  }
}

void feaverafter::gameover() {
  World& w = world();
  for (Slot slot : kSlots) {
    if (!round().tamadraw[slot]) continue;
    // The fever pair has its own clone names, so sweepSlot would not find it under the slot's;
    // each half is looked up alone and may be missing.
    if (round().feaverappear[slot] == 1) {
      // The fever pair simply vanishes.
      if (Object* h = w.findByName(cloneName(names::kFeverHorizontal))) {
        w.destroy(h->id());
      }
      if (Object* v = w.findByName(cloneName(names::kFeverVertical))) {
        w.destroy(v->id());
      }
    } else {
      w.guarded("game-over sweep", [&] { sweepSlot(slot); });
    }
    // The themed sweeps sound once a slot, a fever slot too; pop's bursts bring their own.
    if (soundsEachPair()) w.guarded("clear sound", [&] { clearSound(); });
    round().tamadraw[slot] = false;
  }
  // This object owns the timer, so the choice never comes if the object is gone before the delay
  // ends.
  w.invoke(selfId(), kChoiceDelay, [this] { tohyoushi(); });
}

void feaverafter::tohyoushi() {
  round().count = 0;
  for (Slot slot : kSlots) round().tamadraw[slot] = false;
  // The flag allows one offer a run: the first game over sets it and shows the canvas, the next
  // finds it set and goes to the title.
  if (!state().continueOn) {
    world().setActive(ContinueCanvas_, true);
    state().continueOn = true;
  } else {
    ToHyousi();
  }
}

void feaverafter::showInterstitialIf(Cadence cadence) {
  if (!cadenceHolds(cadence, playcou_, world().device().language)) return;
  // Without the ad object or its manager, the title return simply goes on with no interstitial.
  if (Object* ads = world().get(Adobj_)) {
    if (auto* manager = ads->find<InterstitialManager>()) manager->interstitialshow();
  }
}

void feaverafter::ToHyousi() {
  round().pluscount = 0;
  state().continueOn = false;
  showInterstitialIf(rules_->toHyousi);
  world().loadScene(std::string(scenesOf(rules_->theme).title));
}

void feaverafter::RequestInterstitial() {
  if (!rules_->keepsInterstitial) return;
  Advertising& ads = world().ads();
  if (is_close_interstitial_) ads.destroyInterstitial(interstitial_);
  interstitial_ = ads.createInterstitial(game_->config.interstitialUnit);
  ads.loadInterstitial(interstitial_);
  is_close_interstitial_ = false;
}

void feaverafter::ContinueToMain() {
  if (rules_->theme == Theme::Pop) return;  // pop continues only with a video
  // continueOn stays true here, so the next game over leads straight to the title.
  world().setActive(ContinueCanvas_, false);
  world().setActive(CountCanvas_, true);
}

// Differs from ToHyousi in closing the offer first and in using the theme's other cadence.
void feaverafter::SkipToHyousi() {
  round().pluscount = 0;
  world().setActive(ContinueCanvas_, false);
  state().continueOn = false;
  showInterstitialIf(rules_->skipToHyousi);
  world().loadScene(std::string(scenesOf(rules_->theme).title));
}

}  // namespace crosstap
