// The title screens: scores, points, the new best, the colour cycle, the buttons, and the
// unlocks that send the player from title to title.

#include "engine/meshes.h"
#include "front/lock_script.h"
#include "front/store_links.h"
#include "front/title_screen.h"
#include "front/unlock.h"
#include "support/play.h"

namespace crosstap::testing {
namespace {

/// A Play whose save holds `keys` before the first scene starts.
std::unique_ptr<Play> launch(const std::vector<std::pair<std::string, int>>& keys,
                             const std::string& scene = "STARTpop", const DeviceInfo& device = {},
                             int steps = 2) {
  Settings settings = settingsFor("Main_pop");
  auto play = std::make_unique<Play>(settings, device);
  for (const auto& [key, value] : keys) play->prefs().setInt(key, value);
  play->world().loadScene(scene);
  play->step(steps);  // the scene is built, then starts
  return play;
}

/// Runs until the scene has stayed the same for two seconds; the scenes it passed through.
std::vector<std::string> settle(Play& play, int limit = 60 * 30) {
  std::vector<std::string> seen{play.world().sceneName()};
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
    EXPECT_FALSE(state.pending(Theme::Pop));
    state.release[indexOf(Theme::Glass)] = 1;
    EXPECT_FALSE(state.pending(Theme::Glass)) << "a released theme is not pending";
  }
}

TEST(Unlock, FirstGameOpensGlassAndTheChainEndsThere) {
  auto play = launch({{"playcount", 1}, {"Bestscore", 30}}, "STARTpop", {}, 1);
  const auto seen = settle(*play);
  EXPECT_EQ(seen, (std::vector<std::string>{"STARTpop", "Start_glass"}));
  EXPECT_EQ(play->prefs().getInt("glassrelease"), 1);
  EXPECT_EQ(play->find("releasecanvas"), nullptr) << "the lock canvas is gone";
}

TEST(Unlock, EveryPendingUnlockIsShownInTurn) {
  auto play = launch({{"playcount", 60}, {"Bestscore", 130}}, "STARTpop", {}, 1);
  const auto seen = settle(*play, 60 * 40);
  EXPECT_EQ(seen, (std::vector<std::string>{"STARTpop", "Start_glass", "Start_neon", "start_cyber",
                                            "start_digital"}));
  for (const char* key : {"glassrelease", "neonrelease", "cyberrelease", "digitalrelease"}) {
    EXPECT_EQ(play->prefs().getInt(key), 1) << key;
  }
  EXPECT_EQ(play->world().faults(), 0);
}

TEST(Unlock, JustShortOfEveryMilestoneNothingOpens) {
  auto play =
      launch({{"playcount", 49}, {"Bestscore", 119}, {"glassrelease", 1}}, "STARTpop", {}, 1);
  const auto seen = settle(*play);
  EXPECT_EQ(seen, (std::vector<std::string>{"STARTpop", "Start_neon"}));  // 119 is past 80
  auto none =
      launch({{"playcount", 49}, {"Bestscore", 79}, {"glassrelease", 1}}, "STARTpop", {}, 1);
  EXPECT_EQ(settle(*none), std::vector<std::string>{"STARTpop"});
}

TEST(Unlock, LockBreaksSixTenthsOfASecondInAndHoldsTheButtonsMeanwhile) {
  for (const auto& [scene, theme, held] : std::vector<std::tuple<const char*, Theme, bool>>{
           {"Start_glass", Theme::Glass, true}, {"start_cyber", Theme::Cyber, false}}) {
    SCOPED_TRACE(scene);
    auto play = launch({{"playcount", 60}, {"Bestscore", 130}, {"glassrelease", 0}}, scene);
    ASSERT_EQ(play->world().sceneName(), scene);
    play->step(30);  // half a second: shaking, not broken
    EXPECT_EQ(play->prefs().getInt(releaseKey(theme)), 0);
    Object* kagi = play->find("kagi");
    ASSERT_NE(kagi, nullptr);
    EXPECT_GE(kagi->transform.position.x, 0);
    EXPECT_LE(kagi->transform.position.x, 0.08F);
    ASSERT_TRUE(play->tap("classic1"));  // to the pop title
    play->step();
    EXPECT_EQ(play->world().sceneName() == "STARTpop", !held);
    if (!held) continue;
    play->step(8);
    EXPECT_EQ(play->prefs().getInt(releaseKey(theme)), 1);
    EXPECT_EQ(play->find("kagi"), nullptr) << "the padlock shattered";
  }
}

TEST(Title, ShowsTheScoresAndCollectsAPopGameOnce) {
  auto play = launch({{"Bestscore", 42}, {"Score", 17}, {"Point", 100}});
  play->state().round(Theme::Pop).pointget = true;
  play->world().loadScene("STARTpop");
  play->step(2);
  EXPECT_EQ(play->find("besttext")->text->text, "42");
  EXPECT_EQ(play->find("scoretext")->text->text, "17");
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
  EXPECT_FALSE(play->state().round(Theme::Pop).newbestscore);
  std::vector<float> sizes;
  sizes.push_back(best->text->fontSize);  // the title's first frame
  for (int frame = 2; frame <= 26; ++frame) {
    play->step();
    sizes.push_back(best->text->fontSize);
  }
  EXPECT_FLOAT_EQ(sizes[0], 293);
  EXPECT_FLOAT_EQ(sizes[24], 125) << "the burst comes in frame 25 at font 125";
  EXPECT_FLOAT_EQ(sizes[25], 125);
  EXPECT_EQ(play->find("circle"), nullptr) << "the emblem gives way to the burst";
  EXPECT_TRUE(play->runUntil([&] { return play->find("circle") != nullptr; }, 200));
}

TEST(Title, ColourWalksTheHueCircle) {
  // After its first frame a pop title that started red, blue or green is at one of these:
  // blue hands over at once to green, and green runs through three states in that frame.
  const std::array<Colour, 3> firstFrame{
      {{1, 0, 0.005F, 1}, {-0.005F, 0.005F, 1, 1}, {0.005F, 1.005F, -0.005F, 1}}};
  std::array<bool, 3> seen{};
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    Play play(settingsFor("STARTpop", seed));
    play.step();
    const Colour c = play.world().findBehaviour<TitleScreen>()->colour();
    bool known = false;
    for (std::size_t i = 0; i < firstFrame.size(); ++i) {
      const Colour& want = firstFrame[i];
      if (std::abs(c.r - want.r) < 1e-5F && std::abs(c.g - want.g) < 1e-5F &&
          std::abs(c.b - want.b) < 1e-5F) {
        seen[i] = known = true;
      }
    }
    EXPECT_TRUE(known) << c.r << " " << c.g << " " << c.b;
  }
  EXPECT_EQ(seen, (std::array<bool, 3>{true, true, true}));
}

TEST(Title, ThemeButtonsGoToOtherTitlesWithTheirOwnMusic) {
  auto play = launch({{"glassrelease", 1}});
  play->step(2);
  play->game().audio().takeStarted();
  ASSERT_TRUE(play->tap("classic1"));  // pop's own button loads nothing
  play->step(2);
  EXPECT_EQ(play->world().sceneName(), "STARTpop");
  EXPECT_EQ(play->game().audio().takeStarted(), std::vector<std::string>{"sounds/pop_button.ogg"});
  ASSERT_TRUE(play->tap("classic2"));
  play->step(2);
  EXPECT_EQ(play->world().sceneName(), "Start_glass");
  EXPECT_EQ(play->game().audio().playingLoops(), std::vector<std::string>{"music/glass_title.ogg"});
  ASSERT_TRUE(play->tap("classic1"));
  play->step(2);
  EXPECT_EQ(play->game().audio().playingLoops(), std::vector<std::string>{"music/pop_title.ogg"});
  ASSERT_TRUE(play->tap("play"));
  play->step(2);
  EXPECT_EQ(play->world().sceneName(), "Main_pop");
}

TEST(Title, CaptionsSpeakTheDevicesLanguage) {
  struct Case {
    const char* language;
    Theme theme;
    const char* caption;
  };
  const Case cases[] = {
      {"ja", Theme::Glass, "初回プレイ後"},        {"en", Theme::Cyber, "Reach 120 points"},
      {"fr", Theme::Digital, "Play 50 times"},     {"zh-Hans", Theme::Neon, "请达到80分"},
      {"zh-Hant", Theme::Neon, "請達到80分"},      {"zh-Hant", Theme::Glass, "先玩"},
      {"zh", Theme::Cyber, "达到120分"},           {"ru", Theme::Digital, "Играть 50 раз"},
      {"ko", Theme::Neon, "80 포인트에 도달하라"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(unlockCaption(c.theme, c.language), c.caption) << c.language;
  DeviceInfo device;
  device.language = "ru";
  auto play = launch({}, "Start_neon", device);
  EXPECT_EQ(play->find("releasetext")->text->text, "Пожалуйста, достигайте 80 баллов");
}

TEST(Title, ALockedTitleTintsItsCaptionsAndDigitalShowsTheGameCount) {
  for (const auto& [scene, count] :
       std::vector<std::pair<const char*, bool>>{{"start_digital", true}, {"start_cyber", false}}) {
    SCOPED_TRACE(scene);
    auto play = launch({{"playcount", 7}, {"glassrelease", 1}}, scene);
    ASSERT_EQ(play->world().sceneName(), scene);
    play->step();
    const Colour c = play->world().findBehaviour<TitleScreen>()->colour();
    std::vector<const char*> captions{"releasetext"};
    if (count) captions.push_back("counttext");
    for (const char* name : captions) {
      Object* caption = play->find(name);
      ASSERT_NE(caption, nullptr) << name;
      const Colour got = caption->text->colour;
      EXPECT_NEAR(got.r, c.r, 1e-5F) << name;
      EXPECT_NEAR(got.g, c.g, 1e-5F) << name;
      EXPECT_NEAR(got.b, c.b, 1e-5F) << name;
      EXPECT_NEAR(got.a, 150.0F / 255, 1e-5F) << name;
    }
    if (count) {
      EXPECT_TRUE(play->find("counttext")->text->text.starts_with("7 "));
    }
  }
}

TEST(Title, TabletLayoutMovesTheTexts) {
  DeviceInfo device;
  device.model = "iPad8,1";
  auto play = launch({}, "STARTpop", device);
  EXPECT_FLOAT_EQ(play->find("logo")->transform.position.y, 333);
  EXPECT_FLOAT_EQ(play->find("theme")->transform.position.y, 230);
  EXPECT_FLOAT_EQ(play->find("taptostart")->transform.position.y, -330);
  EXPECT_FLOAT_EQ(play->find("classic1")->image->size.x, 110);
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
  EXPECT_NEAR(glass->find("glassball(Clone)")->transform.position.y,
              glass->world().camera().canvasToWorld({0, emblem}).y, 1e-4F);
}

TEST(Title, GiftBoxOpensOnceForThreeHundredPoints) {
  auto play = launch({{"digitalrelease", 1}}, "start_digital");
  ASSERT_TRUE(play->tap("present1"));
  play->step();
  ASSERT_TRUE(play->tap("present1"));  // a second tap while it shakes does nothing more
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
  auto play = std::make_unique<Play>(settings, android);
  play->prefs().setInt("glassrelease", 1);
  play->prefs().setInt("glassplaycount", 6);
  play->world().loadScene("Start_glass");
  play->step(2);
  ASSERT_NE(play->find("reviewcanvas"), nullptr) << "the sixth glass game asks for a review";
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
  EXPECT_EQ(play->links().opened.size(), 2U);
}

TEST(Title, StarOnADesktopOpensNothingButRemembers) {
  auto play = launch({});
  ASSERT_TRUE(play->tap("star"));
  play->step();
  EXPECT_TRUE(play->links().opened.empty());
  EXPECT_EQ(play->prefs().getInt("starclick"), 1);
}

TEST(Title, GlowTakesTheCyclingColourAndANewBestBurstsFromIt) {
  auto play = launch({{"neonrelease", 1}, {"Bestscore", 90}}, "Start_neon");
  play->state().round(Theme::Neon).newbestscore = true;
  play->world().loadScene("Start_neon");
  play->step(2);
  auto* screen = play->world().findBehaviour<TitleScreen>();
  Object* glow = play->find("neoncircle");
  ASSERT_NE(glow, nullptr);
  const Colour c = screen->colour();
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
    EXPECT_EQ(play->find("gem") == nullptr, breaks);
  }
}

}  // namespace
}  // namespace crosstap::testing
