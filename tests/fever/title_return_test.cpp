// The way back to each theme's title: when an interstitial shows, by the game count at the play
// scene's start and the player's language, on the plain return and on the offer's "skip"; and
// the interstitials that the round ends and the service hold.

#include <array>

#include "fever/round_end.h"
#include "services/interstitial_manager.h"
#include "support/play.h"

namespace crosstap::testing {
namespace {

/// Every third game, or every fourth where the player reads Japanese.
enum class Every : std::uint8_t { Third, FourthInJapanese };

/// The game counts at the play scene's start that the test returns with, and at which of them
/// an interstitial shows, every third game and every fourth.
constexpr std::array<int, 7> kGames{0, 3, 4, 8, 9, 12, -12};
constexpr std::array<bool, 7> kEveryThird{false, true, false, false, true, true, false};
constexpr std::array<bool, 7> kEveryFourth{false, false, true, true, false, true, false};

/// Whether the return shows one, for the `game`th count of `kGames`.
bool shows(Every rule, std::size_t game, const std::string& language) {
  return rule == Every::FourthInJapanese && language == "ja" ? kEveryFourth.at(game)
                                                             : kEveryThird.at(game);
}

struct ThemeReturn {
  Theme theme;
  const char* play;
  const char* title;
  Every plain;  // the return at the end of a run, the offer's time-out, a video closed early
  Every skip;   // the offer's "skip"
};

const ThemeReturn kReturns[] = {
    {Theme::Pop, "Main_pop", "STARTpop", Every::Third, Every::FourthInJapanese},
    {Theme::Glass, "Main_glass4", "Start_glass", Every::FourthInJapanese, Every::Third},
    {Theme::Cyber, "Main_cyber3", "start_cyber", Every::Third, Every::FourthInJapanese},
    {Theme::Digital, "Main_digital3", "start_digital", Every::Third, Every::FourthInJapanese},
    {Theme::Neon, "Main_neon", "Start_neon", Every::FourthInJapanese, Every::Third},
};

DeviceInfo speaking(const std::string& language) {
  DeviceInfo device;
  device.language = language;
  return device;
}

TEST(TitleReturn, InterstitialCadenceOfEveryThemeInJapaneseAndInEnglish) {
  for (const ThemeReturn& theme : kReturns) {
    for (const std::string language : {"ja", "en"}) {
      for (const bool skip : {false, true}) {
        for (std::size_t game = 0; game < kGames.size(); ++game) {
          const int games = kGames.at(game);
          SCOPED_TRACE(std::string(theme.play) + " " + language + (skip ? " skip " : " ") +
                       std::to_string(games));
          Play play(settingsFor(theme.play), speaking(language));
          // The count as it stood when this play scene started.
          play.prefs().setInt("playcount", games);
          play.world().loadScene(theme.play);
          play.step(2);
          ASSERT_EQ(play.world().sceneName(), theme.play);
          play.prefs().setInt("playcount", games + 1);  // this game's own end counts later
          play.state().roundEnd(theme.theme).continueOn = true;
          play.state().round(theme.theme).pluscount = 6;

          auto& back = play.world().behaviourOn<TitleReturn>(scenesOf(theme.theme).roundEnd);
          if (skip) {
            back.SkipToHyousi();
          } else {
            back.ToHyousi();
          }
          const auto& card = play.game().ads().card();
          const bool expected = shows(skip ? theme.skip : theme.plain, game, language);
          EXPECT_EQ(card.has_value(), expected);
          if (card) {
            EXPECT_EQ(card->kind, StandinAds::CardKind::Interstitial);
          }
          // The title comes up, behind the interstitial if one shows.
          EXPECT_TRUE(
              play.runUntil([&] { return play.world().sceneName() == theme.title; }, 60 * 4));
          EXPECT_FALSE(play.state().roundEnd(theme.theme).continueOn);
          EXPECT_EQ(play.state().round(theme.theme).pluscount, 0);
          EXPECT_EQ(play.world().faults(), 0);
        }
      }
    }
  }
}

TEST(TitleReturn, ThemedRoundEndsKeepAnInterstitialOfTheirOwnOnlyWhenAsked) {
  for (const ThemeReturn& theme : kReturns) {
    SCOPED_TRACE(theme.play);
    Play play(theme.play);
    play.step(2);
    auto& roundEnd = play.world().behaviourOn<feaverafter>(scenesOf(theme.theme).roundEnd);
    const std::size_t held = play.game().ads().heldInterstitials();  // the service's own
    roundEnd.RequestInterstitial();
    roundEnd.RequestInterstitial();
    const bool keeps =
        theme.theme == Theme::Cyber || theme.theme == Theme::Digital || theme.theme == Theme::Neon;
    // Each request makes a fresh one; the one before is let go only once it has closed.
    EXPECT_EQ(play.game().ads().heldInterstitials(), held + (keeps ? 2 : 0));
    roundEnd.HandleAdClosed();
    roundEnd.RequestInterstitial();
    EXPECT_EQ(play.game().ads().heldInterstitials(), held + (keeps ? 2 : 0));
    roundEnd.RequestInterstitial();
    EXPECT_EQ(play.game().ads().heldInterstitials(), held + (keeps ? 3 : 0));
  }
}

TEST(TitleReturn, TheServiceReleasesItsInterstitialOnlyOnceItHasClosed) {
  Play play;
  play.step();
  auto& service = play.world().behaviourOn<InterstitialManager>(names::kAdManager);
  StandinAds& ads = play.game().ads();
  ASSERT_EQ(ads.heldInterstitials(), 1U) << "loading since the first scene";
  service.RequestInterstitial();
  EXPECT_EQ(ads.heldInterstitials(), 2U);
  service.HandleAdClosed();
  service.RequestInterstitial();
  EXPECT_EQ(ads.heldInterstitials(), 2U);
  // A show goes out whatever was loaded, and the next is loading at once.
  service.interstitialshow();
  ASSERT_TRUE(ads.card().has_value());
  EXPECT_EQ(ads.heldInterstitials(), 3U);
  play.step(60 * 4);
  EXPECT_FALSE(ads.card().has_value());
  EXPECT_EQ(ads.heldInterstitials(), 2U) << "the shown one is let go as it closes";
}

}  // namespace
}  // namespace crosstap::testing
