// The three-slot rounds at work: a pair in each slot, a new one after each clear, their speeds
// and their game over.

#include "legacy/three_slot.h"

#include <cmath>
#include <string>

#include "engine/world.h"
#include "legacy/game_over.h"
#include "shared/names.h"
#include "shared/screen_corners.h"

namespace crosstap {

std::optional<float> ThreeSlotController::tierSpeed(Slot slot, int count, int pixels) {
  const auto w = static_cast<float>(pixels);
  if (count >= 46) return w / 4000;
  if (count >= 34) return w / 5000;
  if (count >= 24) return w / 6000;
  if (count >= 16) return w / 7000;
  if (slot.number == 3) return std::nullopt;
  if (count >= 9) return w / 8000;
  return w / 9000;
}

void ThreeSlotController::start() {
  World& w = world();
  w.setTargetFrameRate(60);
  pair(Slot{2}).createokay = true;
  logScreenCorners(w.camera());
  const glm::vec3 topLeft = w.camera().screenTopLeft();
  const glm::vec3 bottomRight = w.camera().screenBottomRight();
  scalesize_ = bottomRight.x / 3;
  heightsize_ = 2 * topLeft.y;
  widthsize_ = 2 * bottomRight.x;
  scoreText_ = w.byName(names::kScoreObject).id();

  // Each round starts from nothing, whatever an earlier one left.
  state() = {};
  tamaseisei();
}

void ThreeSlotController::tamaseisei() {
  for (int n = 1; n <= kSlots; ++n) tamaseisei(Slot{n});
}

void ThreeSlotController::update() {
  World& w = world();
  if (Object* text = w.get(scoreText_); text != nullptr && text->text) {
    text->text->text = std::to_string(state().count);
  }
  const int count = state().count;
  const float halfWidth = widthsize_ * 0.5F;

  // Slot 1 goes by the frame's time; slots 2 and 3 a whole step each frame.
  if (!pair(Slot{1}).createokay) {
    run(Slot{1}, std::abs(pair(Slot{1}).widthpos) + halfWidth, w.time().deltaTime);
  }
  if (!pair(Slot{2}).createokay && count >= kSecondSlotScore) {
    run(Slot{2}, pair(Slot{2}).width1tama + halfWidth, 1);
  }
  if (!pair(Slot{3}).createokay && count >= kThirdSlotScore) {
    run(Slot{3}, pair(Slot{3}).width1tama + halfWidth, 1);
  }
}

void ThreeSlotController::run(Slot slot, float reach, float step) {
  World& w = world();
  Pair& p = pair(slot);
  Object* horizontal = w.get(p.en[0]);
  Object* vertical = w.get(p.en[1]);
  if (horizontal == nullptr || vertical == nullptr) return;
  if (p.kyori >= reach) {
    w.destroy(p.en[0]);
    w.destroy(p.en[1]);
    if (slot.number != 3) endLegacyRound(w, *game_, state().count);
    destroyed(slot) = true;
  }
  if (destroyed(slot)) return;
  p.kyori = std::abs(horizontal->transform.position.x - p.widthpos);
  horizontal->transform.position.x += p.xplus * step;
  vertical->transform.position.y += p.yplus * step;
}

void ThreeSlotController::tamaseisei(Slot slot) {
  World& w = world();
  Random& random = w.random();
  const glm::vec3 topLeft = w.camera().screenTopLeft();
  const glm::vec3 bottomRight = w.camera().screenBottomRight();
  const float r = bottomRight.x;
  const int count = state().count;
  const int pixels = w.camera().screenWidth();
  Pair& p = pair(slot);

  // Above a score of 8 slot 1 takes slot 2's tier, as fast a second as slot 2 is a frame
  // apart at 60 frames a second.
  if (slot.number == 1) {
    p.speed = count <= 8 ? kSlowSpeed : *tierSpeed(Slot{2}, count, pixels) * kFramesPerSecond;
  } else if (const auto tier = tierSpeed(slot, count, pixels)) {
    p.speed = *tier;
  }

  const float x = random.range(topLeft.x + 1, r - 1);
  const float y = random.range(bottomRight.y + 1, topLeft.y - 1);
  // Slots 2 and 3 start a screen half-width further out than slot 1.
  const float d = slot.number == 1 ? heightsize_ : heightsize_ + widthsize_ * 0.5F;
  if (slot.number != 1) p.width1tama = x + d;
  const bool fromLeft = random.rangeInclusive(0, 1) == 1;
  const bool fromBelow = random.rangeInclusive(0, 1) == 1;
  p.widthpos = fromLeft ? x - d : x + d;
  p.xplus = fromLeft ? p.speed : -p.speed;
  p.heightpos = fromBelow ? y - d : y + d;
  p.yplus = fromBelow ? p.speed : -p.speed;

  const auto index = static_cast<std::size_t>(slot.index());
  Template& horizontal = *circle_[index][0];
  Template& vertical = *circle_[index][1];
  horizontal.def.transform.scale = {scalesize_, scalesize_, 1};
  vertical.def.transform.scale = {scalesize_, scalesize_, 1};
  p.en[0] = w.instantiate(horizontal, {p.widthpos, y, kPairDepth}).id();
  p.en[1] = w.instantiate(vertical, {x, p.heightpos, kPairDepth}).id();

  // A fresh pair is free to move, as far as the controller lets the slot move at all.
  if (slot.number == 1 || rules_->freesLaterSlots) p.createokay = false;
}

}  // namespace crosstap
