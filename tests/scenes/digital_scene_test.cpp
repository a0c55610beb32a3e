// The digital play scene's halves: seen and hit at the same size, with every part their scripts
// reach for.

#include <cmath>
#include <optional>

#include <gtest/gtest.h>

#include "support/play.h"

namespace crosstap::testing {
namespace {

// The round scales only the half; its pixel grid carries its own size, so it must be built to
// the half's width or the look drifts from the collider that judges the taps. The half is seen
// `share` of R wide.
void expectPixelsInsideTheCollider(Play& play, float share) {
  ASSERT_TRUE(play.runUntil([&] { return play.half(Slot{1}) != nullptr; }));
  play.step();
  Object& half = *play.half(Slot{1});
  const float right = play.world().camera().screenBottomRight().x;
  ASSERT_TRUE(half.sprite && half.collider);
  const float seen = half.transform.scale.x * half.sprite->extent;
  EXPECT_NEAR(seen, share * right, 0.01F);
  EXPECT_NEAR(2 * half.collider->radius * half.transform.scale.x, seen, 0.01F);

  int pixels = 0;
  for (const DrawShape& shape : play.world().drawList().world) {
    if (shape.look.shape != Shape::Square || shape.look.order != 3) continue;
    const float from = std::hypot(shape.centre.x - half.transform.position.x,
                                  shape.centre.y - half.transform.position.y);
    if (from > seen) continue;  // another half's
    EXPECT_LT(from + shape.size.x * 0.5F, seen * 0.5F);
    EXPECT_GT(shape.size.x, seen * 0.05F);
    ++pixels;
  }
  EXPECT_GE(pixels, 30);
}

TEST(DigitalScene, PixelsFillTheColliderOnAPhone) {
  Play play("Main_digital3");
  expectPixelsInsideTheCollider(play, 0.45F);
}

TEST(DigitalScene, PixelsFillTheColliderOnATablet) {
  Play play(settingsFor("Main_digital3"), aTablet());
  expectPixelsInsideTheCollider(play, 0.405F);
}

TEST(DigitalScene, HalvesHaveTheirPartsAndClearsRunWithoutAFault) {
  Play play("Main_digital3");
  ASSERT_TRUE(play.runUntil([&] { return play.half(Slot{1}, 2) != nullptr; }));
  play.step();
  World& w = play.world();
  for (int which = 1; which <= 2; ++which) {
    Object& half = *play.half(Slot{1}, which);
    for (const char* name : {"en", "mawari", "michi"}) {
      Object* part = w.findChild(half, name);
      ASSERT_NE(part, nullptr) << name;
      EXPECT_TRUE(part->particles) << name;
    }
    Object* mark = w.findChild(half, "en2");
    ASSERT_NE(mark, nullptr);
    EXPECT_FALSE(mark->active);
  }

  // An overlap lights the mark; a tap in it scores and bursts into digits, and the clear
  // effects find every part they colour.
  std::optional<Slot> slot;
  ASSERT_TRUE(play.runUntil([&] {
    for (Slot s : kSlots) {
      if (play.rounds().tamadraw[s] && play.overlapping(s)) slot = s;
    }
    return slot.has_value();
  }));
  const Object& half = *play.half(*slot);
  EXPECT_TRUE(w.findChild(half, "en2")->active);
  EXPECT_FALSE(w.findChild(half, "en")->active);
  const int before = play.rounds().count;
  play.tapHalf(*slot);
  play.step(2);
  EXPECT_EQ(play.rounds().count, before + 1);
  bool digits = false;
  w.forEach([&](const Object& object) {
    if (object.name.starts_with("neonpa") && object.name.ends_with("(Clone)")) digits = true;
  });
  EXPECT_TRUE(digits);
  play.step(60);
  EXPECT_EQ(w.faults(), 0);
}

}  // namespace
}  // namespace crosstap::testing
