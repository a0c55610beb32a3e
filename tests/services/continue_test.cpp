// The one continue of a run: the offer, the video, the countdown and the continued round, and
// every way back to the title.

#include "fever/round_end.h"
#include "services/continue_offer.h"
#include "services/sound_manager.h"
#include "support/play.h"

namespace crosstap::testing {
namespace {

bool offerShown(Play& play) { return play.find("ContinueCanvas") != nullptr; }

/// Plays perfectly for a while, then lets a pair go and waits for the offer.
void loseFirstGame(Play& play, int perfectFrames = 60 * 8) {
  play.playPerfectly(perfectFrames, /*catchFever=*/false);
  ASSERT_TRUE(play.runUntil([&] { return offerShown(play); }, 60 * 60));
}

bool musicPlaying(Play& play, const std::string& clip) {
  const auto loops = play.game().audio().playingLoops();
  return std::find(loops.begin(), loops.end(), clip) != loops.end();
}

TEST(Continue, FirstGameOverOffersAContinueHalfASecondLater) {
  Play play;
  play.step();
  ASSERT_TRUE(musicPlaying(play, "music/pop_play.ogg"));
  ASSERT_TRUE(play.runUntil([&] { return !play.find("circlegenerate"); }, 60 * 60));
  EXPECT_FALSE(offerShown(play));
  ASSERT_TRUE(play.runUntil([&] { return offerShown(play); }, 40));
  EXPECT_TRUE(play.state().roundEnd(Theme::Pop).continueOn);
  EXPECT_EQ(play.pop().count, 0);
  EXPECT_FALSE(musicPlaying(play, "music/pop_play.ogg"));  // paused by the offer
}

TEST(Continue, WatchedVideoContinuesTheRunWithItsScoreSpeedAndMusic) {
  Play play("Main_pop", 5);
  play.prefs().setInt("glassrelease", 1);
  loseFirstGame(play);
  const int score = play.prefs().getInt("Score");
  const float speed = play.prefs().getFloat("ContinueSpeed");
  const int games = play.prefs().getInt("playcount");
  ASSERT_GT(score, 0);

  ASSERT_TRUE(play.tap("accept"));
  play.step();
  ASSERT_TRUE(play.game().ads().card().has_value());
  EXPECT_FALSE(offerShown(play));
  // The game stands still under the card, and it ends by itself after 3 s.
  const double before = play.world().time().now;
  play.step(60);
  EXPECT_DOUBLE_EQ(play.world().time().now, before);
  play.step(60 * 2 + 2);
  EXPECT_FALSE(play.game().ads().card().has_value());

  // The countdown, then the same play scene again.
  std::vector<std::string> shown;
  ASSERT_TRUE(play.runUntil(
      [&] {
        if (Object* c = play.find("CountCanvas");
            c && (shown.empty() || shown.back() != c->text->text)) {
          shown.push_back(c->text->text);
        }
        return play.find("circlegenerate") != nullptr;
      },
      60 * 4));
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));

  // The continued round: score and speed back, one game counted, the music going on.
  play.step();
  EXPECT_EQ(play.pop().count, score);
  EXPECT_FLOAT_EQ(play.round().speed(), speed);
  EXPECT_EQ(play.prefs().getInt("playcount"), games - 1);
  EXPECT_TRUE(musicPlaying(play, "music/pop_play.ogg"));
  EXPECT_EQ(play.world().behaviourOn<feaverafter>("feaverafter").playcou(), games - 1);

  // Its game over goes to the title with no second offer.
  ASSERT_TRUE(play.runUntil([&] { return play.world().sceneName() == "STARTpop"; }, 60 * 60));
  EXPECT_FALSE(play.state().roundEnd(Theme::Pop).continueOn);
  EXPECT_FLOAT_EQ(play.pop().pluscount, 0);
  EXPECT_EQ(play.prefs().getInt("playcount"), games);
  EXPECT_EQ(play.world().faults(), 0);
}

TEST(Continue, ASecondRunOfTheSameLaunchContinuesToo) {
  Play play("Main_pop", 5);
  // Every theme is open, so no unlock stands between the title and the next run.
  for (const char* key : {"glassrelease", "cyberrelease", "digitalrelease", "neonrelease"}) {
    play.prefs().setInt(key, 1);
  }
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    loseFirstGame(play);
    const int score = play.prefs().getInt("Score");
    ASSERT_TRUE(play.tap("accept"));
    play.step();
    ASSERT_TRUE(play.game().ads().card().has_value()) << "a video is there to watch";
    ASSERT_TRUE(play.runUntil([&] { return play.find("circlegenerate") != nullptr; }, 60 * 10));
    play.step();
    EXPECT_EQ(play.pop().count, score) << "the run goes on";
    // The continued game plays out to the title, and the player starts the next run.
    ASSERT_TRUE(play.runUntil([&] { return play.world().sceneName() == "STARTpop"; }, 60 * 60));
    play.step(2);
    ASSERT_TRUE(play.tap("play"));
    play.step(2);
    ASSERT_EQ(play.world().sceneName(), "Main_pop");
  }
  EXPECT_EQ(play.world().faults(), 0);
}

TEST(Continue, ContinuedRoundLeavesNoFrozenHalves) {
  Play play("Main_pop", 9);
  loseFirstGame(play, 60 * 4);
  ASSERT_TRUE(play.tap("accept"));
  play.step(60 * 3 + 4);
  ASSERT_TRUE(play.runUntil([&] { return play.find("circlegenerate") != nullptr; }, 60 * 5));
  // Every half on screen keeps moving until it is cleared or the round ends.
  std::map<std::string, glm::vec3> last;
  for (int frame = 0; frame < 60 * 6 && play.find("circlegenerate"); ++frame) {
    play.playPerfectly();
    play.world().forEach([&](const Object& object) {
      if (!object.name.ends_with("(Clone)") || !object.name.starts_with("circle")) return;
      const auto it = last.find(object.name);
      if (it != last.end() && play.pop().feaver == FeverState::Normal) {
        EXPECT_NE(it->second, object.transform.position) << object.name << " froze";
      }
      last[object.name] = object.transform.position;
    });
  }
}

TEST(Continue, CountdownStepsEachSecondAndReloadsAtThreePointTwo) {
  Play play;
  play.step();
  Object& holder = play.world().byName(names::kCountCanvasHolder);
  const ObjectId holderId = holder.id();
  const ObjectId count = play.world().findChild(holder, names::kCountCanvas)->id();
  play.world().setActive(count, true);
  std::vector<std::pair<int, std::string>> shown;
  int reloadedAt = 0;
  for (int frame = 1; frame <= 60 * 4; ++frame) {
    play.step();
    if (play.world().get(holderId) == nullptr) {
      reloadedAt = frame;
      break;
    }
    const std::string& now = play.world().at(count).text->text;
    if (shown.empty() ? now != "3" : now != shown.back().second) shown.emplace_back(frame, now);
  }
  // The countdown starts in the frame after it is shown; a second is sixty frames.
  const std::vector<std::pair<int, std::string>> steps{{61, "2"}, {121, "1"}, {181, "0"}};
  ASSERT_EQ(shown.size(), steps.size());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(shown[i].second, steps[i].second);
    EXPECT_NEAR(shown[i].first, steps[i].first, 1) << shown[i].second;
  }
  EXPECT_NEAR(reloadedAt, 193, 1) << "the same play scene again, 3.2 s in";
  EXPECT_EQ(play.world().sceneName(), "Main_pop");
}

TEST(Continue, EveryOtherWayLeadsBackToTheTitle) {
  struct Way {
    const char* name;
    bool offline;
    std::function<void(Play&)> act;
  };
  const Way ways[] = {
      {"skip", false, [](Play& play) { ASSERT_TRUE(play.tap("skip")); }},
      {"time-out", false, [](Play&) {}},
      {"video closed early", false,
       [](Play& play) {
         ASSERT_TRUE(play.tap("accept"));
         play.step(30);
         ASSERT_TRUE(play.tap("adclose"));
       }},
      {"offline accept, then time-out", true,
       [](Play& play) {
         ASSERT_TRUE(play.tap("accept"));
         play.step();
         EXPECT_FALSE(play.game().ads().card().has_value());
         EXPECT_TRUE(offerShown(play)) << "the offer stays up when no video is there";
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    Settings settings = settingsFor("Main_pop", 2);
    settings.offline = way.offline;
    Play play(settings);
    play.prefs().setInt("glassrelease", 1);  // no unlock to show on the way back
    loseFirstGame(play, 60 * 3);
    way.act(play);
    ASSERT_TRUE(play.runUntil([&] { return play.world().sceneName() == "STARTpop"; }, 60 * 7));
    EXPECT_FALSE(play.state().roundEnd(Theme::Pop).continueOn);
    play.step(2);
    EXPECT_TRUE(musicPlaying(play, "music/pop_title.ogg"));
    EXPECT_EQ(play.world().faults(), 0);
  }
}

TEST(Continue, OfferIsCutShortByNothingButTheTimeOut) {
  Play play("Main_pop", 2);
  play.prefs().setInt("glassrelease", 1);
  loseFirstGame(play, 60 * 3);
  play.step(60 * 4 + 50);  // 4.8 s into the offer
  EXPECT_TRUE(offerShown(play));
  Object* gauge = play.find("gauge");
  ASSERT_NE(gauge, nullptr);
  EXPECT_NEAR(gauge->image->fillAmount, 0.97F, 0.03F);
  play.step(20);
  EXPECT_EQ(play.world().sceneName(), "STARTpop");
}

TEST(Continue, InterstitialCadenceByGameCountAndEveryWayOfWritingTheLanguage) {
  struct Case {
    int playcou;
    const char* language;
    bool everyThird;
    bool everyFourthInJapan;
  };
  const Case cases[] = {
      {0, "en", false, false},   {-3, "en", false, false},  {3, "en", true, true},
      {3, "ja", true, false},    {4, "ja", false, true},    {8, "ja", false, true},
      {12, "ja", true, true},    {6, "ko", true, true},     {4, "en", false, false},
      {4, "ja-JP", false, true}, {8, "ja_JP", false, true}, {4, "jam", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cadenceHolds(Cadence::EveryThird, c.playcou, c.language), c.everyThird)
        << c.playcou << " " << c.language;
    EXPECT_EQ(cadenceHolds(Cadence::EveryFourthInJapan, c.playcou, c.language),
              c.everyFourthInJapan)
        << c.playcou << " " << c.language;
  }
}

TEST(Continue, ThirdGameReturnsWithAnInterstitialThatStopsTheGame) {
  Play play("Main_pop", 2);
  play.prefs().setInt("playcount", 3);  // three games before this play scene
  play.prefs().setInt("glassrelease", 1);
  play.game().world().loadScene("Main_pop");
  play.step(2);
  loseFirstGame(play, 60 * 2);
  ASSERT_TRUE(play.tap("skip"));  // in English, "skip" shows one every third game too
  play.step();
  ASSERT_TRUE(play.game().ads().card().has_value());
  EXPECT_EQ(play.game().ads().card()->kind, StandinAds::CardKind::Interstitial);
  const double before = play.world().time().now;
  play.step(60);
  EXPECT_DOUBLE_EQ(play.world().time().now, before);
  play.step(60 * 3);
  EXPECT_FALSE(play.game().ads().card().has_value());
  EXPECT_EQ(play.world().sceneName(), "STARTpop");
  // A shown interstitial is let go when it closes: only the next one is held.
  EXPECT_EQ(play.game().ads().heldInterstitials(), 1U);
}

/// Whether a frame's interface shows this text.
bool shows(const DrawList& frame, const std::string& text) {
  for (const auto* items : {&frame.behind, &frame.front}) {
    for (const CanvasItem& item : *items) {
      if (item.isText && item.text.text.text == text) return true;
    }
  }
  return false;
}

TEST(Continue, InterstitialIsDrawnOverTheOffersLastFrameUntilClosedAndTheTitleFollows) {
  Play play("Main_pop", 2);
  play.prefs().setInt("playcount", 3);
  play.prefs().setInt("glassrelease", 1);
  play.game().world().loadScene("Main_pop");
  play.step(2);
  loseFirstGame(play, 60 * 2);
  // The offer runs out; the card comes up as the title is asked for.
  ASSERT_TRUE(play.runUntil([&] { return play.game().ads().card().has_value(); }, 60 * 10));
  ASSERT_EQ(play.world().sceneName(), "STARTpop");
  play.step(30);
  // The title waits for the card and is not drawn; the card is, over the offer it covers.
  ASSERT_TRUE(play.game().drawable());
  const DrawList covered = play.game().drawList();
  EXPECT_TRUE(shows(covered, "ADVERTISEMENT"));
  EXPECT_TRUE(shows(covered, "CONTINUE?"));
  EXPECT_FALSE(shows(covered, "CROSSTAP"));
  ASSERT_TRUE(play.tap("adclose"));
  play.step(2);
  EXPECT_FALSE(play.game().ads().card().has_value());
  ASSERT_TRUE(play.game().drawable());
  const DrawList title = play.game().drawList();
  EXPECT_TRUE(shows(title, "CROSSTAP"));
  EXPECT_FALSE(shows(title, "ADVERTISEMENT"));
  EXPECT_FALSE(shows(title, "CONTINUE?"));
}

TEST(Continue, SecondAcceptButtonAsksForTheVideoToo) {
  Play play("Main_pop", 2);
  loseFirstGame(play, 60 * 2);
  Object& button = play.world().spawn({.name = "second accept"});
  play.world().add<pushreward>(button).pushrewardad();
  EXPECT_TRUE(play.game().ads().card().has_value());
  EXPECT_FALSE(offerShown(play));
}

TEST(Continue, MuteLastsUntilTheSceneChanges) {
  Play play;
  play.step();
  Object& holder = play.world().spawn({.name = "mute"});
  video& mute = play.world().add<video>(holder);
  play.world().spawn({.name = "InterstitialManager"});
  mute.VideoOn();
  EXPECT_FLOAT_EQ(play.game().audio().listenerVolume(), 0);
  play.world().loadScene("STARTpop");
  play.step();
  EXPECT_FLOAT_EQ(play.game().audio().listenerVolume(), 1);
}

TEST(SoundService, MusicIsNotRestartedByTheSameClip) {
  Play play;
  play.step();
  SoundManager* service = SoundManager::Instance(play.world(), Theme::Pop);
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(service->bgmIndex(), 1);
  play.game().audio().takeStarted();
  service->PlayBGM(1);
  EXPECT_TRUE(play.game().audio().takeStarted().empty());
  service->pause();
  service->PlayBGM(1);
  EXPECT_FALSE(service->musicPlaying()) << "paused music stays paused";
  service->unpause();
  EXPECT_TRUE(service->musicPlaying());
  service->StopBGM();
  service->PlayBGM(1);
  EXPECT_EQ(play.game().audio().takeStarted(), std::vector<std::string>{"music/pop_play.ogg"});
  service->PlaySE(-1);
  service->PlaySE(4);
  EXPECT_TRUE(play.game().audio().takeStarted().empty());
  // A scene that brings its own copy keeps the first service.
  play.world().loadScene("STARTpop");
  play.step(2);
  EXPECT_EQ(play.world().allByTag("SoundManager").size(), 1U);
  EXPECT_EQ(SoundManager::Instance(play.world(), Theme::Pop), service);
}

}  // namespace
}  // namespace crosstap::testing
