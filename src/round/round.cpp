// The round at work: the clock, the fixed and dynamic schedules, making and moving pairs, the
// miss and the game over, the fever run and the restore of a continued round.

#include "round/round.h"

#include <algorithm>
#include <cmath>

#include "engine/world.h"
#include "round/score.h"
#include "shared/keys.h"
#include "shared/names.h"
#include "shared/screen_corners.h"

namespace crosstap {

namespace {

/// A tablet gets slightly smaller halves: its screen is wider for the same height.
bool isTablet(const DeviceInfo& device) { return isTabletModel(device.model); }

}  // namespace

float ballScaleFor(const RoundRules& rules, const World& world) {
  float scale = world.camera().screenBottomRight().x * rules.ballScale;
  if (isTablet(world.device())) scale *= rules.tabletScale;
  return scale;
}

Round::Round(const RoundRules& rules, GameState& game, RoundTemplates templates,
             std::unique_ptr<RoundTheme> theme)
    : rules_(&rules),
      game_(&game),
      state_(&game.round(rules.theme)),
      templates_(templates),
      theme_(std::move(theme)),
      speed_(rules.startSpeed),
      plusspeed_(rules.speedStep),
      fsp_(rules.feverSpeed),
      plus_(rules.dynamicInterval),
      tamanumber_{rules.firstDynamicSlot} {}

bool Round::continued() const { return game_->roundEnd(rules_->theme).continueOn; }

void Round::start() {
  World& w = world();
  w.setTargetFrameRate(60);
  state_->scoreup = ScorePulse::Idle;
  if (Object& scoreText = w.byTag(names::kScoreTag); scoreText.text) {
    scoreText.text->fontSize = score::kRestSize;
  }
  starttime_ = w.time().milliseconds();

  logScreenCorners(w.camera());
  const glm::vec3 topLeft = w.camera().screenTopLeft();
  const glm::vec3 bottomRight = w.camera().screenBottomRight();
  scalesize_ = ballScaleFor(*rules_, w);
  heightsize_ = 2 * topLeft.y;
  widthsize_ = 2 * bottomRight.x;

  // The fixed schedule: a second to the first pair, then gaps of 990, 980 ... 700 ms.
  a_[0] = starttime_ + 1000;
  for (int k = 1; k <= 30; ++k) a_[k] = a_[k - 1] + 1000 - 10 * k;
  a_[31] = a_[30] + 700;
  a33_ = a_[31] + 700;

  theme_->start(w);

  // A fever of an earlier round must not hold back this round's schedule.
  state_->feaverendTime.reset();

  if (continued()) {
    restoreContinued();
  } else {
    tamaseisei();
  }
}

void Round::restoreContinued() {
  World& w = world();
  Prefs& prefs = w.prefs();
  prefs.addInt(keys::kPlayCount, -1);  // a continued game counts once
  w.guarded("resume music", [&] { theme_->resumeMusic(w); });
  state_->count = prefs.getInt(keys::kScore);
  showScore();
  speed_ = prefs.getFloat(keys::kContinueSpeed);
  ContinueTime_ = starttime_ + state_->durationtime;
  tamanumber_ = Slot{1};
  plus_ -= 10 * state_->pluscount;
  for (int k = 0; k < kFixedEntries; ++k) created_[k] = ContinueTime_ > a_[k];
  if (ContinueTime_ > a_[31]) a33_ = starttime_ + 1000;
  // As if every slot had last moved right and up, so the next pair of each comes from the
  // right and from above.
  for (Slot slot : kSlots) {
    for (Motion& motion : slots_[slot].waves) motion.xplus = motion.yplus = 1.0F;
  }
}

void Round::update() {
  score::pulse(world(), *state_);
  clock();
  if (state_->feaver == FeverState::Run) feverTimeline();
  if (state_->feaver == FeverState::Normal) {
    fixedSchedule();
    dynamicSchedule();
  }
  showScore();
  for (Slot slot : kSlots) {
    if (!state_->tamadraw[slot]) continue;
    if (state_->feaver == FeverState::Normal) moveAndMiss(slot);
    if (state_->feaver == FeverState::Run) feverRunMove(slot);
  }
}

void Round::clock() {
  const double now = world().time().milliseconds();
  // A continued round whose first game ended inside the fixed schedule runs that schedule on
  // from where the first game stopped.
  state_->mTime = continued() && ContinueTime_ <= a_[31] ? now + state_->durationtime : now;
}

void Round::showScore() {
  Object& scoreText = world().byTag(names::kScoreTag);
  if (scoreText.text) scoreText.text->text = std::to_string(score::getclearpoint(*state_));
}

std::optional<Slot> Round::freeSlotFrom(Slot wanted) const {
  Slot slot = wanted;
  for (int i = 0; i < Slot::kCount; ++i, slot = slot.next()) {
    if (!state_->tamadraw[slot]) return slot;
  }
  return std::nullopt;
}

void Round::fixedSchedule() {
  for (int k = 1; k <= kFixedEntries; ++k) {
    const double due = a_[k - 1];
    if (state_->mTime < due || created_[k - 1]) continue;
    if (k >= 2 && state_->feaverendTime && due <= *state_->feaverendTime) continue;
    created_[k - 1] = true;
    if (const auto slot = freeSlotFrom(Slot{k % 10 + 1})) tamaseisei(*slot);
  }
}

void Round::dynamicSchedule() {
  if (state_->mTime < a33_) return;
  if (const auto slot = freeSlotFrom(tamanumber_)) {
    tamaseisei(*slot);
    tamanumber_ = slot->next();
  } else {
    tamanumber_ = tamanumber_.next();
  }
  if (plus_ >= 400) {
    plus_ -= 10;
    state_->pluscount += 1;
  }
  a33_ += plus_;
}

void Round::moveAndMiss(Slot slot) {
  World& w = world();
  Motion& motion = slots_[slot].waves[0];
  Object* horizontal = w.get(motion.halves[0]);
  Object* vertical = w.get(motion.halves[1]);
  if (horizontal == nullptr || vertical == nullptr) {
    state_->tamadraw[slot] = false;  // gone without a clear: nothing is left to move or miss
    return;
  }
  const float dt = w.time().deltaTime;
  if (rules_->rollPerFrame > 0) {
    // Glass gems roll the way they go: about y when moving along x, about x along y.
    const float roll = rules_->rollPerFrame;
    if (motion.xplus != 0) horizontal->transform.euler.y += motion.xplus > 0 ? -roll : roll;
    if (motion.yplus != 0) vertical->transform.euler.x += motion.yplus > 0 ? roll : -roll;
  }
  // Slots 3 to 10 measure before they move, so their miss shows one frame later.
  const bool measureFirst = slot.number >= 3;
  if (measureFirst) motion.kyori = std::abs(horizontal->transform.position.x - motion.widthpos);
  horizontal->transform.position.x += motion.xplus * dt;
  vertical->transform.position.y += motion.yplus * dt;
  if (!measureFirst) motion.kyori = std::abs(horizontal->transform.position.x - motion.widthpos);

  if (motion.kyori < std::abs(motion.widthpos) + widthsize_) return;
  if (rules_->scoresBeforeGameOver) storeScore();
  gameclash();
  state_->over[slot] = true;
  if (!rules_->scoresBeforeGameOver) storeScore();
}

void Round::storeScore() {
  Prefs& prefs = world().prefs();
  const int count = score::getclearpoint(*state_);
  prefs.setInt(keys::kScore, count);
  if (prefs.getInt(keys::kBestScore) < count) {
    prefs.raiseInt(keys::kBestScore, count);
    state_->newbestscore = true;
  }
}

void Round::playcount() {
  Prefs& prefs = world().prefs();
  prefs.addInt(keys::kPlayCount, 1);
}

void Round::gameclash() {
  World& w = world();
  if (theme_->keepsGameRecord()) {
    Prefs& prefs = w.prefs();
    state_->pointget = true;
    playcount();
    if (rules_->storesContinueOk && created_[31]) prefs.setInt(keys::kContinueOk, 1);
    prefs.setFloat(keys::kContinueSpeed, speed_ - 0.2F);
    state_->durationtime = state_->mTime - starttime_;
  }
  w.guarded("game over", [&] { theme_->gameOver(w); });
  self().active = false;
}

void Round::feverTimeline() {
  for (int k = 1; k <= kFeverSteps; ++k) {
    if (f_[k - 1] || state_->mTime < state_->feaverstarttime + kFeverStepMs * k) continue;
    if (k <= 10) {
      SlotPlay& play = slots_[Slot{k}];
      play.waves[0].running = true;
      play.gene = true;
      tamaseisei(Slot{k}, Wave::First);
    } else {
      slots_[Slot{k - 10}].waves[1].running = true;
      tamaseisei(Slot{k - 10}, Wave::Second);
    }
    f_[k - 1] = true;
  }
}

void Round::feverRunMove(Slot slot) {
  World& w = world();
  SlotPlay& play = slots_[slot];
  const float dt = w.time().deltaTime;
  for (int wave = 0; wave < 2; ++wave) {
    Motion& motion = play.waves[wave];
    // Every fever-run pair keeps its direction and moves at the fever speed.
    if (motion.xplus != 0) motion.xplus = std::copysign(fsp_, motion.xplus);
    if (motion.yplus != 0) motion.yplus = std::copysign(fsp_, motion.yplus);
    if (!motion.running) continue;

    Object* horizontal = w.get(motion.halves[0]);
    Object* vertical = w.get(motion.halves[1]);
    bool cleared = horizontal == nullptr || vertical == nullptr;  // gone: skip it, go on
    if (!cleared) {
      horizontal->transform.position.x += motion.xplus * dt;
      vertical->transform.position.y += motion.yplus * dt;
      motion.kyori = std::abs(horizontal->transform.position.x - motion.widthpos);
      if (motion.kyori >= heightsize_) {
        // The pair has reached its meeting point: it clears itself for a point.
        const Wave which = wave == 0 ? Wave::First : Wave::Second;
        state_->aTapPoint = horizontal->transform.position;
        w.guarded("fever clear", [&] { theme_->feverRunClear(w, slot, which, state_->aTapPoint); });
        score::addclearpoint(*state_, 1);
        score::countup(w, *state_);
        if (rules_->removesFeverHalves) {
          w.destroy(motion.halves[0]);
          w.destroy(motion.halves[1]);
        }
        cleared = true;
      }
    }
    if (!cleared) continue;
    motion.running = false;
    if (wave == 1) {
      state_->tamadraw[slot] = play.waves[0].running;
      if (slot.number == Slot::kCount) {
        w.invoke(selfId(), rules_->feverEndDelay, [this] { DelayMethod(); });
      }
    }
  }
}

void Round::DelayMethod() {
  World& w = world();
  w.guarded("fever end", [&] { theme_->feverEnd(w); });
  if (rules_->feverEndHold > 0) {
    w.invoke(selfId(), rules_->feverEndHold, [this] { delayfeaver0(); });
  } else {
    delayfeaver0();
  }
}

void Round::delayfeaver0() {
  World& w = world();
  if (rules_->feverEndHold > 0) w.guarded("fever end over", [&] { theme_->feverEndOver(w); });
  state_->feaverendTime = state_->mTime;
  state_->feaver = FeverState::Normal;
  f_.fill(false);
  feaver2end();
}

void Round::feaver2end() {
  feaver2endtime_ = state_->mTime;
  a33time();
}

void Round::a33time() {
  // A dynamic pair that fell due during the fever comes at once, and the next an interval later.
  if (feaver1starttime_ < a33_ && a33_ < feaver2endtime_) a33_ = state_->mTime;
}

glm::vec2 Round::drawMeetingPoint() const {
  const glm::vec3 topLeft = world().camera().screenTopLeft();
  const glm::vec3 bottomRight = world().camera().screenBottomRight();
  Random& random = world().random();
  return {random.range(topLeft.x + 1, bottomRight.x - 1),
          random.range(bottomRight.y + 1, topLeft.y - 1)};
}

void Round::tamaseisei(Slot slot, Wave wave) {
  if (state_->feaver == FeverState::Intro) return;
  World& w = world();
  Random& random = w.random();
  state_->tamadraw[slot] = true;
  SlotPlay& play = slots_[slot];
  Motion& motion = play.waves[wave == Wave::First ? 0 : 1];
  SlotPlay& previous = slots_[slot.previous()];
  previous.zahyou = false;

  if (slot.number == 1 && !tamafirst_) {
    // The round's first pair: anywhere, from random sides, at the starting speed.
    play.meeting = drawMeetingPoint();
    const bool fromLeft = random.rangeInclusive(0, 1) == 1;
    const float speed1 = firstPairSpeed();
    motion.widthpos = play.meeting.x + (fromLeft ? -heightsize_ : heightsize_);
    motion.xplus = fromLeft ? speed1 : -speed1;
    const bool fromBelow = random.rangeInclusive(0, 1) == 1;
    motion.heightpos = play.meeting.y + (fromBelow ? -heightsize_ : heightsize_);
    motion.yplus = fromBelow ? speed1 : -speed1;
    tamafirst_ = true;
  } else {
    speed_ = slot.number == rules_->uncappedSlot ? speed_ + plusspeed_
                                                 : std::min(speed_ + plusspeed_, rules_->speedCap);
    if (!play.zahyou) {
      // Away from the previous pair's meeting point, so two pairs never meet on one spot.
      const glm::vec2 avoid = previous.meeting;
      for (int attempt = 0; attempt < kMaxRedraws; ++attempt) {
        play.meeting = drawMeetingPoint();
        const bool inside =
            avoid.x - scalesize_ < play.meeting.x && play.meeting.x < avoid.x + scalesize_ &&
            avoid.y - scalesize_ < play.meeting.y && play.meeting.y < avoid.y + scalesize_;
        if (!inside) break;
      }
      play.zahyou = true;
    }
    // Opposite the previous slot's motion; a slot that never moved counts as moving right and up.
    const Motion& before = previous.latestMotion();
    const bool beforeRight = before.xplus >= 0;
    motion.widthpos = play.meeting.x + (beforeRight ? heightsize_ : -heightsize_);
    motion.xplus = beforeRight ? -speed_ : speed_;
    const bool beforeUp = before.yplus >= 0;
    motion.heightpos = play.meeting.y + (beforeUp ? heightsize_ : -heightsize_);
    motion.yplus = beforeUp ? -speed_ : speed_;
  }
  play.latest = wave;
  if (rules_->drawsSlotColours) {
    // The ball scripts of the slot read it when their halves start.
    state_->slotColour[slot] = randomColour(random);
  }

  const glm::vec3 horizontalStart{motion.widthpos, play.meeting.y, rules_->spawnDepth};
  const glm::vec3 verticalStart{play.meeting.x, motion.heightpos, rules_->spawnDepth};

  std::array<Template*, 2> pair = templates_.halves[slot];
  bool turn = rules_->turnsHalves;
  if (state_->feaver == FeverState::Normal) {
    if (slot.number != 1 || score::getclearpoint(*state_) > 1) {
      int draw = random.rangeInclusive(1, 11);  // one pair in eleven is a fever pair
      for (Slot other : kSlots) {
        if (other != slot && state_->feaverappear[other] == 1) draw = 2;
      }
      state_->feaverappear[slot] = draw;
    }
    if (state_->feaverappear[slot] == 1) {
      pair = templates_.feverPair;
      if (slot.number == 1) turn = false;  // slot 1's fever pair keeps its drawn orientation
    }
  } else if (wave == Wave::Second) {
    pair = templates_.secondWave[slot];
  } else if (!play.gene) {
    return;  // the first wave's copy is already on its way
  } else {
    play.gene = false;
  }

  const glm::vec3 starts[2] = {horizontalStart, verticalStart};
  // Turned to face their way: a horizontal half 90 degrees moving right and 270 moving left, a
  // vertical half 180 moving up and not at all moving down.
  const float turns[2] = {motion.xplus > 0 ? 90.0F : 270.0F, motion.yplus > 0 ? 180.0F : 0.0F};
  for (int i = 0; i < 2; ++i) {
    pair[i]->def.transform.scale = {scalesize_, scalesize_, scalesize_};
    Object& half = w.instantiate(*pair[i], starts[i]);
    if (turn) half.transform.euler.z += turns[i];
    motion.halves[i] = half.id();
  }
}

float Round::firstPairSpeed() const {
  if (!rules_->firstPairSpeed) return speed_;
  if (continued()) {
    const float restoredPairs = static_cast<float>(score::getclearpoint(*state_) - 1);
    return restoredPairs * rules_->speedStep + rules_->startSpeed;
  }
  return *rules_->firstPairSpeed;
}

}  // namespace crosstap
