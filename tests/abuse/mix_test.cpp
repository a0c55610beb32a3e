// The mix as a player hears it: the real scenes and sound service played into the memory
// device, and measured. The music is there, as loud in every theme, a clear stands out from it
// at its frame, and the loudest moment of a round, a sweep of ten pairs at once, does not clip.

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "fever/round_end.h"
#include "platform/openal_audio.h"
#include "shared/theme.h"
#include "support/heard.h"

namespace crosstap::testing {
namespace {

/// The left and right channels summed over sample frames [from, to).
std::vector<float> mono(const std::vector<float>& stereo, std::size_t from, std::size_t to) {
  std::vector<float> out;
  for (std::size_t i = from; i < to && 2 * i + 1 < stereo.size(); ++i) {
    out.push_back(0.5F * (stereo[2 * i] + stereo[2 * i + 1]));
  }
  return out;
}

double dbfs(double linear) { return 20 * std::log10(std::max(linear, 1e-12)); }

/// The share of the energy between `low` and `high` Hz, from the power spectrum of the first
/// power-of-two samples.
double bandShare(const std::vector<float>& samples, double low, double high) {
  std::size_t n = 1;
  while (2 * n <= samples.size()) n *= 2;
  std::vector<std::complex<double>> x(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double window = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / (n - 1));
    x[i] = samples[i] * window;
  }
  // In-place radix-2 transform.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; (j & bit) != 0; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(x[i], x[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> step = std::polar(1.0, -2 * std::numbers::pi / len);
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> w = 1;
      for (std::size_t k = 0; k < len / 2; ++k, w *= step) {
        const auto u = x[i + k];
        const auto v = x[i + k + len / 2] * w;
        x[i + k] = u + v;
        x[i + k + len / 2] = u - v;
      }
    }
  }
  double inBand = 0;
  double all = 0;
  for (std::size_t k = 1; k < n / 2; ++k) {
    const double hz = static_cast<double>(k) * kRate / n;
    const double power = std::norm(x[k]);
    all += power;
    if (hz >= low && hz <= high) inBand += power;
  }
  return all > 0 ? inBand / all : 0;
}

/// The loudest sample, and the longest run of samples at full scale, in either channel.
struct Peaks {
  double peak = 0;
  int longestClippedRun = 0;
};
Peaks peaksOf(const std::vector<float>& stereo) {
  Peaks peaks;
  std::array<int, 2> run{0, 0};
  for (std::size_t i = 0; i < stereo.size(); ++i) {
    const double v = std::abs(stereo[i]);
    peaks.peak = std::max(peaks.peak, v);
    int& r = run[i % 2];
    r = v >= 0.999 ? r + 1 : 0;
    peaks.longestClippedRun = std::max(peaks.longestClippedRun, r);
  }
  return peaks;
}

/// Writes the mix as a float WAV when CROSSTAP_MIX_DIR names a folder, to measure by ear or
/// with other tools.
void keep(const std::vector<float>& stereo, const std::string& name) {
  const char* dir = std::getenv("CROSSTAP_MIX_DIR");
  if (dir == nullptr || *dir == '\0') return;
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = 2;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  SNDFILE* file = sf_open((std::string(dir) + "/" + name + ".wav").c_str(), SFM_WRITE, &info);
  if (file == nullptr) return;
  sf_writef_float(file, stereo.data(), static_cast<sf_count_t>(stereo.size() / 2));
  sf_close(file);
}

TEST(Mix, MusicPlaysAndAClearStandsOutFromItAtItsFrame) {
  // The same round twice, on the same seed: once the first pair is cleared, once it is not. All
  // else is the same to the sample, so what differs is the clear alone.
  Heard cleared("Main_pop");
  Heard missed("Main_pop");
  if (!cleared.ready()) GTEST_SKIP() << "the sound library cannot mix into memory";
  std::size_t clearedAt = 0;
  for (int frame = 0; frame < 60 * 5 && clearedAt == 0; ++frame) {
    const int before = cleared.play().pop().count;
    cleared.playPerfectly();
    if (cleared.play().pop().count > before) {
      clearedAt = cleared.framesHeard() - kPerFrame;  // the clear's frame began here
    } else {
      missed.step();
    }
  }
  ASSERT_GT(clearedAt, 0U) << "no pair was cleared";
  cleared.step(30);
  missed.step(31);

  // The music: steady, at the loudness it was made to, and in its band.
  const std::vector<float> music = mono(cleared.mix(), clearedAt - kRate / 2, clearedAt);
  EXPECT_GT(dbfs(rms(music)), -30) << "the music is too quiet to be heard, or not there";
  EXPECT_LT(dbfs(rms(music)), -10);
  EXPECT_GT(bandShare(music, 60, 5000), 0.8) << "the music's energy lies outside its band";
  EXPECT_EQ(cleared.play().game().audio().playingLoops(),
            std::vector<std::string>{"music/pop_play.ogg"});

  // The clear: nothing before its frame, heard from that frame on.
  std::vector<float> difference(cleared.mix().size());
  for (std::size_t i = 0; i < difference.size(); ++i) {
    difference[i] = cleared.mix()[i] - missed.mix()[i];
  }
  EXPECT_LT(rms(mono(difference, 0, clearedAt)), 1e-6) << "the two rounds sounded different "
                                                          "before the clear";
  const std::vector<float> onset = mono(difference, clearedAt, clearedAt + kPerFrame);
  const std::vector<float> clear = mono(difference, clearedAt, clearedAt + kRate / 4);
  EXPECT_GT(dbfs(rms(onset)), -40) << "the clear does not start in its frame";
  EXPECT_GT(dbfs(rms(clear)), dbfs(rms(music)) - 12) << "the clear is lost under the music";
  keep(cleared.mix(), "pop-clear");
}

/// Fills every slot with a live pair, then sweeps the board as a game over does: ten pairs, ten
/// clear sounds in one frame (pop's burst of each slot plays its own).
void sweepTen(Play& play) {
  World& w = play.world();
  RoundState& round = play.rounds();
  for (Slot slot : kSlots) {
    if (round.tamadraw[slot]) continue;
    round.tamadraw[slot] = true;
    round.feaverappear[slot] = 0;
    const auto x = static_cast<float>(slot.number) * 0.3F - 1.5F;
    w.spawn({.name = names::halfClone(slot, 1), .transform = {{x, 1, 1}}});
    w.spawn({.name = names::halfClone(slot, 2), .transform = {{x, -1, 1}}});
  }
  feaverafter* roundEnd = w.findBehaviour<feaverafter>();
  ASSERT_NE(roundEnd, nullptr);
  roundEnd->gameover();
}

TEST(Mix, SweepOfTenIsHeardTenTimesOverTheMusicAndDoesNotClipInAnyTheme) {
  for (Theme theme : kThemes) {
    const std::string scene(scenesOf(theme).play);
    SCOPED_TRACE(scene);
    Heard heard(scene);
    if (!heard.ready()) GTEST_SKIP() << "the sound library cannot mix into memory";
    heard.step(60);
    ASSERT_FALSE(heard.play().game().audio().playingLoops().empty()) << "no music";
    (void)heard.play().game().audio().takeStarted();
    const std::size_t sweptAt = heard.framesHeard();
    sweepTen(heard.play());
    EXPECT_EQ(heard.play().game().audio().takeStarted().size(), 10U)
        << "every swept pair starts its sound";
    heard.step(90);

    const std::vector<float> after(heard.mix().begin() + 2 * sweptAt, heard.mix().end());
    const Peaks peaks = peaksOf(after);
    // Ten sounds on one sample, over the music, keep a decibel of room under full scale.
    EXPECT_LT(dbfs(peaks.peak), -1.0);
    EXPECT_EQ(peaks.longestClippedRun, 0);
    // And the sweep is heard: louder than the music was just before it.
    const double music = rms(mono(heard.mix(), sweptAt - kRate / 2, sweptAt));
    const double sweep = rms(mono(heard.mix(), sweptAt, sweptAt + kRate / 4));
    EXPECT_GT(sweep, music) << "the sweep is not heard";
    std::printf("[ mix      ] %-14s music %.1f dBFS RMS, sweep %.1f dBFS RMS, peak %.2f dBFS\n",
                scene.c_str(), dbfs(music), dbfs(sweep), dbfs(peaks.peak));
    keep(heard.mix(), "sweep-" + scene);
  }
}

/// How many sample frames one pass of an asset lasts.
int lengthOf(const std::string& asset) {
  SF_INFO info{};
  SNDFILE* file =
      sf_open((std::string(CROSSTAP_SOURCE_DIR) + "/assets/" + asset).c_str(), SFM_READ, &info);
  if (file == nullptr) return 0;
  sf_close(file);
  return static_cast<int>(info.frames);
}

TEST(Mix, EveryThemesMusicIsEquallyLoudAsMixed) {
  std::vector<double> levels;
  for (Theme theme : kThemes) {
    for (const std::string_view scene : {scenesOf(theme).title, scenesOf(theme).play}) {
      SCOPED_TRACE(std::string(scene));
      Heard heard{std::string(scene)};
      if (!heard.ready()) GTEST_SKIP() << "the sound library cannot mix into memory";
      heard.step(2);
      const std::vector<std::string> loops = heard.play().game().audio().playingLoops();
      ASSERT_EQ(loops.size(), 1U);
      // One whole pass of the loop, as the service's volume and the mixer give it.
      const std::size_t from = heard.framesHeard();
      heard.hold(lengthOf(loops[0]) / kPerFrame);
      const std::vector<float> pass(heard.mix().begin() + 2 * from, heard.mix().end());
      const Peaks peaks = peaksOf(pass);
      EXPECT_LT(peaks.peak, 1.0);
      levels.push_back(dbfs(rms(pass)));
      std::printf("[ mix      ] %-14s %-20s %.2f dBFS RMS, peak %.2f dBFS\n",
                  std::string(scene).c_str(), loops[0].c_str(), levels.back(), dbfs(peaks.peak));
      keep(pass, "music-" + std::string(scene));
    }
  }
  const auto [quietest, loudest] = std::minmax_element(levels.begin(), levels.end());
  EXPECT_LT(*loudest - *quietest, 2.0) << "the themes' music is not equally loud";
}

}  // namespace
}  // namespace crosstap::testing
