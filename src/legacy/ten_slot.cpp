// The ten-slot round at work: its fixed list of pair times, the speed rows, and the game over
// when a pair goes too far.

#include "legacy/ten_slot.h"

#include <cmath>
#include <string>

#include "engine/world.h"
#include "legacy/game_over.h"
#include "shared/names.h"
#include "shared/screen_corners.h"

namespace crosstap {

namespace {
constexpr int kShrinkingGaps = 31;  // entries whose gaps shrink; a steady 0.7 s after them
constexpr float kSteadyGap = 0.7F;
}  // namespace

float tenSlotSpeed(Slot slot, int count, float speed) {
  const SpeedRow& row = kTenSlotSpeeds[slot];
  for (std::size_t i = 0; i < row.count; ++i) {
    if (count > row.steps[i].above) speed = row.steps[i].speed;
  }
  return speed;
}

float cybercreate::generationTime(int k) {
  const auto shrinking = [](int n) {
    const auto f = static_cast<float>(n);
    return f - 0.005F * f * (f - 1);
  };
  if (k <= kShrinkingGaps) return shrinking(k);
  return shrinking(kShrinkingGaps) + kSteadyGap * static_cast<float>(k - kShrinkingGaps);
}

void cybercreate::start() {
  World& w = world();
  w.setTargetFrameRate(60);
  logScreenCorners(w.camera());
  const glm::vec3 topLeft = w.camera().screenTopLeft();
  const glm::vec3 bottomRight = w.camera().screenBottomRight();
  scalesize_ = bottomRight.x * 0.5F * 4 / 5;
  heightsize_ = 2 * topLeft.y;
  widthsize_ = 2 * bottomRight.x;
  scoreText_ = w.byName(names::kScoreObject).id();

  // Each round starts from nothing, whatever an earlier one left.
  state().count = 0;
  state().tamadraw = {};
  tamaseisei(Slot{1});
}

void cybercreate::update() {
  World& w = world();
  const float dt = w.time().deltaTime;
  mTime_ += dt;

  // Entry k places slot (k mod 10) + 1: slot 2 first, as slot 1 is placed at the start.
  for (int k = 1; k <= kEntries; ++k) {
    auto& done = created_[static_cast<std::size_t>(k - 1)];
    if (done || mTime_ < generationTime(k)) continue;
    tamaseisei(Slot{k % Slot::kCount + 1});
    done = true;
  }

  if (Object* text = w.get(scoreText_); text != nullptr && text->text) {
    text->text->text = std::to_string(state().count);
  }

  for (Slot slot : kSlots) {
    if (!state().tamadraw[slot]) continue;
    Object* horizontal = w.get(pairs_[slot].en[0]);
    Object* vertical = w.get(pairs_[slot].en[1]);
    if (horizontal == nullptr || vertical == nullptr) continue;
    // Slots 1 and 2 test the distance they have just measured; slots 3 to 10 test the one
    // measured a frame before, so they go a frame further before the round ends.
    if (slot.number <= 2) {
      advance(slot, *horizontal, *vertical, dt);
      if (goneTooFar(slot)) miss(slot);
    } else {
      if (goneTooFar(slot)) {
        miss(slot);
        continue;
      }
      advance(slot, *horizontal, *vertical, dt);
    }
  }
}

void cybercreate::advance(Slot slot, Object& horizontal, Object& vertical, float dt) {
  Pair& pair = pairs_[slot];
  pair.kyori = std::abs(horizontal.transform.position.x - pair.widthpos);
  horizontal.transform.position.x += pair.xplus * dt;
  vertical.transform.position.y += pair.yplus * dt;
}

bool cybercreate::goneTooFar(Slot slot) const {
  const Pair& pair = pairs_[slot];
  return pair.kyori >= std::abs(pair.widthpos) + widthsize_;
}

void cybercreate::miss(Slot slot) {
  World& w = world();
  w.destroy(pairs_[slot].en[0]);
  w.destroy(pairs_[slot].en[1]);
  state().tamadraw[slot] = false;
  endLegacyRound(w, *game_, state().count);
}

void cybercreate::tamaseisei(Slot slot) {
  World& w = world();
  Random& random = w.random();
  const glm::vec3 topLeft = w.camera().screenTopLeft();
  const glm::vec3 bottomRight = w.camera().screenBottomRight();
  const float r = bottomRight.x;
  const bool first = slot.number == 1 && !tamafirst_;
  Pair& pair = pairs_[slot];
  const Pair& previous = pairs_[slot.previous()];

  state().tamadraw[slot] = true;

  // Slot 1 builds on its own last speed; the others start from their base each time.
  if (slot.number == 1) {
    pair.speed = first ? kFirstSpeed : tenSlotSpeed(slot, state().count, pair.speed);
  } else {
    pair.speed = tenSlotSpeed(slot, state().count, kTenSlotSpeeds[slot].base);
  }

  // A meeting point clear of the previous slot's, so that neighbouring pairs do not meet on top
  // of each other.
  const auto draw = [&] {
    pair.width = random.range(topLeft.x + 1, r - 1);
    pair.height = random.range(bottomRight.y + 1, topLeft.y - 1);
  };
  const auto nearPrevious = [&] {
    return std::abs(pair.width - previous.width) < scalesize_ &&
           std::abs(pair.height - previous.height) < scalesize_;
  };
  // A slot placed again before the next slot has had a pair keeps where it meets.
  if (!pair.zahyou) {
    draw();
    while (!first && nearPrevious()) draw();
    pair.zahyou = true;
  }
  pairs_[slot.previous()].zahyou = false;

  // Start points: a random side for the round's first pair, then each pair against the last.
  const float d = heightsize_;
  bool fromLeft = false;
  bool fromBelow = false;
  if (first) {
    fromLeft = random.rangeInclusive(0, 1) == 1;
    fromBelow = random.rangeInclusive(0, 1) == 1;
    tamafirst_ = true;
  } else {
    fromLeft = previous.xplus <= 0;
    fromBelow = previous.yplus <= 0;
  }
  pair.widthpos = fromLeft ? pair.width - d : pair.width + d;
  pair.xplus = fromLeft ? pair.speed : -pair.speed;
  pair.heightpos = fromBelow ? pair.height - d : pair.height + d;
  pair.yplus = fromBelow ? pair.speed : -pair.speed;

  state().slotColour[slot] = randomColour(random);

  Template& horizontal = *circle_[slot][0];
  Template& vertical = *circle_[slot][1];
  horizontal.def.transform.scale = {scalesize_, scalesize_, scalesize_};
  vertical.def.transform.scale = {scalesize_, scalesize_, scalesize_};
  pair.en[0] = w.instantiate(horizontal, {pair.widthpos, pair.height, kPairDepth}).id();
  pair.en[1] = w.instantiate(vertical, {pair.width, pair.heightpos, kPairDepth}).id();
}

}  // namespace crosstap
