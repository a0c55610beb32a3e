// The sounds a game starts, as the window plays it for a long while: nothing reads them there,
// so nothing of them is kept, however many there are.

#include <gtest/gtest.h>

#include <string>

#include "support/play.h"

namespace crosstap::testing {
namespace {

/// The silent device, counting the sounds it is asked to start.
class CountingAudio final : public AudioBackend {
 public:
  bool loadClip(ClipId clip, const std::string& path, bool stream, std::string& error) override {
    return silent_.loadClip(clip, path, stream, error);
  }
  SourceId createSource() override { return silent_.createSource(); }
  void destroySource(SourceId source) override { silent_.destroySource(source); }
  void play(SourceId source, ClipId clip, bool loop) override {
    ++started;
    silent_.play(source, clip, loop);
  }
  void playOneShot(SourceId source, ClipId clip) override {
    ++started;
    silent_.playOneShot(source, clip);
  }
  void stop(SourceId source) override { silent_.stop(source); }
  void pause(SourceId source) override { silent_.pause(source); }
  void resume(SourceId source) override { silent_.resume(source); }
  bool isPlaying(SourceId source) override { return silent_.isPlaying(source); }
  void setGain(SourceId source, float gain) override { silent_.setGain(source, gain); }
  void setPitch(SourceId source, float pitch) override { silent_.setPitch(source, pitch); }
  void setListenerGain(float gain) override { silent_.setListenerGain(gain); }
  void suspend(bool suspended) override { silent_.suspend(suspended); }
  void update() override { silent_.update(); }

  long started = 0;

 private:
  SilentAudio silent_;
};

TEST(WindowSounds, TwentyMinutesOfPopKeepNoRecordOfTheSoundsStarted) {
  CountingAudio audio;
  Play play(settingsFor("Main_pop", 4), audio, Play::AsTheWindow{});
  play.playPerfectly(20 * 60 * 60);
  EXPECT_GT(audio.started, 3000) << "a long game starts its sounds by the thousand";
  EXPECT_TRUE(play.game().audio().takeStarted().empty());
}

}  // namespace
}  // namespace crosstap::testing
