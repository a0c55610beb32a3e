// The round end as the cyber, digital and neon scenes will use it: their clear effect copied at
// both halves of each swept pair with one clear sound, and the continue without a video.

#include "fever/round_end.h"
#include "services/sound_effects.h"
#include "support/play.h"

namespace crosstap::testing {
namespace {

/// A bare neon board: the clear-sound player, the slot effects, the offer and countdown, and
/// live pairs in the slots asked for.
struct NeonBoard {
  // Builds the scene by hand: the name "Main_neon" comes first, then the objects. The effect
  // templates, the offer and the countdown have to exist before the round end is added, because
  // its constructor is given all of them.
  explicit NeonBoard(const std::vector<int>& liveSlots) : play("STARTpop") {
    World& w = play.world();
    play.step();
    w.beginScene("Main_neon");
    w.spawn({.name = "sound"}, build({"sounds/neon_clear.ogg"}));
    for (Slot slot : kSlots) {
      Template effect;
      effect.def.name = "neonpa" + std::to_string(slot.number);
      effects[slot] = &w.addTemplate(std::move(effect));
    }
    // Both canvases start inactive, so a test that finds one active knows the round end switched
    // it on.
    offer = w.spawn({.name = "ContinueCanvas", .active = false}).id();
    countdown = w.spawn({.name = "CountCanvas", .active = false}).id();
    Object& end = w.spawn({.name = "feaverafterneon"});
    roundEnd = &w.add<feaverafter>(end, kNeonRoundEnd, play.state(), offer, effects, countdown);
    RoundState& neon = play.state().round(Theme::Neon);
    // A live slot needs both its `tamadraw` flag and its two named halves. Slot 2, for example,
    // gets halves at (2, 1, 1) and (2, -1, 1).
    for (int n : liveSlots) {
      const Slot slot{n};
      neon.tamadraw[slot] = true;
      w.spawn({.name = names::halfClone(slot, 1), .transform = {{static_cast<float>(n), 1, 1}}});
      w.spawn({.name = names::halfClone(slot, 2), .transform = {{static_cast<float>(n), -1, 1}}});
    }
    // One frame runs and its sounds are discarded, so the tests count only what their own calls
    // start.
    play.step();
    play.game().audio().takeStarted();
  }
  // The list is filled with `push_back` because a braced initialiser list would have to copy its
  // elements, and a `unique_ptr` can't be copied.
  static std::vector<std::unique_ptr<Behaviour>> build(std::vector<std::string> clips) {
    std::vector<std::unique_ptr<Behaviour>> list;
    list.push_back(std::make_unique<soundeffect>(std::move(clips)));
    return list;
  }
  // Compares whole names, so slot 1 doesn't count "neonpa10(Clone)" and the template, which lacks
  // the suffix, is left out.
  int copies(Slot slot) {
    int n = 0;
    play.world().forEach([&](const Object& o) {
      if (o.name == "neonpa" + std::to_string(slot.number) + "(Clone)") ++n;
    });
    return n;
  }

  // Declared first and so destroyed last: `effects` and `roundEnd` hold plain pointers to things
  // made through this world.
  Play play;
  SlotEffects effects;
  ObjectId offer;
  ObjectId countdown;
  feaverafter* roundEnd = nullptr;
};

TEST(ThemedRoundEnd, CatchSweepCopiesTheEffectAtBothHalvesWithOneSoundEach) {
  NeonBoard board({2, 5});
  // A count other than zero shows up a reset as well as an added point.
  board.play.state().round(Theme::Neon).count = 7;
  board.roundEnd->feaafter();
  board.play.step();
  // Two live slots give four copies but only two sounds, one for each pair. Slot 3 had no pair, so
  // it gets no copy.
  EXPECT_EQ(board.copies(Slot{2}), 2);
  EXPECT_EQ(board.copies(Slot{5}), 2);
  EXPECT_EQ(board.copies(Slot{3}), 0);
  EXPECT_EQ(board.play.game().audio().takeStarted(),
            (std::vector<std::string>{"sounds/neon_clear.ogg", "sounds/neon_clear.ogg"}));
  EXPECT_EQ(board.play.find(names::halfClone(Slot{2}, 1)), nullptr);
  EXPECT_FALSE(board.play.state().round(Theme::Neon).tamadraw[Slot{5}]);
  EXPECT_EQ(board.play.state().round(Theme::Neon).count, 7) << "a sweep scores nothing";
}

TEST(ThemedRoundEnd, GameOverSoundsForTheFeverSlotTooThenOffersTheContinue) {
  NeonBoard board({4});
  World& w = board.play.world();
  RoundState& neon = board.play.state().round(Theme::Neon);
  // Slot 8 is live but has no ordinary halves; the two fever halves spawned below stand for its
  // pair.
  neon.tamadraw[Slot{8}] = true;
  neon.feaverappear[Slot{8}] = 1;
  w.spawn({.name = "feaverball1(Clone)"});
  w.spawn({.name = "feaverball2(Clone)"});
  board.roundEnd->gameover();
  board.play.step();
  EXPECT_EQ(board.play.game().audio().takeStarted().size(), 2U)
      << "one sound a slot, the fever slot's too";
  EXPECT_EQ(board.copies(Slot{8}), 0) << "the fever pair leaves no effect";
  EXPECT_EQ(board.play.find("feaverball1(Clone)"), nullptr);
  board.play.step(30);
  EXPECT_TRUE(w.at(board.offer).active);
  EXPECT_TRUE(board.play.state().roundEnd(Theme::Neon).continueOn);
  // No frame passes between this call and the checks, so the swap from offer to countdown must
  // happen within the call itself.
  board.roundEnd->ContinueToMain();
  EXPECT_FALSE(w.at(board.offer).active);
  EXPECT_TRUE(w.at(board.countdown).active);
}

TEST(ThemedRoundEnd, TitleReturnsFindTheRoundEndOfEachPlayScene) {
  const struct {
    const char* playScene;
    const char* roundEnd;
  } kRoundEnds[] = {{"Main_pop", "feaverafter"},
                    {"Main_glass4", "Demo"},
                    {"Main_cyber3", "feaverafterneon"},
                    {"Main_digital3", "feaverafterneon"},
                    {"Main_neon", "feaverafterneon"}};
  for (const auto& [scene, object] : kRoundEnds) {
    const std::optional<Theme> theme = themeOfPlayScene(scene);
    // Has to stop the test on failure, since `*theme` below is undefined on an empty optional.
    ASSERT_TRUE(theme.has_value()) << scene;
    EXPECT_EQ(scenesOf(*theme).roundEnd, object) << scene;
  }
  EXPECT_FALSE(themeOfPlayScene("STARTpop").has_value());
  // Neon tests the Japanese cadence on its plain title return, the others on "skip".
  EXPECT_EQ(kNeonRoundEnd.toHyousi, Cadence::EveryFourthInJapan);
  EXPECT_EQ(kCyberRoundEnd.skipToHyousi, Cadence::EveryFourthInJapan);
  EXPECT_EQ(kDigitalRoundEnd.toHyousi, Cadence::EveryThird);
}

TEST(ThemedRoundEnd, CyberClearSoundsAreDrawnFromItsFour) {
  Play play("STARTpop");
  Object& holder = play.world().spawn({.name = "sound"});
  auto& player = play.world().add<soundeffect>(
      holder, std::vector<std::string>{"sounds/cyber_clear.ogg", "sounds/cyber_clear2.ogg",
                                       "sounds/cyber_clear3.ogg", "sounds/cyber_clear4.ogg"});
  play.step();
  // Left in, the music would be a fifth key in `heard` and fail the size check.
  play.game().audio().takeStarted();  // the title music
  std::map<std::string, int> heard;
  for (int i = 0; i < 200; ++i) {
    player.sound();
    for (const auto& clip : play.game().audio().takeStarted()) ++heard[clip];
  }
  // Checked before the loop, which can't notice a clip that was never played because it has no
  // entry. An even draw gives about 200 / 4 = 50 plays each, so the bound of 25 leaves wide room
  // for chance.
  ASSERT_EQ(heard.size(), 4U);
  for (const auto& [clip, times] : heard) EXPECT_GT(times, 25) << clip;
}

}  // namespace
}  // namespace crosstap::testing
