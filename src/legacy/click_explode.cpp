// The older glass controller at work: shattering pressed pairs, catching the fever, running the
// fever run and ending the round.

#include "legacy/click_explode.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/world.h"
#include "fever/fever_pair.h"
#include "glass/fever_moments.h"
#include "round/round.h"
#include "round/score.h"
#include "services/sound_effects.h"
#include "shared/names.h"
#include "shared/theme.h"

namespace crosstap {

namespace {

const std::string kFeverHorizontal = cloneName(names::kFeverHorizontal);
const std::string kFeverVertical = cloneName(names::kFeverVertical);

/// A half of a normal pair: its slot and which half it is.
struct SlotHalf {
  Slot slot;
  int half = 1;
};

std::optional<SlotHalf> slotHalfOf(const std::string& name) {
  for (Slot slot : kSlots) {
    for (int half = 1; half <= 2; ++half) {
      if (name == names::halfClone(slot, half)) return SlotHalf{slot, half};
    }
  }
  return std::nullopt;
}

bool isFeverHalf(const std::string& name) {
  return name == kFeverHorizontal || name == kFeverVertical;
}

/// What a press can land on: a half of a normal pair or of the fever pair. Anything else on the
/// ray, such as a lit tile in front of the halves, lets the press through.
bool pressable(const Object& object) {
  return isFeverHalf(object.name) || slotHalfOf(object.name).has_value();
}

/// Sets how the shatter service breaks things from now on; how long pieces last stays its own.
void preset(Fracture& fracture, const FractureSettings& settings) {
  fracture.settings.fragments = settings.fragments;
  fracture.settings.radius = settings.radius;
  fracture.settings.force = settings.force;
}

}  // namespace

void GlassClickExplode::awake() {
  clearSound_ = &world().add<soundeffect>(
      self(), std::vector<std::string>(def_.clips.begin(), def_.clips.end()));
}

void GlassClickExplode::start() {
  World& w = world();
  w.setTargetFrameRate(60);
  scalesize_ = feverRingScale(w);
  audioSource_ = AudioSource(w.audio());
  audioClip3_ = w.audio().clip(def_.clips[2]);
}

void GlassClickExplode::update() {
  if (round().feaver == FeverState::Normal) judgePress();
  growRing();
}

void GlassClickExplode::judgePress() {
  World& w = world();
  const Pointer& pointer = w.pointer();
  if (!pointer.primaryPressed && !pointer.secondaryPressed) return;
  const std::optional<RayHit> hit = w.raycast(w.pointerRay(pointer.screen), pressable);
  if (!hit) return;
  Object& pressed = *hit->object;

  Object* other = nullptr;
  const bool fever = isFeverHalf(pressed.name);
  const std::optional<SlotHalf> slotHalf = slotHalfOf(pressed.name);
  if (fever) {
    other = w.findByName(pressed.name == kFeverHorizontal ? kFeverVertical : kFeverHorizontal);
    // Either button greys the fever pair and moves the next ring to the pressed half.
    for (const std::string& name : {kFeverHorizontal, kFeverVertical}) {
      if (feaversyoutotu* script = w.byName(name).find<feaversyoutotu>()) script->colorchange();
    }
    feaverposition_ = pressed.transform.position;
  } else if (slotHalf) {
    other = w.findByName(names::halfClone(slotHalf->slot, 3 - slotHalf->half));
  }
  if (!pointer.primaryPressed || !Fracture::breaks(pressed)) return;

  const glm::vec3 point = w.pointerWorld();
  shatterPair(&pressed, other);
  score::addclearpoint(round(), 1);
  score::countup(w, round());
  if (slotHalf) {
    round().tamadraw[slotHalf->slot] = false;
    if (def_.shattered) def_.shattered(slotHalf->slot, point);
  }
  if (fever) feaverclick();
}

void GlassClickExplode::growRing() {
  glassfever::growRing(world(), feaverbigball_, growth_, scalesize_, round());
}

void GlassClickExplode::feaverclick() {
  World& w = world();
  RoundState& state = round();
  state.feaver = FeverState::Intro;
  w.behaviourOn<Round>(names::kController).feaver1start();
  feaverclash();
  // The fever pair's own slot is visited too: nothing of it is found, but its sound plays.
  for (Slot slot : kSlots) {
    if (!state.tamadraw[slot]) continue;
    shatterPair(w.findByName(names::halfClone(slot, 1)), w.findByName(names::halfClone(slot, 2)));
    state.tamadraw[slot] = false;
  }
}

void GlassClickExplode::feaverclash() {
  if (def_.clashfeaverball == nullptr) throw MissingObject("no fever ring");
  feaverbigball_ = world().instantiate(*def_.clashfeaverball, feaverposition_).id();
  growth_ = glassfever::kRingGrowth;  // every fever's ring grows and fades from the start
}

void GlassClickExplode::glassclash(Slot slot, Wave wave) {
  World& w = world();
  const auto halfName = [&](int half) {
    return wave == Wave::First ? names::halfClone(slot, half)
                               : cloneName(names::secondWaveTemplate(slot, half));
  };
  shatterPair(w.findByName(halfName(1)), w.findByName(halfName(2)));
  // The run's last pair: a dynamic pair that fell due since the catch may come at once.
  if (slot.number == Slot::kCount && wave == Wave::Second) {
    w.behaviourOn<Round>(names::kController).feaver2end();
  }
}

void GlassClickExplode::endfeaver() {
  World& w = world();
  Fracture& fracture = w.fracture();
  preset(fracture, kFeverEndBreak);
  if (def_.warerusource != nullptr) glassfever::shatterPane(w, *def_.warerusource, *game_);
  audioSource_.playOneShot(audioClip3_);
  preset(fracture, kAfterFeverEnd);
}

void GlassClickExplode::gameover() {
  World& w = world();
  RoundState& state = round();
  for (Slot slot : kSlots) {
    if (!state.tamadraw[slot]) continue;
    if (state.feaverappear[slot] == 1) {
      shatterPair(w.findByName(kFeverHorizontal), w.findByName(kFeverVertical));
    } else {
      shatterPair(w.findByName(names::halfClone(slot, 1)), w.findByName(names::halfClone(slot, 2)));
    }
    state.tamadraw[slot] = false;
  }
  w.invoke(selfId(), kTitleDelay, [this] { toglasshyousi(); });
}

void GlassClickExplode::toglasshyousi() {
  RoundState& state = round();
  for (Slot slot : kSlots) state.tamadraw[slot] = false;
  state.count = 0;
  world().loadScene(std::string(scenesOf(Theme::Glass).title));
}

void GlassClickExplode::shatterPair(Object* first, Object* second) {
  World& w = world();
  for (Object* half : {first, second}) {
    if (half == nullptr) continue;
    w.fracture().explode(w, half->id());
    half->active = false;  // also a half with no look to break
    w.destroyAfter(half->id(), kHalvesLinger);
  }
  clearSound_->sound();
}

}  // namespace crosstap
