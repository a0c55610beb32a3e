// The sound service's effect and voice banks and its volume record, heard through the memory
// device: a bank plays on its first idle source and drops what comes while all sixteen play, a
// stop empties one bank and leaves the other, and the record reaches every source each frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/sound_manager.h"
#include "support/heard.h"

namespace crosstap::testing {
namespace {

const std::vector<std::string> kClips{"sounds/lock_break.ogg", "sounds/gift_box.ogg"};

/// A pop title with a glass service beside its own that has effects and voices of its own, and
/// the pop music stopped, so that what is heard is the glass service alone.
struct ServiceBoard {
  ServiceBoard() {
    if (!heard.ready()) return;
    World& w = heard.play().world();
    heard.step();
    const char* name = soundServiceOf(Theme::Glass).name;
    Object& holder = w.spawn({.name = name, .tag = name});
    service = &w.add<SoundManager>(
        holder, Theme::Glass,
        std::vector<std::string>{"music/glass_title.ogg", "music/glass_play.ogg"}, kClips, kClips);
    heard.step();
    SoundManager::Instance(w, Theme::Pop)->StopBGM();
    heard.step();
    (void)heard.play().game().audio().takeStarted();
  }
  [[nodiscard]] std::size_t started() { return heard.play().game().audio().takeStarted().size(); }
  /// The loudness of the next `frames` frames, played or, before any frame runs, only heard.
  double level(int frames = 10, bool played = true) {
    const std::size_t from = heard.framesHeard();
    if (played) {
      heard.step(frames);
    } else {
      heard.hold(frames);
    }
    return rms(std::vector<float>(heard.mix().begin() + 2 * from, heard.mix().end()));
  }

  Heard heard{"STARTpop"};
  SoundManager* service = nullptr;
};

struct Bank {
  const char* name;
  void (SoundManager::*play)(int);
  void (SoundManager::*stop)();
  int (SoundManager::*playing)() const;
  int (SoundManager::*other)() const;
};

constexpr Bank kEffects{"Effects", &SoundManager::PlaySE, &SoundManager::StopSE,
                        &SoundManager::effectsPlaying, &SoundManager::voicesPlaying};
constexpr Bank kVoices{"Voices", &SoundManager::PlayVoice, &SoundManager::StopVoice,
                       &SoundManager::voicesPlaying, &SoundManager::effectsPlaying};

TEST(SoundService, EachBankFillsItsIdleSourcesDropsTheSeventeenthAndStopsAlone) {
  for (const Bank& bank : {kEffects, kVoices}) {
    SCOPED_TRACE(bank.name);
    ServiceBoard board;
    if (!board.heard.ready()) GTEST_SKIP() << "the sound library cannot mix into memory";
    SoundManager& service = *board.service;
    (service.*bank.play)(-1);
    (service.*bank.play)(static_cast<int>(kClips.size()));
    EXPECT_EQ(board.started(), 0U) << "an index outside the clips plays nothing";

    // The other bank plays one, which this bank's stop must leave alone.
    (service.*(bank.play == kEffects.play ? kVoices.play : kEffects.play))(1);
    (void)board.started();
    for (int i = 0; i < 17; ++i) (service.*bank.play)(i % 2);
    EXPECT_EQ((service.*bank.playing)(), 16) << "each took an idle source of its own";
    EXPECT_EQ(board.started(), 16U) << "the seventeenth is dropped";
    EXPECT_GT(board.level(), 1e-3);

    (service.*bank.stop)();
    EXPECT_EQ((service.*bank.playing)(), 0);
    EXPECT_EQ((service.*bank.other)(), 1);
    (service.*(bank.play == kEffects.play ? kVoices.stop : kEffects.stop))();
    board.heard.step();
    EXPECT_LT(board.level(), 1e-5) << "stopped sources are silent";
  }
}

struct VolumeCase {
  const char* what;
  void (*start)(SoundManager&);
  float SoundVolume::*field;
};

// Two boards alike to the sample; in the second the record changes while its sounds play, and
// from the next frame on that board plays them at the new volume.
TEST(SoundService, TheVolumeRecordReachesItsSourcesInTheNextFrame) {
  const VolumeCase cases[] = {
      {"music", [](SoundManager& s) { s.PlayBGM(0); }, &SoundVolume::BGM},
      {"effects", [](SoundManager& s) { s.PlaySE(0); }, &SoundVolume::SE},
      {"voices", [](SoundManager& s) { s.PlayVoice(0); }, &SoundVolume::Voice},
  };
  for (const VolumeCase& c : cases) {
    SCOPED_TRACE(c.what);
    ServiceBoard same;
    ServiceBoard changed;
    if (!same.heard.ready()) GTEST_SKIP() << "the sound library cannot mix into memory";
    c.start(*same.service);
    c.start(*changed.service);
    same.heard.step();
    changed.heard.step();
    SoundVolume& volume = changed.service->volume();
    volume.*c.field = volume.*c.field / 2;
    changed.heard.step();
    same.heard.step();
    const double full = same.level();
    EXPECT_GT(full, 1e-3);
    EXPECT_NEAR(changed.level(10) / full, 0.5, 0.02);
  }
}

TEST(SoundService, MuteSilencesEverySourceUntilItIsLifted) {
  ServiceBoard board;
  if (!board.heard.ready()) GTEST_SKIP() << "the sound library cannot mix into memory";
  SoundManager& service = *board.service;
  service.PlayBGM(0);
  service.PlaySE(0);
  service.PlayVoice(1);
  EXPECT_GT(board.level(2), 1e-3);
  service.volume().Mute = true;
  board.heard.step();
  EXPECT_LT(board.level(), 1e-5);
  // A sound started on a muted source is silent from its start, before the service's next frame.
  service.PlaySE(1);
  EXPECT_LT(board.level(2, /*played=*/false), 1e-5);
  EXPECT_LT(board.level(), 1e-5);
  EXPECT_EQ(service.effectsPlaying(), 2) << "muted sources go on playing";
  service.volume().Mute = false;
  board.heard.step();
  EXPECT_GT(board.level(), 1e-3);
}

}  // namespace
}  // namespace crosstap::testing
