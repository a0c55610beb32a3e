// The lit tiles' template, their spawner and their light: a half's tag names its slot, whose
// colour the tile shows until the half leaves and the fade begins.

#include "glass/tile.h"

#include <array>
#include <functional>
#include <optional>

#include "engine/world.h"
#include "shared/names.h"

namespace crosstap {

namespace {

// A tile's side in its own units; scaled by R (2.81 on the 540 × 960 screen) it is about half a
// world unit. Its trigger reaches 0.5 local units (1.4 world units) to either side of depth 1,
// through the halves' depth 2.
constexpr float kTileSide = 0.18F;
constexpr float kTriggerDepth = 0.5F;

// The slot whose halves carry this tag, "circle1" ... "circle10", or none. The tags are made
// once: every half that crosses a tile asks.
std::optional<Slot> slotTagged(const std::string& tag) {
  static const std::array<std::string, Slot::kCount> kTags = [] {
    std::array<std::string, Slot::kCount> tags;
    for (Slot slot : kSlots) tags[static_cast<std::size_t>(slot.number - 1)] = names::slotTag(slot);
    return tags;
  }();
  for (Slot slot : kSlots) {
    if (tag == kTags[static_cast<std::size_t>(slot.number - 1)]) return slot;
  }
  return std::nullopt;
}

}  // namespace

Template tileTemplate(GameState& game) {
  Template t;
  t.def.name = "haikei1";
  t.def.transform.position = {0, 0, glasshaikeicreate::kDepth};
  t.def.sprite = SpriteLook{
      .shape = Shape::Frame, .colour = glasshaikei::kFaint, .detail = 0.16F, .extent = kTileSide};
  t.def.collider3D = Collider3D{.kind = Collider3D::Kind::Box,
                                .halfSize = {kTileSide / 2, kTileSide / 2, kTriggerDepth},
                                .trigger = true,
                                .fixed = true};
  t.behaviours.push_back(make<glasshaikei>(std::ref(game)));
  return t;
}

void glasshaikeicreate::start() { scalesize_ = world().camera().screenBottomRight().x; }

void glasshaikeicreate::update() {
  if (no_ >= kTiles) return;
  World& w = world();
  // The screen's size of this frame; the scale stays the one taken at the start.
  const glm::vec3 bottomRight = w.camera().screenBottomRight();
  glm::vec3 pos{0, 0, kDepth};
  pos.x = w.random().range(-bottomRight.x, bottomRight.x);
  pos.y = w.random().range(-bottomRight.y, bottomRight.y);
  haikei1_->def.transform.scale = {scalesize_, scalesize_, scalesize_};
  w.instantiate(*haikei1_, pos);
  ++no_;
}

void glasshaikei::start() {
  if (Object& tile = self(); tile.sprite) tile.sprite->colour = kFaint;
}

void glasshaikei::update() {
  if (!change_) return;
  alpha_ -= kFade;
  show(alpha_);
  if (alpha_ < 0) change_ = false;
}

void glasshaikei::onTriggerEnter3D(Object& other) {
  const std::optional<Slot> slot = slotTagged(other.tag);
  if (!slot) return;
  // The colour of this moment: a later pair of the slot does not repaint a lit tile.
  colour_ = game_->ballSlot(Theme::Glass, *slot).colour;
  show(1);
}

void glasshaikei::onTriggerExit3D(Object& other) {
  // Whichever slot's half leaves, the fade is in the colour of the last to enter.
  if (!slotTagged(other.tag)) return;
  alpha_ = 1;
  change_ = true;
  show(1);
}

void glasshaikei::show(float alpha) {
  if (Object& tile = self(); tile.sprite) tile.sprite->colour = colour_.withAlpha(alpha);
}

}  // namespace crosstap
