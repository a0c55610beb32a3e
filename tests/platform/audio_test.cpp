// Audio as heard: tones written for the test are played into a memory device and measured for
// when a clip sounds, how one-shots overlap and share the headroom, pitch, seamless loops and
// suspending; and files that lie, are cut short or are no sound, which are refused and silent.

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "platform/openal_audio.h"
#include "support/flac_file.h"

namespace crosstap {
namespace {

constexpr int kRate = 44100;
constexpr int kFrame = kRate / 60;  // what the game renders between two updates
constexpr int kWavShort = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
constexpr int kWavFloat = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
constexpr int kOgg = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
// Tones with a whole number of periods in their clips, so that a loop of one is seamless.
constexpr double kLow = 450;
constexpr double kHigh = 900;
// Two tones of this amplitude together stay under the ceiling that effects are balanced to.
constexpr double kAmplitude = 0.2;
constexpr double kQuiet = 0.04;  // ten of these together stay under it too
constexpr double kLoud = 0.5;    // each of these alone reaches it
// Quieter than this is silence; louder than this is heard (a lone tone renders near 0.1).
constexpr double kSilent = 1e-4;
constexpr double kHeard = 0.05;

std::filesystem::path gDir;

void writeSine(const std::string& name, int format, int channels, double seconds, double hz,
               double amplitude = kAmplitude, int rate = kRate) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* file = sf_open((gDir / name).c_str(), SFM_WRITE, &info);
  ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
  const auto frames = static_cast<sf_count_t>(std::lround(seconds * rate));
  std::vector<float> samples;
  for (sf_count_t i = 0; i < frames; ++i) {
    const double v = amplitude * std::sin(2 * std::numbers::pi * hz * i / rate);
    samples.insert(samples.end(), channels, static_cast<float>(v));
  }
  EXPECT_EQ(sf_writef_float(file, samples.data(), frames), frames);
  sf_close(file);
}

/// A copy of the file `from` named `to`, its bytes changed by `change`.
template <typename Change>
void damage(const std::string& from, const std::string& to, Change change) {
  std::ifstream in(gDir / from, std::ios::binary);
  std::string bytes(std::istreambuf_iterator<char>(in), {});
  change(bytes);
  std::ofstream(gDir / to, std::ios::binary) << bytes;
}

double peak(const std::vector<float>& mix) {
  double loudest = 0;
  for (const float s : mix) loudest = std::max(loudest, double{std::abs(s)});
  return loudest;
}

double rms(const std::vector<float>& mix) {
  double sum = 0;
  for (const float s : mix) sum += double{s} * s;
  return mix.empty() ? 0 : std::sqrt(sum / static_cast<double>(mix.size()));
}

int zeroCrossings(const std::vector<float>& mix) {
  int n = 0;
  for (std::size_t i = 2; i < mix.size(); i += 2) {
    if ((mix[i - 2] < 0) != (mix[i] < 0)) ++n;
  }
  return n;
}

class AudioTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string dir = (std::filesystem::temp_directory_path() / "crosstap-audio-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    gDir = dir;
    writeSine("low.wav", kWavShort, 1, 0.3, kLow);
    writeSine("high.wav", kWavShort, 1, 0.3, kHigh);
    writeSine("long.wav", kWavShort, 1, 2.0, kLow);
    writeSine("long_high.wav", kWavShort, 1, 2.0, kHigh);
    writeSine("low_float.wav", kWavFloat, 2, 0.3, kLow);
    writeSine("low.ogg", kOgg, 2, 0.3, kLow);
    writeSine("short.wav", kWavShort, 1, 0.1, kLow);
    writeSine("quiet.wav", kWavShort, 1, 2.0, kLow, kQuiet);
    writeSine("loud.wav", kWavShort, 1, 2.0, kLow, kLoud);
    std::ofstream(gDir / "notes.txt") << "not a sound\n";
    std::ofstream(gDir / "empty.ogg").close();
    flac::writeTone(gDir / "tenth.flac");
    // 2^36 - 1 frames, the most a FLAC header can give: 128 GB of samples if it were believed.
    damage("tenth.flac", "lying.flac",
           [](std::string& b) { flac::setLength(b, (1ULL << 36) - 1); });
    damage("tenth.flac", "unknown_length.flac", [](std::string& b) { flac::setLength(b, 0); });
    damage("tenth.flac", "cut.flac", [](std::string& b) { b.resize(b.size() / 2); });
    writeSine("ten_seconds.wav", kWavShort, 1, 10, kLow, kAmplitude, 8000);
    writeSine("eleven_seconds.wav", kWavShort, 1, 11, kLow, kAmplitude, 8000);
    writeSine("absurd_rate.wav", kWavShort, 1, 1e-6, kLow, kAmplitude, 2147483647);
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(gDir); }

  void SetUp() override {
    audio_ = OpenAlAudio::openLoopback(kRate);
    ASSERT_NE(audio_, nullptr);
  }

  ClipId load(const std::string& name, bool stream = false) {
    const ClipId id = nextClip_++;
    std::string error;
    EXPECT_TRUE(audio_->loadClip(id, (gDir / name).string(), stream, error))
        << name << ": " << error;
    return id;
  }

  /// Renders `frames` frames a game frame at a time, updating between them as the game does.
  std::vector<float> pull(int frames, int chunk = kFrame) {
    std::vector<float> mix(static_cast<std::size_t>(frames) * 2);
    for (int at = 0; at < frames; at += chunk) {
      audio_->render(mix.data() + static_cast<std::ptrdiff_t>(at) * 2,
                     std::min(chunk, frames - at));
      audio_->update();
    }
    return mix;
  }

  /// The loudness of the next tenth of a second, once a frame has let gain changes settle.
  double level() {
    pull(kFrame);
    return rms(pull(kRate / 10));
  }

  std::unique_ptr<OpenAlAudio> audio_;
  ClipId nextClip_ = 0;
};

struct PlayCase {
  const char* name;
  const char* file;
  bool stream;
  friend void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }
};

class PlayTest : public AudioTest, public testing::WithParamInterface<PlayCase> {};

TEST_P(PlayTest, IsHeardExactlyWhilePlaying) {
  const ClipId clip = load(GetParam().file, GetParam().stream);
  const SourceId source = audio_->createSource();
  EXPECT_LT(level(), kSilent);

  audio_->play(source, clip, true);
  EXPECT_TRUE(audio_->isPlaying(source));
  const double alone = level();
  EXPECT_GT(alone, kHeard);
  // Playing again replaces the sound rather than adding a second one.
  audio_->play(source, clip, true);
  EXPECT_NEAR(level(), alone, 0.1 * alone);

  audio_->pause(source);
  EXPECT_FALSE(audio_->isPlaying(source));
  EXPECT_LT(level(), kSilent);
  audio_->resume(source);
  EXPECT_TRUE(audio_->isPlaying(source));
  EXPECT_NEAR(level(), alone, 0.1 * alone);

  audio_->setListenerGain(0);
  EXPECT_LT(level(), kSilent);
  audio_->setListenerGain(1);
  EXPECT_GT(level(), kHeard);

  audio_->stop(source);
  EXPECT_FALSE(audio_->isPlaying(source));
  EXPECT_LT(level(), kSilent);

  // Once through, and then it is over.
  audio_->play(source, clip, false);
  EXPECT_GT(rms(pull(kRate / 10)), kHeard);
  pull(kRate / 2);
  EXPECT_FALSE(audio_->isPlaying(source));
  EXPECT_LT(level(), kSilent);
}

INSTANTIATE_TEST_SUITE_P(Clips, PlayTest,
                         testing::Values(PlayCase{"MonoShort", "low.wav", false},
                                         PlayCase{"StereoFloat", "low_float.wav", false},
                                         PlayCase{"StreamedOgg", "low.ogg", true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(AudioTest, OneShotsOverlapTheSourceAndFollowIt) {
  const ClipId low = load("low.wav");
  const ClipId longHigh = load("long_high.wav");
  const SourceId source = audio_->createSource();
  audio_->play(source, low, true);
  const double alone = level();

  // Two tones of different pitch add up in power: louder than either, by the square root of 2.
  audio_->playOneShot(source, longHigh);
  EXPECT_TRUE(audio_->isPlaying(source));
  EXPECT_NEAR(level(), std::sqrt(2.0) * alone, 0.1 * alone);

  audio_->pause(source);
  EXPECT_LT(level(), kSilent);
  audio_->resume(source);
  EXPECT_NEAR(level(), std::sqrt(2.0) * alone, 0.1 * alone);

  audio_->setGain(source, 0);
  EXPECT_LT(level(), kSilent);
  audio_->setGain(source, 1);
  audio_->stop(source);
  EXPECT_LT(level(), kSilent);

  // A source with only one-shots is not itself playing, yet they are heard.
  audio_->playOneShot(source, longHigh);
  EXPECT_FALSE(audio_->isPlaying(source));
  EXPECT_NEAR(level(), alone, 0.1 * alone);
}

TEST_F(AudioTest, OneShotsOverlapEachOther) {
  const ClipId tone = load("quiet.wav");
  const SourceId source = audio_->createSource();
  audio_->playOneShot(source, tone);
  const double once = level();
  EXPECT_GT(once, kSilent);
  audio_->stop(source);

  // Started in one frame, as a sweep of ten pairs starts them, ten of the same tone are all
  // heard, in phase: ten times as loud, and left as loud as that while under the ceiling.
  for (int i = 0; i < 10; ++i) audio_->playOneShot(source, tone);
  EXPECT_NEAR(level(), 10 * once, 0.1 * once);
}

TEST_F(AudioTest, EffectsStartedTogetherAreTurnedDownTogetherUnderFullScale) {
  const ClipId tone = load("loud.wav");
  const SourceId source = audio_->createSource();
  audio_->playOneShot(source, tone);
  const double alone = peak(pull(kRate / 10));
  audio_->stop(source);

  // Ten of them in phase would peak at ten times one; they share the room of one instead.
  for (int i = 0; i < 10; ++i) audio_->playOneShot(source, tone);
  const double together = peak(pull(kRate / 2));
  EXPECT_LT(together, 1.0);
  EXPECT_NEAR(together, alone, 0.05 * alone);
  // Once they are over, a sound has all its room again.
  pull(2 * kRate);
  audio_->playOneShot(source, tone);
  EXPECT_NEAR(peak(pull(kRate / 10)), alone, 0.05 * alone);
}

TEST_F(AudioTest, OneShotsBeyondThePoolTakeTheOldestVoice) {
  const ClipId tone = load("long.wav");
  const SourceId first = audio_->createSource();
  const SourceId muted = audio_->createSource();
  const SourceId last = audio_->createSource();
  audio_->setGain(muted, 0);

  audio_->playOneShot(first, tone);
  EXPECT_GT(level(), kHeard);
  for (int i = 0; i < 40; ++i) audio_->playOneShot(muted, tone);
  EXPECT_LT(level(), kSilent);
  audio_->playOneShot(last, tone);
  EXPECT_GT(level(), kHeard);
}

TEST_F(AudioTest, PitchAppliesToTheClipAndToPlayingOneShots) {
  const ClipId tone = load("long.wav");
  const SourceId source = audio_->createSource();
  const auto crossings = [&] {
    pull(kFrame);
    return zeroCrossings(pull(kRate / 10));
  };
  audio_->play(source, tone, true);
  const int normal = crossings();
  EXPECT_NEAR(normal, 2 * kLow / 10, 3);
  audio_->setPitch(source, 2);
  EXPECT_NEAR(crossings(), 2 * normal, 4);

  audio_->stop(source);
  audio_->setPitch(source, 1);
  audio_->playOneShot(source, tone);
  EXPECT_NEAR(crossings(), normal, 3);
  audio_->setPitch(source, 2);
  EXPECT_NEAR(crossings(), 2 * normal, 4);
}

struct LoopCase {
  const char* name;
  const char* file;
  friend void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }
};

class StreamLoopTest : public AudioTest, public testing::WithParamInterface<LoopCase> {};

// Several loops of the file go by, across buffer refills and a frame that stalls for a third of
// a second: the tone never drops out and never jumps.
TEST_P(StreamLoopTest, LoopsWithNoGapOrClick) {
  const ClipId music = load(GetParam().file, true);
  const SourceId source = audio_->createSource();
  audio_->play(source, music, true);
  // An odd count, so that the stall does not begin just as a buffer has been refilled.
  std::vector<float> mix = pull(kRate + 1234);
  const std::vector<float> stalled = pull(kRate / 3, kRate / 3);
  const std::vector<float> after = pull(kRate);
  mix.insert(mix.end(), stalled.begin(), stalled.end());
  mix.insert(mix.end(), after.begin(), after.end());
  EXPECT_TRUE(audio_->isPlaying(source));

  // The steepest a lone tone of this pitch gets from one sample to the next; Vorbis rounds the
  // file's ends a little, but a gap or a jump in the tone is many times this.
  const double steepest = kAmplitude * 2 * std::numbers::pi * kLow / kRate;
  int quiet = 0;
  int longestQuiet = 0;
  double biggestStep = 0;
  for (std::size_t i = 2 * kFrame; i < mix.size(); i += 2) {
    const bool silent = std::abs(mix[i]) < 1e-3 && std::abs(mix[i + 1]) < 1e-3;
    quiet = silent ? quiet + 1 : 0;
    longestQuiet = std::max(longestQuiet, quiet);
    for (std::size_t c = 0; c < 2; ++c) {
      biggestStep = std::max(biggestStep, double{std::abs(mix[i + c] - mix[i + c - 2])});
    }
  }
  EXPECT_LT(longestQuiet, kRate * 2 / 1000);  // 2 ms
  EXPECT_LT(biggestStep, 2 * steepest);
}

INSTANTIATE_TEST_SUITE_P(Files, StreamLoopTest,
                         testing::Values(LoopCase{"ShorterThanABuffer", "short.wav"},
                                         LoopCase{"OggVorbis", "low.ogg"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(AudioTest, StreamThatRanDryStartsAgain) {
  const ClipId music = load("low.ogg", true);
  const SourceId source = audio_->createSource();
  audio_->play(source, music, true);
  // Seconds with no update: whatever was queued has been played out.
  std::vector<float> starved(static_cast<std::size_t>(5 * kRate) * 2);
  audio_->render(starved.data(), 5 * kRate);
  ASSERT_LT(rms(std::vector<float>(starved.end() - kRate / 2, starved.end())), kSilent);
  EXPECT_TRUE(audio_->isPlaying(source));

  audio_->update();
  EXPECT_GT(level(), kHeard);
  EXPECT_TRUE(audio_->isPlaying(source));
}

TEST_F(AudioTest, SuspendHoldsEverythingAndKeepsTheGamesPauses) {
  const SourceId playing = audio_->createSource();
  const SourceId paused = audio_->createSource();
  audio_->play(paused, load("high.wav"), true);
  audio_->pause(paused);
  audio_->play(playing, load("low.wav"), true);
  const double alone = level();

  audio_->suspend(true);
  EXPECT_LT(level(), kSilent);
  // What starts while suspended waits too.
  const SourceId started = audio_->createSource();
  audio_->playOneShot(started, load("long.wav"));
  EXPECT_LT(level(), kSilent);
  audio_->stop(started);

  audio_->suspend(false);
  EXPECT_NEAR(level(), alone, 0.1 * alone);
  EXPECT_FALSE(audio_->isPlaying(paused));
  audio_->resume(paused);
  EXPECT_NEAR(level(), std::sqrt(2.0) * alone, 0.1 * alone);
}

struct BadFileCase {
  const char* file;
  bool decoded;       // loads as a clip decoded whole
  bool streamed;      // loads as music, which is read as it plays
  const char* words;  // in the reason given when it does not load
};

TEST_F(AudioTest, FilesThatDoNotFitAreRefusedWithTheirReason) {
  const BadFileCase cases[] = {
      {"missing.ogg", false, false, "No such file"},
      {"notes.txt", false, false, "Format not recognised"},
      {"empty.ogg", false, false, "Format not recognised"},
      // Read as far as it goes, not sized from its header; a header that lies is a bad file.
      {"lying.flac", false, true, "holds 4410 of the 68719476735 frames"},
      {"cut.flac", false, true, "of the 4410 frames its header gives"},
      {"unknown_length.flac", true, true, ""},
      {"ten_seconds.wav", true, true, ""},
      {"eleven_seconds.wav", false, true, "longer than 10 s"},
      {"absurd_rate.wav", false, false, "sample rate of 2147483647 Hz"},
  };
  for (const BadFileCase& c : cases) {
    for (const bool stream : {false, true}) {
      std::string error;
      const bool loaded = audio_->loadClip(0, (gDir / c.file).string(), stream, error);
      EXPECT_EQ(loaded, stream ? c.streamed : c.decoded) << c.file << (stream ? " streamed" : "");
      if (!loaded) {
        EXPECT_NE(error.find(c.words), std::string::npos) << c.file << ": " << error;
      }
    }
  }
}

TEST_F(AudioTest, AFileThatCannotBePlayedIsSaidOnceAndItsClipIsSilent) {
  AudioService service(*audio_, gDir.string());
  std::vector<std::string> said;
  service.onBadClip([&said](const std::string& line) { said.push_back(line); });
  const ClipId bad = service.clip("lying.flac");
  EXPECT_EQ(service.clip("lying.flac"), bad);
  ASSERT_EQ(said.size(), 1U);
  EXPECT_EQ(said[0],
            "cannot play " + (gDir / "lying.flac").string() +
                ": it holds 4410 of the 68719476735 frames its header gives; it is silent");

  const SourceId source = service.createSource();
  service.play(source, service.clip("long.wav"), true);
  ASSERT_GT(level(), kHeard);
  // The bad clip takes the good one's place, and is heard no more than its one-shots.
  service.play(source, bad, true);
  service.playOneShot(source, bad);
  EXPECT_LT(level(), kSilent);
  EXPECT_FALSE(service.isPlaying(source));
  service.playOneShot(source, service.clip("long.wav"));
  EXPECT_GT(level(), kHeard) << "the sound goes on";
  EXPECT_EQ(said.size(), 1U);
}

}  // namespace
}  // namespace crosstap
