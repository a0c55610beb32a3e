// The cyber, digital and neon ball scripts as a player meets them: a press in the overlap clears
// the pair once, with its effects, sound, point and background; the overlap is marked in each
// theme's way; the halves start in the slot colour.

#include "board.h"

namespace crosstap::testing {
namespace {

class EveryTheme : public ::testing::TestWithParam<const ThemeSetup*> {};

INSTANTIATE_TEST_SUITE_P(Trio, EveryTheme, ::testing::Values(&kNeon, &kCyber, &kDigital),
                         [](const auto& info) { return std::string(info.param->name); });

TEST_P(EveryTheme, PressInTheOverlapClearsThePairOnce) {
  Board board(*GetParam());
  board.spawnPair(true);
  ASSERT_TRUE(board.half(1)->find<syoutotu>()->touching());
  ASSERT_TRUE(board.half(2)->find<syoutotu>()->touching());
  const glm::vec3 at = board.half(2)->transform.position;
  board.pressHalf(2);

  // Both halves carry the script and judge the same press: still one point, one sound and one
  // copy of each effect.
  EXPECT_EQ(board.round().count, 1);
  EXPECT_EQ(board.round().scoreup, ScorePulse::Growing);
  EXPECT_FALSE(board.round().tamadraw[board.slot]);
  EXPECT_EQ(board.bare.audio.takeStarted(), std::vector<std::string>{kClearSound});
  EXPECT_EQ(board.half(1), nullptr);
  EXPECT_EQ(board.half(2), nullptr);
  for (const auto& [name, rules] : GetParam()->effects) {
    ASSERT_EQ(board.copies(name), 1) << name;
    const glm::vec3 placed = board.world().byName(std::string(name) + "(Clone)").transform.position;
    EXPECT_NEAR(placed.x, at.x, 1e-4F);
    EXPECT_NEAR(placed.y, at.y, 1e-4F);
    EXPECT_EQ(placed.z, syoutotu::kEffectDepth);
  }
  EXPECT_EQ(board.world().faults(), 0);
}

TEST_P(EveryTheme, PressesThatClearNothing) {
  struct Case {
    const char* what;
    bool overlap;
    FeverState feaver;
    bool onHalf;
    bool storesTapPoint;
  };
  const Case cases[] = {
      {"halves apart", false, FeverState::Normal, true, true},
      {"empty space beside the pair", true, FeverState::Normal, false, true},
      {"fever intro", true, FeverState::Intro, true, false},
      {"fever run", true, FeverState::Run, true, false},
  };
  for (const Case& c : cases) {
    Board board(*GetParam());
    board.spawnPair(c.overlap);
    board.round().feaver = c.feaver;
    board.memory().aTapPoint = {9, 9, 9};
    if (c.onHalf) {
      board.pressHalf(1);
    } else {
      board.press({2.5F, -3});
    }
    EXPECT_EQ(board.round().count, 0) << c.what;
    EXPECT_TRUE(board.round().tamadraw[board.slot]) << c.what;
    EXPECT_NE(board.half(1), nullptr) << c.what;
    EXPECT_TRUE(board.bare.audio.takeStarted().empty()) << c.what;
    EXPECT_EQ(board.memory().aTapPoint != glm::vec3(9, 9, 9), c.storesTapPoint) << c.what;
    // The overlap is still marked in the fever.
    EXPECT_EQ(board.half(1)->find<syoutotu>()->touching(), c.overlap) << c.what;
  }
}

TEST_P(EveryTheme, OnlyTheSlotUnderThePressMayClear) {
  Board board(*GetParam(), Slot{3});
  board.spawnPair(true);
  // Slot 4's half lies apart from its partner, under the press; slot 3 overlaps elsewhere.
  Object& other = board.world().spawn({.name = names::halfClone(Slot{4}, 1),
                                       .tag = names::slotTag(Slot{4}),
                                       .transform = {{1.5F, 3, 1}},
                                       .collider = Collider2D{}});
  board.world().spawn({.name = names::halfClone(Slot{4}, 2),
                       .tag = names::slotTag(Slot{4}),
                       .transform = {{-1.5F, 3, 1}},
                       .collider = Collider2D{}});
  board.bare.run();
  board.press({other.transform.position.x, other.transform.position.y});
  EXPECT_EQ(board.round().count, 0);
  EXPECT_NE(board.half(1), nullptr);
}

TEST_P(EveryTheme, AHalfOfAnotherSlotPassingOverChangesNothing) {
  Board board(*GetParam());
  board.spawnPair(false);
  const auto looks = [&] {
    std::vector<std::pair<bool, Colour>> seen;
    board.world().forEach([&](const Object& o) {
      if (o.parent == board.half(1)->id()) seen.emplace_back(o.active, o.sprite->colour);
    });
    return seen;
  };
  const auto before = looks();
  board.world().spawn({.name = "circle5(1)(Clone)",
                       .tag = names::slotTag(Slot{5}),
                       .transform = {{-1.4F, 0, 1}},
                       .collider = Collider2D{}});
  board.bare.run();
  EXPECT_FALSE(board.half(1)->find<syoutotu>()->touching());
  EXPECT_EQ(looks(), before);
}

TEST_P(EveryTheme, AHalfShortOfItsPartsTakesNoOverlap) {
  // Only the horizontal half judges; its parts are gone, so the overlap cue cannot be shown.
  Board board(*GetParam(), Slot{3}, false);
  board.spawnPair(false);
  std::vector<ObjectId> parts;
  board.world().forEach([&](const Object& o) {
    if (o.parent == board.half(1)->id()) parts.push_back(o.id());
  });
  for (ObjectId id : parts) board.world().destroy(id);
  board.bare.run();
  board.half(2)->transform.position.x = -1.2F;
  board.bare.run();
  EXPECT_FALSE(board.half(1)->find<syoutotu>()->touching());
  EXPECT_GT(board.world().faults(), 0) << "the scene's fault is told";
  board.pressHalf(1);
  EXPECT_EQ(board.round().count, 0) << "no press is taken on an unmarked overlap";
  EXPECT_NE(board.half(1), nullptr);
}

TEST(NeonBallScript, ClearRecoloursTheBackgroundHalfASecondLater) {
  Board board(kNeon, Slot{4});
  board.spawnPair(true, {0.3F, 0.6F, 0.9F, 1});
  board.pressHalf(1);
  const auto& back = *board.world().at(board.neonback).particles->colorAnimation;
  board.bare.run(28);
  EXPECT_EQ(back, kTemplateAnimation) << "not before half a second";
  board.bare.run(2);
  EXPECT_EQ(back[1], (Colour{0.3F, 0.6F, 0.9F, 1}));
  EXPECT_EQ(back[3], back[1]);
}

TEST(CyberBallScript, NeedsNoBackground) {
  Board board(kCyber);
  board.world().destroy(board.world().byName(haikeichange::kObjectName).id());
  board.bare.run();
  board.spawnPair(true);
  board.pressHalf(1);
  EXPECT_EQ(board.round().count, 1);
  EXPECT_EQ(board.world().faults(), 0);
}

TEST(NeonBallScript, TubesTurnWhiteInTheOverlapAndFainterAfter) {
  Board board(kNeon);
  board.spawnPair(false);
  const Colour slot = Board::kSlotColour;
  Object& circle = board.partOf(1, "circle");
  Object& paren = board.partOf(1, "paren");
  Object& stars = board.partOf(1, "Stars");
  const auto fadesFrom = [&](Colour c) {
    const Gradient& g = paren.particles->colourOverLifetime;
    return g.at(0) == c.withAlpha(1) && g.at(1) == c.withAlpha(0);
  };
  EXPECT_EQ(circle.sprite->colour, slot.withAlpha(120.0F / 255));
  EXPECT_TRUE(fadesFrom(slot));
  EXPECT_EQ(stars.particles->settings.startColor, slot);

  // The overlap begins and ends twice: white at 66/255, then the slot colour at 66/255.
  for (int time = 0; time < 2; ++time) {
    board.moveSecondHalf(true);
    EXPECT_EQ(circle.sprite->colour, kWhite.withAlpha(66.0F / 255));
    EXPECT_TRUE(fadesFrom(kWhite));
    EXPECT_EQ(stars.particles->settings.startColor, kWhite);
    board.moveSecondHalf(false);
    EXPECT_EQ(circle.sprite->colour, slot.withAlpha(66.0F / 255));
    EXPECT_TRUE(fadesFrom(slot));
    EXPECT_EQ(stars.particles->settings.startColor, slot);
  }
}

// Cyber swaps its rings on the first half; digital shows its marked disc on the second. Cyber's
// slots 1 and 2 start with both rings on, as the templates have them, until the first overlap.
TEST(TrioBallScripts, ThePartsSwapExactlyWhileTheHalvesOverlap) {
  const struct {
    const ThemeSetup* setup;
    Slot slot;
    int half;
    const char* apart;
    const char* overlap;
    bool bothAtFirst;
  } cases[] = {
      {&kCyber, Slot{1}, 1, "ring1", "ring2", true},
      {&kCyber, Slot{2}, 1, "ring1", "ring2", true},
      {&kCyber, Slot{3}, 1, "ring1", "ring2", false},
      {&kCyber, Slot{10}, 1, "ring1", "ring2", false},
      {&kDigital, Slot{3}, 2, "en", "en2", false},
  };
  for (const auto& c : cases) {
    const std::string what = std::string(c.setup->name) + " slot " + std::to_string(c.slot.number);
    Board board(*c.setup, c.slot);
    board.spawnPair(false);
    EXPECT_TRUE(board.partOf(c.half, c.apart).active) << what;
    EXPECT_EQ(board.partOf(c.half, c.overlap).active, c.bothAtFirst) << what;
    for (const bool overlapping : {true, false}) {
      board.moveSecondHalf(overlapping);
      EXPECT_EQ(board.partOf(c.half, c.apart).active, !overlapping) << what;
      EXPECT_EQ(board.partOf(c.half, c.overlap).active, overlapping) << what;
    }
  }
}

TEST(CyberBallScript, StartsInItsRingAndPlasmaColours) {
  // Slot 1's plasma is denser than every other slot's.
  for (const auto& [slot, plasmaAlpha] :
       {std::pair{Slot{1}, 50.0F / 255}, {Slot{7}, 10.0F / 255}}) {
    Board board(kCyber, slot);
    board.spawnPair(false, {0.8F, 0.4F, 0.2F, 1});
    EXPECT_EQ(board.memory().colour, (Colour{0.8F, 0.4F, 0.2F, 1}));
    const Colour ring = board.partOf(1, "ring1").particles->settings.startColor;
    const Colour plasma = board.partOf(2, "plasma").particles->settings.startColor;
    EXPECT_FLOAT_EQ(ring.g, 48.0F / 255);
    EXPECT_FLOAT_EQ(ring.a, 1);
    EXPECT_FLOAT_EQ(plasma.g, 140.0F / 255);
    EXPECT_FLOAT_EQ(plasma.b, 160.0F / 255);
    EXPECT_FLOAT_EQ(plasma.a, plasmaAlpha);
  }
}

TEST(DigitalBallScript, StartsInTheSlotColourWithItsTrailRamp) {
  Board board(kDigital);
  board.spawnPair(false, {0.9F, 0.5F, 0.2F, 1});
  EXPECT_EQ(board.partOf(1, "en").particles->settings.startColor,
            (Colour{0.9F, 0.5F, 0.2F, 100.0F / 255}));
  EXPECT_EQ(board.partOf(1, "mawari").particles->settings.startColor,
            (Colour{0.9F, 0.5F, 0.2F, 80.0F / 255}));
  const ColourAnimation& michi = *board.partOf(1, "michi").particles->colorAnimation;
  EXPECT_EQ(michi[0], kTemplateAnimation[0]);
  EXPECT_EQ(michi[4], kTemplateAnimation[4]);
  EXPECT_FLOAT_EQ(michi[3].g, 0.5F * 150 / 255);
  EXPECT_FLOAT_EQ(michi[3].a, 50.0F / 255);
  EXPECT_EQ(michi[2], (Colour{0.9F, 0.5F, 0.2F, 100.0F / 255}));
  EXPECT_FLOAT_EQ(michi[1].r, 0.9F * 100 / 255);
  EXPECT_FLOAT_EQ(michi[1].a, 50.0F / 255);
}

TEST(NeonBallScript, EffectsShowTheColourOfTheSlotsLatestPair) {
  Board board(kNeon);
  board.spawnPair(true, {0.1F, 0.2F, 0.3F, 1});
  board.pressHalf(1);
  board.spawnPair(true, {0.3F, 0.2F, 0.1F, 1});
  board.pressHalf(1);
  EXPECT_EQ(board.round().count, 2);
  EXPECT_EQ(board.copies("neoncir"), 2);
  std::vector<float> reds;
  board.world().forEach([&](const Object& o) {
    if (o.name == "neoncir(Clone)") reds.push_back(o.particles->colorAnimation->at(2).r);
  });
  EXPECT_EQ(reds, (std::vector<float>{0.1F, 0.3F})) << "each copy keeps the colour it started in";
}

}  // namespace
}  // namespace crosstap::testing

namespace crosstap::testing {
namespace {

// A scene short of its sound player or its background loses the look of a clear, never its
// point or its pulse.
TEST(TrioBallScripts, AClearWithoutItsSoundOrBackgroundStillScoresAndPulses) {
  const std::pair<const ThemeSetup*, const char*> cases[] = {
      {&kNeon, "sound"},    {&kNeon, haikeichange::kObjectName},    {&kCyber, "sound"},
      {&kDigital, "sound"}, {&kDigital, haikeichange::kObjectName},
  };
  for (const auto& [setup, missing] : cases) {
    const std::string what = std::string(setup->name) + " without " + missing;
    Board board(*setup);
    board.world().destroy(board.world().byName(missing).id());
    board.bare.run();
    board.spawnPair(true);
    board.pressHalf(1);
    EXPECT_EQ(board.round().count, 1) << what;
    EXPECT_EQ(board.round().scoreup, ScorePulse::Growing) << what;
    EXPECT_FALSE(board.round().tamadraw[board.slot]) << what;
    EXPECT_EQ(board.half(1), nullptr) << what;
    EXPECT_EQ(board.world().faults(), 1) << what << ": the scene's fault is told";
  }
}

// The overlap switches a theme's parts in its own order: cyber shows "ring1" before it hides
// "ring2", digital shows "en2" before it hides "en". A half short of the second part still
// shows what the first switch gave it.
TEST(TrioBallScripts, AHalfShortOfASwitchedPartKeepsTheSwitchBeforeIt) {
  const struct {
    const ThemeSetup* setup;
    const char* missing;
    bool missingWhileOverlapping;  // taken away during the overlap, then the overlap ends
    const char* kept;
    bool keptActive;
  } cases[] = {
      {&kCyber, "ring2", true, "ring1", true},
      {&kDigital, "en", false, "en2", true},
  };
  for (const auto& c : cases) {
    Board board(*c.setup, Slot{3}, false);
    board.spawnPair(false);
    if (c.missingWhileOverlapping) board.moveSecondHalf(true);
    board.world().destroy(board.partOf(1, c.missing).id());
    board.bare.run();
    board.moveSecondHalf(!c.missingWhileOverlapping);
    EXPECT_EQ(board.partOf(1, c.kept).active, c.keptActive) << c.setup->name;
    EXPECT_GT(board.world().faults(), 0) << c.setup->name;
  }
}

// Every slot's row: cyber's plasma is denser in slot 1 alone, and slots 3 to 10 start with only
// "ring1" on; in every theme a clear of the slot takes that slot's pair and flag, and its effects
// and background show that slot's colour.
TEST(TrioBallScripts, EverySlotPlaysItsOwnRow) {
  for (Slot slot : kSlots) {
    Board board(kCyber, slot);
    board.spawnPair(false);
    const std::string what = "cyber slot " + std::to_string(slot.number);
    EXPECT_FLOAT_EQ(board.partOf(1, "plasma").particles->settings.startColor.a,
                    slot.number == 1 ? 50.0F / 255 : 10.0F / 255)
        << what;
    EXPECT_TRUE(board.partOf(1, "ring1").active) << what;
    EXPECT_EQ(board.partOf(1, "ring2").active, slot.number <= 2) << what;
  }
  for (const ThemeSetup* setup : {&kNeon, &kCyber, &kDigital}) {
    for (Slot slot : kSlots) {
      const std::string what = std::string(setup->name) + " slot " + std::to_string(slot.number);
      Board board(*setup, slot);
      const Colour colour{0.1F * static_cast<float>(slot.number), 0.95F, 0.05F, 1};
      board.spawnPair(true, colour);
      board.pressHalf(1);
      EXPECT_EQ(board.round().count, 1) << what;
      EXPECT_FALSE(board.round().tamadraw[slot]) << what;
      // The first effect shows this slot's colour; neon's slots 3 to 5 end a touch fainter.
      const auto& [effectName, effectRules] = setup->effects.front();
      Object& copy = board.world().byName(std::string(effectName) + "(Clone)");
      const Object& holder = *board.world().findChild(copy, effectRules->parts[0]);
      ColourAnimation want = kTemplateAnimation;
      Recolour ramp = effectRules->ramp;
      if (setup == &kNeon) {
        ramp.entry1.alpha = slot.number >= 3 && slot.number <= 5 ? 225.0F / 255 : 1;
      }
      recolour(want, colour, ramp);
      EXPECT_EQ(*holder.particles->colorAnimation, want) << what;
      if (setup->rules->recoloursBackground) {
        board.bare.run(30);
        EXPECT_EQ(board.world().at(board.neonback).particles->colorAnimation->at(2), colour)
            << what;
      }
    }
  }
}

}  // namespace
}  // namespace crosstap::testing
