// An earlier round's hand-offs at work: sweeping its board, its fever-run clears, fever end and
// game over, the catch sweep, scoring its clears and starting its music.

#include "legacy/legacy_round.h"

#include "engine/world.h"
#include "round/round.h"
#include "round/score.h"
#include "services/sound_manager.h"
#include "shared/names.h"

namespace crosstap {

namespace {
const std::string kFeverHalves[2] = {cloneName(names::kFeverHorizontal),
                                     cloneName(names::kFeverVertical)};
constexpr const char* kFeverTag = "feaver";
}  // namespace

void sweepPairs(World& world, RoundState& round, const LegacyClear& clear) {
  const Round& controller = world.behaviourOn<Round>(names::kController);
  for (Slot slot : kSlots) {
    if (!round.tamadraw[slot] || round.feaverappear[slot] == 1) continue;
    for (int index = 0; index < 2; ++index) {
      Object* half = world.get(controller.half(slot, index));
      if (half == nullptr || half->destroyed()) continue;
      world.guarded("sweep clear", [&] { clear(world, slot, half->transform.position); });
      world.destroy(half->id());
    }
    round.tamadraw[slot] = false;
  }
}

void LegacyRoundTheme::feverRunClear(World& world, Slot slot, Wave /*wave*/, glm::vec3 at) {
  clear_(world, slot, at);
}

void LegacyRoundTheme::feverEnd(World& world) {
  if (Object* ring = world.findByName(cloneName(names::kFeverRing))) {
    world.destroy(ring->id());
  }
}

void LegacyRoundTheme::gameOver(World& world) {
  RoundState& round = game_->round(theme_);
  sweepPairs(world, round, clear_);
  // The fever pair, if it is on the board, simply vanishes.
  for (const std::string& name : kFeverHalves) {
    if (Object* half = world.findByName(name)) world.destroy(half->id());
  }
  // Every slot is let go now, the fever pair's too: a pair that goes too far later in this
  // frame's moves finds no live slot and cannot end the round a second time.
  for (Slot slot : kSlots) round.tamadraw[slot] = false;
  GameState* game = game_;
  world.invoke(world.byName(names::kController).id(), kLeaveDelay, [&world, game, &round] {
    game->legacy.lastScore = round.count;
    round.count = 0;
    for (Slot slot : kSlots) round.tamadraw[slot] = false;
    world.loadScene(kGameOverScene);
  });
}

void LegacyCatchSweep::update() {
  const Tap tap = judgeTap(world(), kFeverHalves[0], kFeverHalves[1]);
  // A fever pair that the game over took in this very frame sweeps nothing: the round is over.
  if (tap.pressed && tap.onPair && touch_ && !self().destroyed()) {
    sweepPairs(world(), game_->round(theme_), clear_);
  }
}

void LegacyCatchSweep::onTriggerEnter(Object& other) {
  if (other.tag == kFeverTag) touch_ = true;
}

void LegacyCatchSweep::onTriggerExit(Object& other) {
  if (other.tag == kFeverTag) touch_ = false;
}

void scoreEarlierClear(RoundState& round, Slot slot) {
  score::addclearpoint(round, 1);
  if (round.feaver != FeverState::Run) round.tamadraw[slot] = false;
}

void EarlierMusic::start() {
  if (SoundManager* service = SoundManager::Instance(world(), theme_)) service->PlayBGM(1);
}

bool takePair(World& world, const std::string& horizontalName, const std::string& verticalName) {
  Object& horizontal = world.byName(horizontalName);
  Object& vertical = world.byName(verticalName);
  if (horizontal.destroyed() || vertical.destroyed()) return false;
  world.destroy(horizontal.id());
  world.destroy(vertical.id());
  return true;
}

}  // namespace crosstap
