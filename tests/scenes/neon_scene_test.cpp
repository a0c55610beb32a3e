// The neon play scene: its halves look as large as they are hit, and a round with clears and a
// caught fever finds every part its scripts reach for.

#include <cmath>
#include <optional>

#include <gtest/gtest.h>

#include "support/play.h"
#include "trioballs/background.h"

namespace crosstap::testing {
namespace {

float hitRadius(const Object& half) { return half.collider->radius * half.transform.scale.x; }

float drawnWidth(const Object& object) { return object.sprite->extent * object.transform.scale.x; }

/// Where a pair of the given halves overlaps well, if it does.
std::optional<glm::vec2> overlapOf(Play& play, const std::string& first,
                                   const std::string& second) {
  Object* a = play.find(first);
  Object* b = play.find(second);
  if (a == nullptr || b == nullptr) return std::nullopt;
  const glm::vec2 at{a->transform.position.x, a->transform.position.y};
  const glm::vec2 d = at - glm::vec2{b->transform.position.x, b->transform.position.y};
  const float reach = 0.8F * (hitRadius(*a) + hitRadius(*b));
  if (d.x * d.x + d.y * d.y >= reach * reach) return std::nullopt;
  return at;
}

TEST(NeonScene, HalvesLookAsLargeAsTheyAreHit) {
  Play play("Main_neon");
  ASSERT_TRUE(play.runUntil([&] { return play.find(names::halfClone(Slot{1}, 1)) != nullptr; }));
  Object& half = *play.find(names::halfClone(Slot{1}, 1));
  const float r = play.world().camera().screenBottomRight().x;

  // 0.45 R across, whatever scale the round gives it.
  EXPECT_NEAR(hitRadius(half), 0.225F * r, 0.01F * r);
  EXPECT_NEAR(drawnWidth(half), 2 * hitRadius(half), 0.02F * r);
  // The tinted glass hugs the tube it belongs to.
  Object* glass = play.world().findChild(half, "circle");
  ASSERT_NE(glass, nullptr);
  EXPECT_GT(drawnWidth(*glass), 0.9F * drawnWidth(half));
  EXPECT_LT(drawnWidth(*glass), 1.15F * drawnWidth(half));
}

TEST(NeonScene, ClearsAndAFeverFindEveryPartTheyReachFor) {
  Play play("Main_neon");
  RoundState& round = play.state().round(Theme::Neon);
  bool caught = false;
  bool feverEnded = false;
  for (int frame = 0; frame < 60 * 120 && !feverEnded; ++frame) {
    if (round.feaver == FeverState::Normal) {
      for (Slot slot : kSlots) {
        if (auto at = overlapOf(play, names::halfClone(slot, 1), names::halfClone(slot, 2))) {
          play.pressWorld(*at);
          break;
        }
      }
      if (auto at = overlapOf(play, names::kFeverHorizontal + std::string("(Clone)"),
                              names::kFeverVertical + std::string("(Clone)"))) {
        play.pressWorld(*at);
      }
    }
    play.step();
    caught = caught || round.feaver != FeverState::Normal;
    feverEnded = play.find("neonfeaverendmoto(Clone)") != nullptr;
  }
  EXPECT_TRUE(caught);
  EXPECT_TRUE(feverEnded);
  EXPECT_GT(round.count, 1);
  // The drifting lights have taken the colour of a clear.
  const Colour& last = play.world().behaviourOn<haikeichange>("haikeichange").colour();
  EXPECT_GT(last.r + last.g + last.b, 0);
  EXPECT_EQ(play.world().faults(), 0);
}

}  // namespace
}  // namespace crosstap::testing
