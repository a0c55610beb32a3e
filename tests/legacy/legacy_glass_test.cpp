// The older glass round as a player meets it: any press on a half shatters its pair for a point,
// overlapping or not; a press on a fever half catches the fever, and the ring grows into a fever
// run that ends with a pane breaking; a second fever in the same scene runs the same way; a lost
// round shatters what is left and goes back to the glass title.

#include "glass/shard.h"
#include "legacy/click_explode.h"
#include "support/play.h"

namespace crosstap::testing {
namespace {

constexpr const char* kScene = "legacy_glass";

RoundState& glassRound(Play& play) { return play.state().round(Theme::Glass); }

/// Halves of any pair still switched on: what a sweep must not leave.
int halvesShown(Play& play) {
  int n = 0;
  play.world().forEach([&](const Object& o) {
    n += o.active && o.name.starts_with("circle") && o.name.ends_with("(Clone)") ? 1 : 0;
  });
  return n;
}

GlassClickExplode& controllerOf(Play& play) {
  return play.world().behaviourOn<GlassClickExplode>("Demo");
}

/// Whether a world point is on the screen, with a margin.
bool onScreen(const Object& object) {
  return std::abs(object.transform.position.x) < 2.3F &&
         std::abs(object.transform.position.y) < 4.5F;
}

int countNamed(Play& play, const std::string& prefix) {
  int n = 0;
  play.world().forEach([&](const Object& o) { n += o.name.starts_with(prefix) ? 1 : 0; });
  return n;
}

/// Plays until the named half is on screen; false when the round ends first.
bool runUntilShown(Play& play, const std::string& name) {
  return play.runUntil([&] {
    const Object* half = play.find(name);
    return half != nullptr && onScreen(*half);
  });
}

/// Presses every pair on screen the moment it shows, leaving the fever pair alone, until a fever
/// half is on screen; false when none comes.
bool runToFeverPair(Play& play) {
  return play.runUntil(
      [&] {
        if (const Object* fever = play.find("feaverball1(Clone)"); fever && onScreen(*fever)) {
          return true;
        }
        for (Slot slot : kSlots) {
          if (const Object* half = play.half(slot); half && onScreen(*half)) {
            play.tapHalf(slot);
            break;
          }
        }
        return false;
      },
      60 * 240);
}

/// The catch, the ring, the twenty-pair run and the fever end, from a fever pair on screen.
void playOneFever(Play& play, int fever) {
  RoundState& round = glassRound(play);
  Object& pressed = *play.find("feaverball2(Clone)");
  const glm::vec3 at = pressed.transform.position;
  const int before = round.count;
  play.pressWorld({at.x, at.y});
  play.step();

  ASSERT_EQ(round.feaver, FeverState::Intro) << "fever " << fever;
  EXPECT_EQ(round.count, before + 1) << "the catch's own point";
  EXPECT_FALSE(pressed.active) << "shattered, so not pressed or found again";
  EXPECT_EQ(play.find("feaverball1(Clone)"), nullptr);
  for (Slot slot : kSlots) EXPECT_FALSE(round.tamadraw[slot]) << slot.number;
  EXPECT_EQ(halvesShown(play), 0) << "every other pair is shattered away";
  // The ring starts at the pressed half and has grown its first step in the catch's frame, as
  // every fever's ring does.
  Object* ring = play.find("clashfeaverball(Clone)");
  ASSERT_NE(ring, nullptr);
  EXPECT_NEAR(ring->transform.position.x, at.x, 1e-4F);
  EXPECT_NEAR(ring->transform.position.y, at.y, 1e-4F);
  EXPECT_FLOAT_EQ(ring->transform.position.z, at.z);
  const float base = play.world().camera().screenBottomRight().x * 0.4F;
  EXPECT_NEAR(ring->transform.scale.x, base + RingGrowth::kGrowth, 1e-4F) << "fever " << fever;
  EXPECT_NEAR(ring->mesh->material.colour.a, 0.9F, 1e-5F) << "fever " << fever;

  ASSERT_TRUE(play.runUntil([&] { return round.feaver == FeverState::Run; }, 120));
  EXPECT_FLOAT_EQ(ring->transform.position.z, 1) << "behind the run";
  // Presses during the fever do nothing.
  const Object* runHalf = nullptr;
  play.runUntil([&] {
    runHalf = play.find("circle1(1)(Clone)");
    return runHalf != nullptr && onScreen(*runHalf);
  });
  ASSERT_NE(runHalf, nullptr);
  const int runStart = round.count;
  play.tapHalf(Slot{1});
  play.step();
  EXPECT_TRUE(runHalf->active) << "fever " << fever;
  EXPECT_EQ(round.count, runStart);

  ASSERT_TRUE(play.runUntil([&] { return round.feaver == FeverState::Normal; }, 60 * 10));
  EXPECT_EQ(round.count, before + 21) << "the catch and twenty run pairs";
  EXPECT_EQ(play.find("clashfeaverball(Clone)"), nullptr);
  EXPECT_GT(countNamed(play, "warerusource(Clone) piece"), 20) << "the pane breaks finely";
  const FractureSettings& after = play.world().fracture().settings;
  EXPECT_EQ(after.fragments, 20);
  EXPECT_FLOAT_EQ(after.radius, 3);
  EXPECT_FLOAT_EQ(after.force, 20);
}

TEST(LegacyGlass, AnyPressOnAHalfShattersItsPairForOnePointEvenThroughATile) {
  Play play(kScene, 3);
  ASSERT_TRUE(runUntilShown(play, "circle1(1)(Clone)"));
  Object& horizontal = *play.half(Slot{1}, 1);
  Object& vertical = *play.half(Slot{1}, 2);
  ASSERT_FALSE(play.overlapping(Slot{1})) << "the halves are still apart";
  // A faint tile in front of the half, as the live scene lays them, lets the press through.
  const glm::vec3 at = horizontal.transform.position;
  play.world().spawn({.name = "tile",
                      .transform = {{at.x, at.y, 1}, {1, 1, 1}},
                      .collider3D = Collider3D{.trigger = true, .fixed = true}});
  play.tapHalf(Slot{1});
  play.step();

  RoundState& round = glassRound(play);
  EXPECT_EQ(round.count, 1);
  EXPECT_FALSE(round.tamadraw[Slot{1}]);
  EXPECT_FALSE(horizontal.active);
  EXPECT_FALSE(vertical.active);
  EXPECT_EQ(play.half(Slot{1}), nullptr) << "a shattered half is not found";
  EXPECT_GT(countNamed(play, "circle1(1)(Clone) piece"), 1);
  // Slot 1's burst throws five to eight shards from the press.
  const int shards = countNamed(play, "hahen1_");
  EXPECT_GE(shards, glassclash::kFewest);
  EXPECT_LE(shards, glassclash::kMost);

  // Pressing the same place again scores nothing: the shattered half is not pressed again.
  const ObjectId gone = horizontal.id();
  play.pressWorld({at.x, at.y});
  play.step();
  EXPECT_EQ(round.count, 1);
  play.step(static_cast<int>(GlassClickExplode::kHalvesLinger * 60) + 1);
  EXPECT_EQ(play.world().get(gone), nullptr) << "removed once its pieces have flown";
  EXPECT_EQ(play.world().faults(), 0);
}

TEST(LegacyGlass, SecondaryPressGreysTheFeverPairAndCatchesNothing) {
  Play play(kScene, 5);
  ASSERT_TRUE(runToFeverPair(play));
  RoundState& round = glassRound(play);
  const int before = round.count;
  Object& horizontal = *play.find("feaverball1(Clone)");
  play.pressWorld({horizontal.transform.position.x, horizontal.transform.position.y},
                  /*secondary=*/true);
  play.step();

  EXPECT_EQ(round.feaver, FeverState::Normal);
  EXPECT_EQ(round.count, before);
  EXPECT_TRUE(horizontal.active);
  for (const char* name : {"feaverball1(Clone)", "feaverball2(Clone)"}) {
    const Object* half = play.find(name);
    ASSERT_NE(half, nullptr) << name;
    const Colour glow = half->mesh->material.emission;
    EXPECT_FLOAT_EQ(glow.r, 0.5F) << name;
    EXPECT_FLOAT_EQ(glow.b, 0.5F) << name;
  }
  EXPECT_EQ(play.world().faults(), 0);
}

TEST(LegacyGlass, ASecondFeverInTheSameSceneRunsLikeTheFirst) {
  Play play(kScene, 5);
  play.world().fracture().settings.force = 99;  // whatever the service held before
  for (int fever = 1; fever <= 2; ++fever) {
    ASSERT_TRUE(runToFeverPair(play)) << "fever " << fever;
    playOneFever(play, fever);
    if (::testing::Test::HasFatalFailure()) return;
  }
  EXPECT_EQ(play.world().sceneName(), kScene);
  EXPECT_EQ(play.world().faults(), 0);
}

TEST(LegacyGlass, ALostRoundShattersWhatIsLeftAndReturnsToTheTitle) {
  Play play(kScene, 3);
  RoundState& round = glassRound(play);
  ASSERT_TRUE(runUntilShown(play, "circle1(1)(Clone)"));
  play.tapHalf(Slot{1});
  play.step();
  ASSERT_EQ(round.count, 1);

  // Nothing more is pressed, so a pair goes too far.
  ASSERT_TRUE(play.runUntil([&] { return !play.find(names::kController); }, 60 * 30));
  for (Slot slot : kSlots) EXPECT_FALSE(round.tamadraw[slot]) << slot.number;
  EXPECT_EQ(halvesShown(play), 0);
  EXPECT_EQ(countNamed(play, "ContinueCanvas"), 0) << "no continue is offered";
  // Nothing is kept for a continue or counted as a game; the round itself keeps its score.
  EXPECT_FALSE(play.prefs().has("playcount"));
  EXPECT_FALSE(play.prefs().has("ContinueSpeed"));
  EXPECT_FALSE(round.pointget);
  play.step(static_cast<int>(GlassClickExplode::kTitleDelay * 60) + 1);
  EXPECT_EQ(play.world().sceneName(), "Start_glass");
  EXPECT_EQ(glassRound(play).count, 0);
  EXPECT_EQ(play.world().faults(), 0);
}

TEST(LegacyGlass, AGameOverWithNoPairOnlyReturnsToTheTitleHalfASecondLater) {
  Play play(kScene, 3);
  play.step();
  controllerOf(play).gameover();
  play.step(static_cast<int>(GlassClickExplode::kTitleDelay * 60) - 1);
  EXPECT_EQ(play.world().sceneName(), kScene);
  play.step(2);
  EXPECT_EQ(play.world().sceneName(), "Start_glass");
  EXPECT_EQ(play.world().faults(), 0);
}

}  // namespace
}  // namespace crosstap::testing
