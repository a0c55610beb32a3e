// The cyber play scene's halves: parts as wide as the collider on a phone and a tablet, and an
// overlap that is marked and cleared by a tap.

#include <optional>

#include <gtest/gtest.h>

#include "support/play.h"

namespace crosstap::testing {
namespace {

constexpr Slot kFirst{1};

RoundState& cyber(Play& play) { return play.state().round(Theme::Cyber); }

Object* part(Play& play, const Object& half, const char* name) {
  return play.world().findChild(half, name);
}

// The round scales only the half; its parts carry their own size, so they must be built to the
// same width or the look drifts from the collider that judges the taps.
void expectPartsAsWideAsCollider(Play& play) {
  ASSERT_TRUE(play.runUntil([&] { return play.half(kFirst) != nullptr; }));
  const Object& half = *play.half(kFirst);
  ASSERT_TRUE(half.collider && half.sprite);
  const float collider = 2 * half.collider->radius * half.transform.scale.x;
  EXPECT_NEAR(half.sprite->extent * half.transform.scale.x, collider, 1e-3F);
  const Object* mark = part(play, half, "ring2");
  ASSERT_TRUE(mark != nullptr && mark->sprite);
  EXPECT_NEAR(mark->sprite->extent * mark->transform.scale.x, collider, 1e-3F);
  const Object* ring = part(play, half, "ring1");
  ASSERT_TRUE(ring != nullptr && ring->particles);
  EXPECT_LT(ring->particles->settings.startSize, collider);
  EXPECT_GT(ring->particles->settings.startSize, 0.75F * collider);
}

TEST(CyberScene, HalfPartsAreAsWideAsTheColliderOnAPhone) {
  Play play("Main_cyber3");
  expectPartsAsWideAsCollider(play);
}

TEST(CyberScene, HalfPartsAreAsWideAsTheColliderOnATablet) {
  Play play(settingsFor("Main_cyber3"), aTablet());
  expectPartsAsWideAsCollider(play);
}

TEST(CyberScene, AnOverlapIsMarkedAndATapClearsItWithoutAFault) {
  Play play("Main_cyber3", 3);
  std::optional<Slot> slot;
  ASSERT_TRUE(play.runUntil(
      [&] {
        if (cyber(play).feaver != FeverState::Normal) return false;
        for (Slot s : kSlots) {
          if (cyber(play).tamadraw[s] && play.overlapping(s)) slot = s;
        }
        return slot.has_value();
      },
      60 * 60));
  const Object& half = *play.half(*slot);
  const Object* mark = part(play, half, "ring2");
  const Object* ring = part(play, half, "ring1");
  ASSERT_TRUE(mark != nullptr && ring != nullptr);
  EXPECT_TRUE(mark->active);
  EXPECT_FALSE(ring->active);

  const int before = cyber(play).count;
  play.tapHalf(*slot);
  play.step(2);
  EXPECT_EQ(cyber(play).count, before + 1);
  bool sparks = false;
  play.world().forEach([&](const Object& object) {
    if (object.name.starts_with("cypa") && object.name.ends_with("(Clone)")) sparks = true;
  });
  EXPECT_TRUE(sparks);
  EXPECT_EQ(play.world().faults(), 0);
}

}  // namespace
}  // namespace crosstap::testing
