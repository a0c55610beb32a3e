// The title screens: scores, points, the new best, the colour cycle, the buttons, and the
// unlocks that send the player from title to title.

#include "engine/meshes.h"
#include "front/decorations.h"
#include "front/lock_script.h"
#include "front/store_links.h"
#include "front/title_screen.h"
#include "front/unlock.h"
#include "platform/window.h"
#include "support/picture.h"
#include "support/play.h"
#include "support/same_colour.h"

namespace crosstap::testing {
namespace {

/// A Play whose save holds `keys` before the first scene starts.
std::unique_ptr<Play> launch(const std::vector<std::pair<std::string, int>>& keys,
                             const std::string& scene = "STARTpop", const DeviceInfo& device = {},
                             int steps = 2, std::uint64_t seed = 1) {
  // The game is set up for the play scene, but no frame is run there: the keys are written and the
  // title is loaded before the first step, so the title starts from the finished save.
  Settings settings = settingsFor("Main_pop", seed);
  auto play = std::make_unique<Play>(settings, device);
  for (const auto& [key, value] : keys) play->prefs().setInt(key, value);
  play->world().loadScene(scene);
  // Two steps leave the title in its first running frame. Tests that follow a chain of unlocks
  // pass 1 and let settle() run the start, so that the first change of scene is not missed.
  play->step(steps);  // the scene is built, then starts
  return play;
}

/// A save in which every theme is open and nothing is pending.
const std::vector<std::pair<std::string, int>> kAllOpen{
    {"glassrelease", 1}, {"cyberrelease", 1}, {"digitalrelease", 1}, {"neonrelease", 1}};

/// The colour an interface picture or a sprite shows.
Colour tintOf(const Object& object) {
  // An image wins over a sprite when an object has both. An object with neither gives kClear, so a
  // missing picture fails a colour check instead of crashing.
  if (object.image) return object.image->look.colour;
  if (object.sprite) return object.sprite->colour;
  return kClear;
}

/// Runs until the scene has stayed the same for two seconds; the scenes it passed through.
std::vector<std::string> settle(Play& play, int limit = 60 * 30) {
  // The list opens with the scene the game stands in now and grows when the name changes, so a
  // reload of the same scene leaves no entry.
  std::vector<std::string> seen{play.world().sceneName()};
  // Frames since the last change. Two quiet seconds are longer than a lock takes to break, 0.6 s,
  // so a chain with an unlock still to show is not taken for a finished one. Reaching the limit
  // ends the run as well, without an error.
  int still = 0;
  for (int i = 0; i < limit && still < 120; ++i) {
    play.step();
    if (play.world().sceneName() != seen.back()) {
      seen.push_back(play.world().sceneName());
      still = 0;
    } else {
      ++still;
    }
  }
  return seen;
}

TEST(Unlock, MilestonesOpenAtTheirExactScores) {
  struct Case {
    int playcount, best;
    bool glass, neon, cyber, digital;
  };
  // The rows stand on both sides of each milestone: one game for glass, a best of 80 for neon, a
  // best of 120 for cyber and 50 games for digital. Neon and cyber look at the best score alone,
  // glass and digital at the number of games alone.
  const Case cases[] = {
      {0, 0, false, false, false, false}, {1, 30, true, false, false, false},
      {1, 79, true, false, false, false}, {1, 80, true, true, false, false},
      {1, 119, true, true, false, false}, {1, 120, true, true, true, false},
      {49, 0, true, false, false, false}, {50, 0, true, false, false, true},
  };
  for (const Case& c : cases) {
    UnlockState state;
    state.playcount = c.playcount;
    state.bestscore = c.best;
    EXPECT_EQ(state.pending(Theme::Glass), c.glass) << c.playcount << "/" << c.best;
    EXPECT_EQ(state.pending(Theme::Neon), c.neon) << c.playcount << "/" << c.best;
    EXPECT_EQ(state.pending(Theme::Cyber), c.cyber) << c.playcount << "/" << c.best;
    EXPECT_EQ(state.pending(Theme::Digital), c.digital) << c.playcount << "/" << c.best;
    // Pop has no milestone, so it is not pending at any score.
    EXPECT_FALSE(state.pending(Theme::Pop));
    // The release flag outranks the milestone: the row's score still stands, but glass is no
    // longer pending. Without this a title would send the player to the same unlock again and
    // again.
    state.release[indexOf(Theme::Glass)] = 1;
    EXPECT_FALSE(state.pending(Theme::Glass)) << "a released theme is not pending";
  }
}

TEST(Unlock, FirstGameOpensGlassAndTheChainEndsThere) {
  // One game and a best of 30 reach glass's milestone and no other, so the chain has a single
  // link. One step leaves the pop title built but not yet started.
  auto play = launch({{"playcount", 1}, {"Bestscore", 30}}, "STARTpop", {}, 1);
  const auto seen = settle(*play);
  EXPECT_EQ(seen, (std::vector<std::string>{"STARTpop", "Start_glass"}));
  EXPECT_EQ(play->prefs().getInt("glassrelease"), 1);
  EXPECT_EQ(play->find("releasecanvas"), nullptr) << "the lock canvas is gone";
}

TEST(Unlock, EveryPendingUnlockIsShownInTurn) {
  auto play = launch({{"playcount", 60}, {"Bestscore", 130}}, "STARTpop", {}, 1);
  // The chain runs through four more titles, each waiting for its lock to break, so the limit is
  // raised from 30 to 40 seconds.
  const auto seen = settle(*play, 60 * 40);
  // With all four milestones reached at once, the order is fixed: glass, neon, cyber, digital. It
  // differs from the order of the theme buttons and of the columns in the tables below, where neon
  // comes last.
  EXPECT_EQ(seen, (std::vector<std::string>{"STARTpop", "Start_glass", "Start_neon", "start_cyber",
                                            "start_digital"}));
  for (const char* key : {"glassrelease", "neonrelease", "cyberrelease", "digitalrelease"}) {
    EXPECT_EQ(play->prefs().getInt(key), 1) << key;
  }
  EXPECT_EQ(play->world().faults(), 0);
}

TEST(Unlock, JustShortOfEveryMilestoneNothingOpens) {
  // 49 games and a best of 119 are one short of digital and of cyber. Glass is marked as released
  // because 49 games would otherwise open it first.
  auto play =
      launch({{"playcount", 49}, {"Bestscore", 119}, {"glassrelease", 1}}, "STARTpop", {}, 1);
  const auto seen = settle(*play);
  EXPECT_EQ(seen, (std::vector<std::string>{"STARTpop", "Start_neon"}));  // 119 is past 80
  // With a best of 79 neon is one short as well, so the pop title stays where it is.
  auto none =
      launch({{"playcount", 49}, {"Bestscore", 79}, {"glassrelease", 1}}, "STARTpop", {}, 1);
  EXPECT_EQ(settle(*none), std::vector<std::string>{"STARTpop"});
}

TEST(Unlock, LockBreaksSixTenthsOfASecondInAndHoldsTheButtonsMeanwhile) {
  // The last value says whether the theme buttons are dead until the lock breaks. Glass holds
  // them, cyber does not, although both start from the same save with their lock still closed.
  for (const auto& [scene, theme, held] : std::vector<std::tuple<const char*, Theme, bool>>{
           {"Start_glass", Theme::Glass, true}, {"start_cyber", Theme::Cyber, false}}) {
    SCOPED_TRACE(scene);
    auto play = launch({{"playcount", 60}, {"Bestscore", 130}, {"glassrelease", 0}}, scene);
    ASSERT_EQ(play->world().sceneName(), scene);
    play->step(30);  // half a second: shaking, not broken
    EXPECT_EQ(play->prefs().getInt(releaseKey(theme)), 0);
    Object* kagi = play->find("kagi");
    ASSERT_NE(kagi, nullptr);
    // The padlock shakes to one side only, by up to 0.08 from its place.
    EXPECT_GE(kagi->transform.position.x, 0);
    EXPECT_LE(kagi->transform.position.x, 0.08F);
    ASSERT_TRUE(play->tap("classic1"));  // to the pop title
    play->step();
    // Both sides are compared as truth values: a held title must still be showing, and one that is
    // not held must have gone to pop.
    EXPECT_EQ(play->world().sceneName() == "STARTpop", !held);
    // Cyber has left its title by now, so there is no lock left to watch.
    if (!held) continue;
    // The lock needs 0.6 s, or 36 frames. 30 frames and the one after the tap have passed, and
    // these 8 bring the count to 39.
    play->step(8);
    EXPECT_EQ(play->prefs().getInt(releaseKey(theme)), 1);
    EXPECT_EQ(play->find("kagi"), nullptr) << "the padlock shattered";
  }
}

TEST(Title, ShowsTheScoresAndCollectsAPopGameOnce) {
  auto play = launch({{"Bestscore", 42}, {"Score", 17}, {"Point", 100}});
  // The title that launch() ran has already had its start with the flag down. The flag is raised
  // afterwards and the scene loaded again, so the points are collected by the second start.
  play->state().round(Theme::Pop).pointget = true;
  play->world().loadScene("STARTpop");
  play->step(2);
  EXPECT_EQ(play->find("besttext")->text->text, "42");
  EXPECT_EQ(play->find("scoretext")->text->text, "17");
  // The last score is added to the points, 100 + 17. The title takes the flag down as it does so,
  // which is why the next visit leaves 117 alone.
  EXPECT_EQ(play->prefs().getInt("Point"), 117);
  play->world().loadScene("STARTpop");
  play->step(2);
  EXPECT_EQ(play->prefs().getInt("Point"), 117) << "a second visit adds nothing";
}

TEST(Title, NewBestRisesThenBurstsOnce) {
  auto play = launch({{"Bestscore", 50}});
  play->state().round(Theme::Pop).newbestscore = true;
  play->world().loadScene("STARTpop");
  play->step(2);
  Object* best = play->find("besttext");
  // The title reads the flag once, at its start, and takes it down there, before the animation has
  // run. Leaving the title early therefore does not show the new best a second time.
  EXPECT_FALSE(Round::getnewbestscore(play->state().round(Theme::Pop)));
  // The emblem took its first colour at the start and holds it while the best rises.
  const Colour emblem = tintOf(*play->find("circle"));
  EXPECT_NEAR(emblem.a, 30.0F / 255, 1e-5F);
  // The colour cycle starts at random on pure red, blue or green, so the test accepts any of the
  // three at the emblem's opacity of 30/255.
  const bool startColour = sameColour(emblem, Colour{1, 0, 0, 30.0F / 255}) ||
                           sameColour(emblem, Colour{0, 0, 1, 30.0F / 255}) ||
                           sameColour(emblem, Colour{0, 1, 0, 30.0F / 255});
  EXPECT_TRUE(startColour) << emblem.r << " " << emblem.g << " " << emblem.b;
  std::vector<float> sizes;
  // Index 0 is the title's first frame, so frame n is found at n - 1. From 293 to 125 in 24 steps
  // the font loses 7 a frame on average: 293 - 24 * 7 = 125.
  sizes.push_back(best->text->fontSize);  // the title's first frame
  for (int frame = 2; frame <= 26; ++frame) {
    play->step();
    sizes.push_back(best->text->fontSize);
  }
  EXPECT_FLOAT_EQ(sizes[0], 293);
  EXPECT_FLOAT_EQ(sizes[24], 125) << "the burst comes in frame 25 at font 125";
  // The font has stopped shrinking: the frame after the burst still shows 125.
  EXPECT_FLOAT_EQ(sizes[25], 125);
  EXPECT_EQ(play->find("circle"), nullptr) << "the emblem gives way to the burst";
  EXPECT_TRUE(play->runUntil([&] { return play->find("circle") != nullptr; }, 200));
}

TEST(Title, PopNewBestThrowsEightFadingPiecesOutOfTheEmblem) {
  auto play = launch({{"Bestscore", 50}});
  play->state().round(Theme::Pop).newbestscore = true;
  play->world().loadScene("STARTpop");
  play->step(2);
  const auto& screen = *play->world().findBehaviour<TitleScreen>();
  const Camera& camera = play->world().camera();
  // takeStarted() hands over the sounds begun so far and empties the list, so the count below
  // starts from this frame.
  play->game().audio().takeStarted();
  int newBestSounds = 0;
  // A frame of the title; the pieces take the colour it had before the frame moved it on.
  Colour colour = screen.colour();
  auto frame = [&] {
    colour = screen.colour();
    play->step();
    for (const std::string& sound : play->game().audio().takeStarted()) {
      newBestSounds += sound == "sounds/pop_newbest.ogg" ? 1 : 0;
    }
  };
  auto piece = [&](std::size_t k) {
    return play->find("clashno" + std::to_string(k + 1) + "(Clone)");
  };
  // The burst is due in frame 25. The limit of 30 frames keeps a title that never bursts from
  // hanging the test; the assertions below then report it.
  for (int i = 0; i < 30 && piece(0) == nullptr; ++i) frame();

  // North first, then clockwise; the diagonals go two thirds of a step along each axis.
  constexpr float kStep = 0.05F;
  // A diagonal piece moves 0.0333 along each axis, a path of about 0.047 a frame, which is nearly
  // the 0.05 of the straight ones.
  constexpr float kSide = kStep * 2 / 3;
  const std::array<glm::vec2, 8> steps{{{0, kStep},
                                        {kSide, kSide},
                                        {kStep, 0},
                                        {kSide, -kSide},
                                        {0, -kStep},
                                        {-kSide, -kSide},
                                        {-kStep, 0},
                                        {-kSide, kSide}}};
  // The pieces are followed by id from here on. Looking them up by name would not tell a piece
  // that lives on from a new one of the same name.
  std::array<ObjectId, 8> ids{};
  for (std::size_t k = 0; k < 8; ++k) {
    Object* copy = piece(k);
    ASSERT_NE(copy, nullptr) << "piece " << k + 1;
    ids[k] = copy->id();
    // The size comes from the camera's right edge, so the pieces grow with the width of the view.
    const float scale = camera.screenBottomRight().x / 9;
    EXPECT_EQ(copy->transform.scale, glm::vec3(scale, scale, scale)) << "piece " << k + 1;
  }
  EXPECT_EQ(play->find("circle"), nullptr) << "the emblem gives way to its pieces";

  // From (0, an eighth of the top edge), each piece moves its own way, in the cycling colour at an
  // opacity falling from 30/255 by 0.001 a frame, until all eight go together.
  const glm::vec2 from{0, camera.screenTopLeft().y / 8};
  int frames = 1;  // the burst's frame moved them once
  // The first piece sets the length of the loop. The checks come before the step, so the first
  // pass looks at the frame of the burst itself, in which the pieces have already moved and faded
  // once.
  for (; play->world().get(ids[0]) != nullptr; ++frames) {
    ASSERT_LE(frames, 200) << "the pieces never go";
    // 30/255 is 0.11765, so 117 steps of 0.001 leave 0.00065 and the 118th goes below 0. That
    // frame removes the pieces, and the loop ends with frames at 118.
    const float alpha = 30.0F / 255 - 0.001F * static_cast<float>(frames);
    for (std::size_t k = 0; k < 8; ++k) {
      const Object* copy = play->world().get(ids[k]);
      ASSERT_NE(copy, nullptr) << "piece " << k + 1 << " went alone in frame " << frames;
      ASSERT_TRUE(sameColour(copy->sprite->colour, colour.withAlpha(alpha)))
          << "piece " << k + 1 << " in frame " << frames;
      // Position is worked out from the start rather than from the last frame, so a drift would
      // add up and show. After ten frames the north piece is 0.5 above the start and the
      // north-east one 0.333 up and right.
      const glm::vec2 at = from + steps[k] * static_cast<float>(frames);
      ASSERT_NEAR(copy->transform.position.x, at.x, 1e-4F) << "piece " << k + 1;
      ASSERT_NEAR(copy->transform.position.y, at.y, 1e-4F) << "piece " << k + 1;
      ASSERT_EQ(copy->transform.position.z, 0);
    }
    frame();
  }
  EXPECT_EQ(frames, 118) << "30/255 runs out in its 118th step";
  for (ObjectId id : ids) EXPECT_EQ(play->world().get(id), nullptr);
  // One sound for the burst as a whole, not one for each of the eight pieces.
  EXPECT_EQ(newBestSounds, 1);
  // The emblem comes back as they go, from nothing.
  Object* circle = play->find("circle");
  ASSERT_NE(circle, nullptr);
  // A new circle has been made and has had no more than a frame or so to brighten, so its opacity
  // is still close to 0.
  EXPECT_LT(circle->image->look.colour.a, 0.002F);
  EXPECT_EQ(play->world().faults(), 0);
}

TEST(Title, ColourWalksTheHueCircleToEachThemesFloors) {
  // Pop and glass step by 0.005 between 0 and full; the dark themes by 0.003, starting their
  // other channels at 100/255 and turning at 100/255 in red and green but at 1/255 in blue.
  constexpr float k100 = 100.0F / 255;
  struct Case {
    const char* scene;
    float step;
    Colour floor;                      // where red, green and blue stop falling
    // A start lies on a turning point, so one frame can move two or three channels. From blue, red
    // falls past 0 to -0.005 and hands over to green, which rises to 0.005 in that same frame.
    // Values may thus pass either end by a step; they are not clamped.
    std::array<Colour, 3> firstFrame;  // after the first frame, from a red, a blue, a green start
  };
  const Case cases[] = {
      {"STARTpop",
       0.005F,
       {0, 0, 0, 1},
       {{{1, 0, 0.005F, 1}, {-0.005F, 0.005F, 1, 1}, {0.005F, 1.005F, -0.005F, 1}}}},
      {"Start_glass",
       0.005F,
       {0, 0, 0, 1},
       {{{1, 0, 0.005F, 1}, {-0.005F, 0.005F, 1, 1}, {0.005F, 1.005F, -0.005F, 1}}}},
      {"start_cyber",
       0.003F,
       {k100, k100, 1.0F / 255, 1},
       {{{1, k100, k100 + 0.003F, 1},
         {k100 - 0.003F, k100 + 0.003F, 1, 1},
         {k100, 1.003F, k100 - 0.003F, 1}}}},
      {"start_digital",
       0.003F,
       {k100, k100, 1.0F / 255, 1},
       {{{1, k100, k100 + 0.003F, 1},
         {k100 - 0.003F, k100 + 0.003F, 1, 1},
         {k100, 1.003F, k100 - 0.003F, 1}}}},
      {"Start_neon",
       0.003F,
       {k100, k100, 1.0F / 255, 1},
       {{{1, k100, k100 + 0.003F, 1},
         {k100 - 0.003F, k100 + 0.003F, 1, 1},
         {k100, 1.003F, k100 - 0.003F, 1}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    std::array<std::unique_ptr<Play>, 3> starts;  // a title that started red, blue, green
    // The seed decides the start colour, so seeds are tried until each of the three has come up
    // once. 60 tries make a miss very unlikely, and a miss is reported below.
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
      auto play = launch(kAllOpen, c.scene, {}, 2, seed);
      // A copy and not a reference, because the game it came from may be moved into starts in the
      // loop below.
      const Colour first = play->world().findBehaviour<TitleScreen>()->colour();
      for (std::size_t i = 0; i < 3; ++i) {
        if (!starts[i] && sameColour(first, c.firstFrame[i])) starts[i] = std::move(play);
      }
      if (starts[0] && starts[1] && starts[2]) break;
    }
    ASSERT_TRUE(starts[0] && starts[1] && starts[2]) << "a start colour was never seen";

    // From red, a whole turn and into the next: blue up, red down, green up, blue down, red up,
    // green down, blue up; each channel turning at full or at its floor.
    Play& play = *starts[0];
    const auto& screen = *play.world().findBehaviour<TitleScreen>();
    std::vector<std::pair<int, int>> legs;  // channel 0 to 2 and direction, in the order they run
    // low starts at the top and high at the bottom, so the first values seen replace them.
    std::array<float, 3> low{1, 1, 1};
    std::array<float, 3> high{0, 0, 0};
    Colour before = screen.colour();
    // A turn has six legs. In pop and glass each takes 1 / 0.005 = 200 frames, 1200 in all. In the
    // dark themes five legs take about 203 frames and blue's fall to 1/255 about 332, some 1350
    // together. 1600 leaves room for the seventh leg to begin.
    for (int frame = 0; frame < 1600; ++frame) {
      play.step();
      const Colour now = screen.colour();
      const std::array<float, 3> from{before.r, before.g, before.b};
      const std::array<float, 3> to{now.r, now.g, now.b};
      std::vector<std::pair<int, int>> moved;
      for (std::size_t ch = 0; ch < 3; ++ch) {
        low[ch] = std::min(low[ch], to[ch]);
        high[ch] = std::max(high[ch], to[ch]);
        const float change = to[ch] - from[ch];
        // A channel at rest keeps its value, so anything below this is no movement. Without the
        // test a channel at rest would fail the check of the step.
        if (std::abs(change) < 1e-6F) continue;
        ASSERT_NEAR(std::abs(change), c.step, 1e-5F) << "frame " << frame << " channel " << ch;
        moved.emplace_back(static_cast<int>(ch), change > 0 ? 1 : -1);
      }
      // A frame that hands over moves two channels; the legs are read from the others.
      if (moved.size() == 1 && (legs.empty() || legs.back() != moved[0])) legs.push_back(moved[0]);
      if (legs.size() == 7) break;  // blue rises again: the turn is whole
      before = now;
    }
    const std::vector<std::pair<int, int>> turn{{2, 1}, {0, -1}, {1, 1}, {2, -1},
                                                {0, 1}, {1, -1}, {2, 1}};
    EXPECT_EQ(legs, turn);
    const std::array<float, 3> floors{c.floor.r, c.floor.g, c.floor.b};
    for (std::size_t ch = 0; ch < 3; ++ch) {
      EXPECT_LE(low[ch], floors[ch] + 1e-4F) << "channel " << ch;
      // A channel turns in the frame in which it reaches or passes its floor, so it may end below
      // it by less than one step. The same holds above full strength.
      EXPECT_GT(low[ch], floors[ch] - c.step - 1e-4F) << "channel " << ch;
      EXPECT_GE(high[ch], 1 - 1e-4F) << "channel " << ch;
      EXPECT_LT(high[ch], 1 + c.step + 1e-4F) << "channel " << ch;
    }
  }
}

TEST(Title, ThemeButtonsGoToOtherTitlesWithTheirOwnMusic) {
  // Glass is released so that its button can be followed without a lock holding the next tap.
  auto play = launch({{"glassrelease", 1}});
  play->step(2);
  play->game().audio().takeStarted();
  ASSERT_TRUE(play->tap("classic1"));  // pop's own button loads nothing
  play->step(2);
  EXPECT_EQ(play->world().sceneName(), "STARTpop");
  // The button clicks although it leads nowhere, and nothing else starts, so the title's music was
  // not begun anew.
  EXPECT_EQ(play->game().audio().takeStarted(), std::vector<std::string>{"sounds/pop_button.ogg"});
  ASSERT_TRUE(play->tap("classic2"));
  play->step(2);
  EXPECT_EQ(play->world().sceneName(), "Start_glass");
  // The list must hold this loop alone: the pop title's music has ended with its scene.
  EXPECT_EQ(play->game().audio().playingLoops(), std::vector<std::string>{"music/glass_title.ogg"});
  ASSERT_TRUE(play->tap("classic1"));
  play->step(2);
  EXPECT_EQ(play->game().audio().playingLoops(), std::vector<std::string>{"music/pop_title.ogg"});
  ASSERT_TRUE(play->tap("play"));
  play->step(2);
  EXPECT_EQ(play->world().sceneName(), "Main_pop");
}

TEST(Title, CaptionsSpeakTheDevicesLanguage) {
  // Columns: glass, cyber, digital, neon. Any language not listed reads English.
  struct Row {
    const char* language;
    std::array<const char*, 4> captions;
  };
  // Plain zh reads as simplified Chinese, like zh-Hans. French stands for the languages that have
  // no row of their own and fall back to English.
  const Row rows[] = {
      {"ja", {"初回プレイ後", "120ポイントに到達", "50回プレイする", "80ポイントに到達"}},
      {"en", {"First play", "Reach 120 points", "Play 50 times", "Reach 80 points"}},
      {"zh-Hans", {"先玩", "达到120分", "玩50次", "请达到80分"}},
      {"zh-Hant", {"先玩", "達到120分", "玩50次", "請達到80分"}},
      {"ru",
       {"Первая игра", "Достигните 120 очков", "Играть 50 раз",
        "Пожалуйста, достигайте 80 баллов"}},
      {"zh", {"先玩", "达到120分", "玩50次", "请达到80分"}},
      {"ko", {"첫 번째 재생", "도달 범위 120 점", "50 번 플레이", "80 포인트에 도달하라"}},
      {"fr", {"First play", "Reach 120 points", "Play 50 times", "Reach 80 points"}},
  };
  const std::array<const char*, 4> scenes{"Start_glass", "start_cyber", "start_digital",
                                          "Start_neon"};
  for (const Row& row : rows) {
    DeviceInfo device;
    device.language = row.language;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
      // With an empty save every theme but pop is still locked, so each of these titles shows its
      // caption; nothing is pending, so no title moves on.
      auto play = launch({}, scenes[i], device);
      Object* caption = play->find("releasetext");
      ASSERT_NE(caption, nullptr) << scenes[i];
      EXPECT_EQ(caption->text->text, row.captions[i]) << row.language << " on " << scenes[i];
    }
  }
}

TEST(Title, ALockedTitleTintsItsCaptionsAndDigitalShowsTheGameCount) {
  for (const auto& [scene, count] :
       std::vector<std::pair<const char*, bool>>{{"start_digital", true}, {"start_cyber", false}}) {
    SCOPED_TRACE(scene);
    // Seven games would leave glass pending, so it is marked as released. Digital, at 50 games,
    // and cyber, at a best of 120, stay locked and keep their captions.
    auto play = launch({{"playcount", 7}, {"glassrelease", 1}}, scene);
    ASSERT_EQ(play->world().sceneName(), scene);
    play->step();
    const Colour c = play->world().findBehaviour<TitleScreen>()->colour();
    std::vector<const char*> captions{"releasetext"};
    // The two count texts belong to digital alone, whose milestone is a number of games.
    if (count) captions.insert(captions.end(), {"counttext", "count50"});
    for (const char* name : captions) {
      Object* caption = play->find(name);
      ASSERT_NE(caption, nullptr) << name;
      const Colour got = caption->text->colour;
      EXPECT_NEAR(got.r, c.r, 1e-5F) << name;
      EXPECT_NEAR(got.g, c.g, 1e-5F) << name;
      EXPECT_NEAR(got.b, c.b, 1e-5F) << name;
      // The captions take red, green and blue from the cycle but keep an opacity of their own,
      // 150/255.
      EXPECT_NEAR(got.a, 150.0F / 255, 1e-5F) << name;
    }
    if (count) {
      EXPECT_EQ(play->find("counttext")->text->text, "7") << "the game count alone";
    }
  }
}

TEST(Title, TabletLayoutMovesTheTexts) {
  DeviceInfo device;
  // The model name is what selects the tablet layout; nothing else in the device differs from the
  // default.
  device.model = "iPad8,1";
  auto play = launch({}, "STARTpop", device);
  EXPECT_FLOAT_EQ(play->find("logo")->transform.position.y, 333);
  EXPECT_FLOAT_EQ(play->find("theme")->transform.position.y, 230);
  EXPECT_FLOAT_EQ(play->find("taptostart")->transform.position.y, -330);
  EXPECT_FLOAT_EQ(play->find("classic1")->image->size.x, 110);
  // The widening stops before the fifth button, which serves as the measure of an untouched one in
  // the check of the dark title below.
  EXPECT_NE(play->find("classic5")->image->size.x, 110);
  // The dark themes leave their first button as it was and widen the next three.
  auto neon = launch({{"neonrelease", 1}}, "Start_neon", device);
  EXPECT_EQ(neon->find("classic1")->image->size, neon->find("classic5")->image->size);
  for (const char* name : {"classic2", "classic3", "classic4"}) {
    EXPECT_FLOAT_EQ(neon->find(name)->image->size.x, 110) << name;
  }
  EXPECT_FLOAT_EQ(neon->find("haguruma")->transform.position.y,
                  neon->find("circle")->transform.position.y)
      << "the ring behind the emblem turns round it still";
  // Glass's ball stays on the emblem that moved down.
  auto glass = launch({{"glassrelease", 1}}, "Start_glass", device);
  const float emblem = glass->find("circle")->transform.position.y;
  EXPECT_FLOAT_EQ(emblem, -82);
  // The emblem is placed in canvas units and the ball in world units, so the two heights can be
  // compared only after the conversion.
  EXPECT_NEAR(glass->find("glassball(Clone)")->transform.position.y,
              glass->world().camera().canvasToWorld({0, emblem}).y, 1e-4F);
}

TEST(Title, GiftBoxOpensOnceForThreeHundredPoints) {
  auto play = launch({{"digitalrelease", 1}}, "start_digital");
  ASSERT_TRUE(play->tap("present1"));
  play->step();
  // The box is already shaking. If this tap started the count again the points would come a frame
  // later, and if it counted twice they would be 600.
  ASSERT_TRUE(play->tap("present1"));  // a second tap while it shakes does nothing more
  // The box opens 0.6 s, or 36 frames, after the first tap. About 32 have passed after this step
  // and 42 after the next, so the two checks lie on either side.
  play->step(30);
  EXPECT_EQ(play->prefs().getInt("Point"), 0);
  play->step(10);
  EXPECT_EQ(play->prefs().getInt("Point"), 300);
  EXPECT_EQ(play->find("pointtext")->text->text, "300");
  EXPECT_EQ(play->find("present1"), nullptr);
  EXPECT_NE(play->find("coinpar(Clone)"), nullptr);
  play->step(60 * 3);
  EXPECT_EQ(play->find("coinpar(Clone)"), nullptr)
      << "the coins go on time although the box is off";
  EXPECT_EQ(play->world().sceneName(), "start_digital") << "the tap started no game";
}

TEST(Title, ReviewPromptAndStarOpenTheirStorePages) {
  DeviceInfo android;
  android.platform = Platform::Android;
  android.language = "ja";
  Settings settings = settingsFor("Main_pop");
  settings.config.androidListing = "market://details?id=crosstap";
  // Built by hand rather than with launch(), because the settings need a store listing before the
  // game is made.
  auto play = std::make_unique<Play>(settings, android);
  play->prefs().setInt("glassrelease", 1);
  play->prefs().setInt("glassplaycount", 6);
  play->world().loadScene("Start_glass");
  play->step(2);
  ASSERT_NE(play->find("reviewcanvas"), nullptr) << "the sixth glass game asks for a review";
  // The prompt is marked as shown when it appears, before any button is pressed. A player who
  // leaves without answering is therefore not asked again.
  EXPECT_EQ(play->prefs().getInt("reviewgamenglass"), 1);
  EXPECT_EQ(play->find("review rate")->text->text, "レビュー");
  ASSERT_TRUE(play->tap("review rate"));
  play->step();
  EXPECT_EQ(play->find("reviewcanvas"), nullptr);
  EXPECT_EQ(play->links().opened, std::vector<std::string>{"market://details?id=crosstap"});
  EXPECT_EQ(play->world().sceneName(), "Start_glass") << "the press started no game";
  // Next time it is not asked again; the star opens the page and remembers it.
  play->world().loadScene("Start_glass");
  play->step(2);
  EXPECT_EQ(play->find("reviewcanvas"), nullptr);
  ASSERT_TRUE(play->tap("star"));
  play->step();
  EXPECT_EQ(play->prefs().getInt("starclick"), 1);
  // The second entry comes from the star; the first is still there from the review button.
  EXPECT_EQ(play->links().opened.size(), 2U);
}

TEST(Title, StarOnADesktopOpensNothingButRemembers) {
  auto play = launch({});
  ASSERT_TRUE(play->tap("star"));
  play->step();
  // A desktop has no store page to open, yet the star's press is saved as on the other platforms.
  EXPECT_TRUE(play->links().opened.empty());
  EXPECT_EQ(play->prefs().getInt("starclick"), 1);
}

TEST(Title, GlowTakesTheCyclingColourAndANewBestBurstsFromIt) {
  auto play = launch({{"neonrelease", 1}, {"Bestscore", 90}}, "Start_neon");
  // The first title has started already, so the flag is raised and the scene loaded again, as in
  // the other tests of a new best.
  play->state().round(Theme::Neon).newbestscore = true;
  play->world().loadScene("Start_neon");
  play->step(2);
  auto* screen = play->world().findBehaviour<TitleScreen>();
  Object* glow = play->find("neoncircle");
  ASSERT_NE(glow, nullptr);
  const Colour c = screen->colour();
  // The gradient is tied to the cycle at its start and fades to nothing at its end, so the glow
  // changes colour without a hard edge.
  const Colour start = glow->particles->colourOverLifetime.at(0);
  EXPECT_NEAR(start.r, c.r, 1e-5F);
  EXPECT_NEAR(start.g, c.g, 1e-5F);
  EXPECT_NEAR(start.b, c.b, 1e-5F);
  EXPECT_NEAR(glow->particles->colourOverLifetime.at(1).a, 0, 1e-5F);
  // The drifting shapes: the colour itself in the middle, its strongest channel dimmed at entry 1.
  const auto& animation = *play->find("tripar")->particles->colorAnimation;
  EXPECT_NEAR(animation[2].a, 200.0F / 255, 1e-5F);
  const float strongest = std::max({c.r, c.g, c.b});
  const float entry1 = std::max({animation[1].r, animation[1].g, animation[1].b});
  EXPECT_LT(entry1, strongest + 1e-5F);
  // The new best: a burst for half a second, and the glow's core brightens again from nothing.
  ASSERT_TRUE(play->runUntil([&] { return play->find("neonpa(Clone)") != nullptr; }, 40));
  Object* core = play->find("paren");
  ASSERT_NE(core, nullptr);
  // The core is found again and read just as the burst appears, when its opacity has been set back
  // and has hardly begun to climb.
  EXPECT_LT(core->particles->settings.startColor.a, 0.01F);
  ASSERT_TRUE(play->runUntil([&] { return play->find("neonpa(Clone)") == nullptr; }, 40));
  ASSERT_TRUE(
      play->runUntil([&] { return core->particles->settings.startColor.a >= 128.0F / 255; }, 150));
}

TEST(Title, GlassAndDigitalBreakWhatIsBreakableWhenTapped) {
  for (const auto& [scene, breaks] : std::vector<std::pair<const char*, bool>>{
           {"Start_glass", true}, {"start_digital", true}, {"Start_neon", false}}) {
    SCOPED_TRACE(scene);
    auto play = launch({{"glassrelease", 1}, {"digitalrelease", 1}, {"neonrelease", 1}}, scene);
    // The tag marks the object as breakable. The mesh and the collider added below give it a shape
    // to be seen and to be hit; press and tap both aim at the same place.
    ObjectDef gem{.name = "gem",
                  .tag = hyousiexplode::kBreakableTag,
                  .transform = {{2.2F, 3.4F, 1}, {0.8F, 0.8F, 0.8F}, {}}};
    gem.mesh = MeshLook{std::make_shared<const Mesh>(meshes::facetedBall(1)), Material{}, 0};
    gem.collider3D = Collider3D{};
    play->world().spawn(std::move(gem));
    play->step();
    play->pressWorld({2.2F, 3.4F}, /*secondary=*/true);
    play->step();
    EXPECT_NE(play->find("gem"), nullptr) << "the secondary button alone breaks nothing";
    ASSERT_TRUE(play->tap("gem"));
    play->step();
    // Breaking removes the gem from the world, so on glass and digital the name is no longer
    // found. Neon takes the same tap and leaves it whole.
    EXPECT_EQ(play->find("gem") == nullptr, breaks);
  }
}

TEST(Title, EveryTitleTintsItsOwnTable) {
  // A negative value cannot be an opacity, so it is free to mark an element the title does not
  // tint. It is copied into the table unchanged, which lets the test compare it exactly.
  constexpr float kNone = -1;  // the title leaves that element alone
  struct Row {
    const char* element;
    std::array<float, 5> alpha;  // in 255ths: pop, glass, cyber, digital, neon
  };
  const Row rows[] = {
      {"circle", {30, kNone, kNone, kNone, kNone}}, {"backimage", {kNone, 20, 120, 120, 120}},
      {"classic1", {30, 255, 100, 100, 100}},       {"classic2", {30, 255, 100, 100, 100}},
      {"classic3", {30, 255, 100, 100, 255}},       {"classic4", {30, 255, 100, 255, 100}},
      {"classic5", {30, 255, 255, 100, 100}},       {"star", {30, 100, 150, 150, 150}},
      {"tri1", {kNone, kNone, 20, 20, 20}},         {"tri2", {kNone, kNone, 20, 20, 20}},
  };
  const std::array<const char*, 5> scenes{"STARTpop", "Start_glass", "start_cyber", "start_digital",
                                          "Start_neon"};
  for (std::size_t t = 0; t < scenes.size(); ++t) {
    SCOPED_TRACE(scenes[t]);
    auto play = launch(kAllOpen, scenes[t]);
    ASSERT_EQ(play->world().sceneName(), scenes[t]);
    // Two faint triangles, as a scene may give the dark titles.
    for (const char* name : {"tri1", "tri2"}) {
      // Spawned after the title has started, and still tinted within three frames, so the title
      // looks these up as it runs and not just at its start.
      ObjectDef triangle{.name = name, .space = Space::Canvas};
      triangle.image = Image{{.shape = Shape::Triangle}, {200, 200}};
      play->world().spawn(std::move(triangle));
    }
    play->step(3);  // the tint follows the colour frame by frame
    const Colour c = play->world().findBehaviour<TitleScreen>()->colour();
    for (const Row& row : rows) {
      Object* element = play->find(row.element);
      if (row.alpha[t] == kNone) {
        // The element may be missing, which is fine here. If it is there, the cycle's colour is
        // given the element's own opacity first, so that only red, green and blue decide whether
        // it was tinted.
        if (element != nullptr) {
          const Colour got = tintOf(*element);
          EXPECT_FALSE(sameColour(got, c.withAlpha(got.a))) << row.element << " is tinted";
        }
        continue;
      }
      ASSERT_NE(element, nullptr) << row.element;
      EXPECT_TRUE(sameColour(tintOf(*element), c.withAlpha(row.alpha[t] / 255))) << row.element;
    }
    // Glass's ball glows in the colour at full strength.
    if (Object* ball = play->find("glassball(Clone)")) {
      EXPECT_TRUE(sameColour(ball->mesh->material.get("_EmissionColor"), c.withAlpha(1)));
    }
    // TAP TO START blinks in black on pop's paper and in white on the dark grounds.
    const Colour ink = play->find("taptostart")->text->colour;
    EXPECT_TRUE(sameColour(ink, (t == 0 ? kBlack : kWhite).withAlpha(ink.a)));
    EXPECT_GT(ink.a, 0);
  }
}

TEST(Title, PlayButtonClicksAndStartsTheThemesRound) {
  for (Theme theme : kThemes) {
    const ThemeScenes scenes = scenesOf(theme);
    SCOPED_TRACE(std::string(scenes.title));
    auto play = launch(kAllOpen, std::string(scenes.title));
    play->game().audio().takeStarted();
    ASSERT_TRUE(play->tap("play"));
    // The click is heard in the frame after the tap, while the new scene takes one more step to
    // come up. The sounds are taken in between, and the click is searched for among them because
    // other sounds may have begun too.
    play->step();
    const auto sounds = play->game().audio().takeStarted();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "sounds/pop_button.ogg"), sounds.end());
    play->step();
    EXPECT_EQ(play->world().sceneName(), scenes.play);
  }
}

TEST(Title, EveryTitlePlaysEachEventsOwnClip) {
  // Every title plays its effects through the pop sound service. kNone: the title has no such
  // thing.
  constexpr const char* kNone = nullptr;
  constexpr const char* kLock = "sounds/lock_break.ogg";
  constexpr const char* kGift = "sounds/gift_box.ogg";
  constexpr const char* kButton = "sounds/pop_button.ogg";
  constexpr const char* kNewBest = "sounds/pop_newbest.ogg";
  auto press = [](const char* name) {
    // The name is captured as a pointer, which holds because the callers pass string literals.
    return [name](Play& play) {
      if (!play.tap(name)) return false;
      play.step();
      return true;
    };
  };
  struct Row {
    const char* event;
    bool ownThemeLocked;  // the title's own theme has reached its milestone and is still locked
    // The result must agree with the clip column, so a button that vanishes from a title fails the
    // row instead of passing as silence.
    std::function<bool(Play&)> act;   // false when the title has no such thing
    std::array<const char*, 5> clip;  // pop, glass, cyber, digital, neon
  };
  const Row rows[] = {
      {"the lock breaks",
       true,
       [](Play& play) {
         if (play.find("kagi") == nullptr) return false;
         // 40 frames are 0.67 s, just past the break.
         play.step(40);  // it breaks 0.6 s in
         return true;
       },
       {kNone, kLock, kLock, kLock, kLock}},
      {"the gift box opens",
       false,
       [](Play& play) {
         if (!play.tap("present1")) return false;
         play.step(40);  // it opens 0.6 s after the tap
         return true;
       },
       {kNone, kNone, kNone, kGift, kNone}},
      {"play", false, press("play"), {kButton, kButton, kButton, kButton, kButton}},
      {"classic1", false, press("classic1"), {kButton, kButton, kButton, kButton, kButton}},
      {"classic2", false, press("classic2"), {kButton, kButton, kButton, kButton, kButton}},
      {"classic3", false, press("classic3"), {kButton, kButton, kButton, kButton, kButton}},
      {"classic4", false, press("classic4"), {kButton, kButton, kButton, kButton, kButton}},
      {"classic5", false, press("classic5"), {kButton, kButton, kButton, kButton, kButton}},
      {"star", false, press("star"), {kButton, kButton, kButton, kButton, kButton}},
      {"a new best bursts",
       false,
       [](Play& play) {
         play.rounds().newbestscore = true;
         play.world().loadScene(play.world().sceneName());
         // Two steps build and start the reloaded scene; the 40 after them cover the burst in
         // frame 25.
         play.step(2 + 40);  // the burst comes within half a second of the start
         return true;
       },
       {kNewBest, kNewBest, kNewBest, kNewBest, kNewBest}},
  };
  for (const Row& row : rows) {
    for (std::size_t t = 0; t < kThemes.size(); ++t) {
      const Theme theme = kThemes[t];
      const std::string scene(scenesOf(theme).title);
      SCOPED_TRACE(std::string(row.event) + " on " + scene);
      auto save = kAllOpen;
      if (row.ownThemeLocked && theme != Theme::Pop) {
        // launch() writes the keys in order, so this 0 replaces the 1 that kAllOpen gave the same
        // key. 60 games and a best of 130 reach all four milestones, and since the other themes
        // stay released, this one alone is pending.
        save.insert(save.end(), {{releaseKey(theme), 0}, {"playcount", 60}, {"Bestscore", 130}});
      }
      auto play = launch(save, scene);
      ASSERT_EQ(play->world().sceneName(), scene);
      (void)play->game().audio().takeStarted();
      const bool has = row.act(*play);
      ASSERT_EQ(has, row.clip[t] != kNone);
      std::vector<std::string> effects;  // the music of a scene it leads to is no effect
      for (const std::string& clip : play->game().audio().takeStarted()) {
        if (clip.starts_with("sounds/")) effects.push_back(clip);
      }
      // The whole list is compared, so an event that plays its clip twice, or a second effect
      // beside it, fails as well.
      EXPECT_EQ(effects, has ? std::vector<std::string>{row.clip[t]} : std::vector<std::string>{});
    }
  }
}

TEST(Title, GlassBallGlowsThroughTheNewBestAndComesBackDark) {
  auto play = launch({{"glassrelease", 1}, {"Bestscore", 50}}, "Start_glass");
  play->state().round(Theme::Glass).newbestscore = true;
  play->world().loadScene("Start_glass");
  play->step(2);
  const auto& screen = *play->world().findBehaviour<TitleScreen>();
  ASSERT_NE(play->find("glassball(Clone)"), nullptr) << play->world().sceneName();
  // The id shows that one and the same ball lives through the burst; one destroyed and made again
  // would have another id.
  const ObjectId ball = play->find("glassball(Clone)")->id();
  std::vector<float> dark;  // the main colour's opacity while it is black
  for (int frame = 0; frame < 200; ++frame) {
    play->step();
    Object* gem = play->world().get(ball);
    ASSERT_NE(gem, nullptr);
    const Material& material = gem->mesh->material;
    ASSERT_TRUE(sameColour(material.get("_EmissionColor"), screen.colour().withAlpha(1)))
        << "frame " << frame;
    const Colour main = material.get("_Color");
    // The main colour turns black at the burst, near frame 25, so black marks the frames after it.
    // About 175 of the 200 should qualify, and 150 are asked for below.
    if (main.r == 0 && main.g == 0 && main.b == 0) dark.push_back(main.a);
  }
  ASSERT_GT(dark.size(), 150U) << "the ball turned dark at the burst and stayed so";
  EXPECT_NEAR(dark.front(), 0.01F, 1e-5F);
  // The opacity climbs by 0.01 a frame from 0.01. It is not stopped at 1, so after more than 100
  // dark frames the last value lies above it.
  for (std::size_t i = 1; i < 100; ++i) EXPECT_NEAR(dark[i] - dark[i - 1], 0.01F, 1e-4F);
  EXPECT_GT(dark.back(), 1) << "nothing puts the first colour back";
  EXPECT_TRUE(play->world().get(ball)->active);
}

TEST(Title, GlassScoresKeepADarkOutlineThroughTheNewBest) {
  auto play = launch({{"glassrelease", 1}, {"Bestscore", 50}}, "Start_glass");
  play->state().round(Theme::Glass).newbestscore = true;
  play->world().loadScene("Start_glass");
  play->step(2);
  const Object* best = play->find("besttext");
  ASSERT_NE(best, nullptr);
  for (int frame = 0; frame < 40; ++frame) {  // the best rises, shrinks and settles
    play->step();
    std::vector<const Object*> outline;
    bool bestSeen = false;
    play->world().forEach([&](const Object& object) {
      // The walk meets objects in the order in which they are drawn, so a copy met after the text
      // would cover it.
      if (&object == best) bestSeen = true;
      if (object.name != "besttext outline") return;
      EXPECT_FALSE(bestSeen) << "an outline copy made after the text is drawn over it";
      outline.push_back(&object);
    });
    // The count is checked in every frame, so copies left behind or made twice while the font
    // changes are caught.
    ASSERT_EQ(outline.size(), TextOutline::kCopies);
    for (const Object* copy : outline) {
      EXPECT_EQ(copy->text->text, best->text->text);
      EXPECT_FLOAT_EQ(copy->text->fontSize, best->text->fontSize) << "frame " << frame;
      const glm::vec3 off = copy->transform.position - best->transform.position;
      // The copies stand round the text at a fixed distance, which must not shrink with the font.
      EXPECT_NEAR(std::hypot(off.x, off.y), TextOutline::kWidth, 1e-3F) << "frame " << frame;
      const Colour ink = copy->text->colour;
      EXPECT_LT(ink.r + ink.g + ink.b, 0.5F) << "dark";
      EXPECT_GT(ink.a, 0.5F);
    }
  }
}

/// How far the best score stands out in the drawn title from what rings its letters: the mean
/// luminance of the pixels that its glyphs fill against those two and three pixels out, where
/// its outline lies.
double bestContrast(Play& play, GlRenderer& renderer) {
  Object& best = *play.find("besttext");
  std::vector<Object*> outline;
  play.world().forEach([&](const Object& object) {
    // The walk gives read-only objects, so each is fetched again by id to let the copies be
    // switched off below.
    if (object.name == "besttext outline") outline.push_back(play.world().get(object.id()));
  });
  const std::optional<Picture> shown = drawAndRead(renderer, play.world().drawList(), "title");
  // The glyphs' pixels: the text alone, white against black, in front of everything.
  const Text text = *best.text;
  const CanvasLayer layer = best.layer;
  // The copies are hidden and the text is brought to the front, so that between the next two
  // drawings nothing differs but the letters, once white and once black.
  for (Object* copy : outline) copy->active = false;
  best.layer = CanvasLayer::Front;
  best.text->colour = kWhite;
  const std::optional<Picture> white = drawAndRead(renderer, play.world().drawList(), "white");
  best.text->colour = kBlack;
  const std::optional<Picture> black = drawAndRead(renderer, play.world().drawList(), "black");
  *best.text = text;
  // The text, its layer and the copies are put back before any return, because the caller goes on
  // playing the same game and measures again.
  best.layer = layer;
  for (Object* copy : outline) copy->active = true;
  if (!shown || !white || !black) {
    ADD_FAILURE() << "no picture";
    return 0;
  }
  const int w = shown->width;
  const int h = shown->height;
  // A pixel outside the letters is the same in both drawings. One that changes by less than 600 is
  // only partly covered, and counts as neither letter nor background.
  auto glyph = [&](int x, int y) { return white->at(x, y).distance(black->at(x, y)) >= 600; };
  double inked = 0;
  double around = 0;
  int inkedPixels = 0;
  int aroundPixels = 0;
  // The margin of three pixels keeps the search below inside the picture.
  for (int y = 3; y < h - 3; ++y) {
    for (int x = 3; x < w - 3; ++x) {
      if (glyph(x, y)) {
        inked += luminance(shown->at(x, y));
        ++inkedPixels;
        continue;
      }
      // 4 means that no letter lies within reach. The distance is the larger of the two offsets,
      // so the search covers a square of 7 by 7 pixels.
      int nearest = 4;  // in pixels, along the rows and columns
      for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
          if (glyph(x + dx, y + dy))
            nearest = std::min(nearest, std::max(std::abs(dx), std::abs(dy)));
        }
      }
      // Pixels right next to a letter are passed over because they blend the letter with its
      // outline; those two and three away show the outline itself.
      if (nearest < 2 || nearest > 3) continue;
      around += luminance(shown->at(x, y));
      ++aroundPixels;
    }
  }
  EXPECT_GT(inkedPixels, 1000) << "the best score is seen";
  if (inkedPixels == 0 || aroundPixels == 0) return 0;
  return contrast(inked / inkedPixels, around / aroundPixels);
}

// The glass title's best score reads over the pale gem on the visit that breaks the lock, from
// the break on, as it does on every later visit; until the break the lock dims it.
TEST(Title, GlassBestReadsOverTheGemOnTheVisitThatBreaksTheLockAsLater) {
  auto window = Window::create({.width = 540, .height = 960, .offscreen = true});
  // One game opens glass, and a best of 78 stays below neon's 80. Nothing is pending after the
  // break, so the title stays in place for all the drawings.
  const std::vector<std::pair<std::string, int>> save{
      {"playcount", 1}, {"Bestscore", 78}, {"Score", 47}};
  auto later = launch(save, "Start_glass");
  later->prefs().setInt("glassrelease", 1);
  later->world().loadScene("Start_glass");
  later->step(90);
  EXPECT_GE(bestContrast(*later, window->renderer()), 3);

  auto breaking = launch(save, "Start_glass");
  ASSERT_EQ(breaking->prefs().getInt("glassrelease"), 0);
  // 22 frames with the two of launch(), well before the 36 that the lock needs.
  breaking->step(20);
  ASSERT_EQ(breaking->prefs().getInt("glassrelease"), 0);
  EXPECT_LT(bestContrast(*breaking, window->renderer()), 2) << "the lock dims it with the rest";
  ASSERT_TRUE(breaking->runUntil([&] { return breaking->prefs().getInt("glassrelease") == 1; }));
  // The steps add up, so the drawings are made 1, 21 and 101 frames after the break.
  for (int frames : {1, 20, 80}) {  // the padlock's pieces fly, fall, and the gem shows alone
    breaking->step(frames);
    ASSERT_EQ(breaking->world().sceneName(), "Start_glass");
    EXPECT_GE(bestContrast(*breaking, window->renderer()), 3) << frames;
  }
}

TEST(Title, NewBestFlagStandsUntilTheTitleTakesItDown) {
  Play play("Main_pop", 5);
  RoundState& round = play.pop();
  play.playPerfectly(60 * 4, /*catchFever=*/false);
  EXPECT_FALSE(Round::getnewbestscore(round)) << "only the end of a game raises it";
  // circlegenerate is gone once the round is over, so its absence is taken as the end of the game.
  ASSERT_TRUE(play.runUntil([&] { return !play.find("circlegenerate"); }, 60 * 60));
  // The save starts empty, so any score above 0 is a new best. With no points the flag would stay
  // down and the checks below would mean nothing.
  ASSERT_GT(play.prefs().getInt("Bestscore"), 0);
  EXPECT_TRUE(Round::getnewbestscore(round));
  EXPECT_TRUE(Round::getnewbestscore(round)) << "asking does not take it down";
  Round::downnewbestscore(round);
  EXPECT_FALSE(Round::getnewbestscore(round));
}

TEST(Title, StoreLinksFollowThePlatform) {
  struct Case {
    Platform platform;
    std::vector<std::string> rate;  // what the review prompt's rating button opens
    std::vector<std::string> star;  // what the star opens
  };
  const Case cases[] = {
      {Platform::Android, {"android-listing"}, {"android-listing"}},
      {Platform::Ios, {"ios-rating"}, {"ios-page"}},
      {Platform::Desktop, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.platform));
    DeviceInfo device;
    device.platform = c.platform;
    Settings settings = settingsFor("Main_pop");
    // Three different words, so the list of opened links tells which setting was used. On iOS the
    // prompt and the star lead to different pages; on Android they share one.
    settings.config.androidListing = "android-listing";
    settings.config.iosRating = "ios-rating";
    settings.config.iosPage = "ios-page";
    Play play(settings, device);
    play.prefs().setInt("glassrelease", 1);
    play.prefs().setInt("glassplaycount", 6);
    play.world().loadScene("Start_glass");
    play.step(2);
    ASSERT_TRUE(play.tap("review rate"));
    play.step();
    EXPECT_EQ(play.find("reviewcanvas"), nullptr) << "the prompt goes on every platform";
    EXPECT_EQ(play.links().opened, c.rate);
    // Emptied so that the star's link is compared on its own.
    play.links().opened.clear();
    ASSERT_TRUE(play.tap("star"));
    play.step();
    EXPECT_EQ(play.links().opened, c.star);
    EXPECT_EQ(play.prefs().getInt("starclick"), 1);
  }
}

}  // namespace
}  // namespace crosstap::testing
