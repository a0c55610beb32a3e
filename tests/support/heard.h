#pragma once

// A whole game heard through the memory device: the real scenes and sound services, mixed by
// the sound library as a speaker would play them, and kept for measuring.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/openal_audio.h"
#include "support/play.h"

namespace crosstap::testing {

inline constexpr int kRate = 44100;
inline constexpr int kPerFrame = kRate / 60;  // what the memory device renders between two frames

/// A game heard through the memory device: each frame renders its sixtieth of a second.
class Heard {
 public:
  explicit Heard(const std::string& scene, std::uint64_t seed = 3)
      : audio_(OpenAlAudio::openLoopback(kRate)) {
    if (audio_) play_ = std::make_unique<Play>(settingsFor(scene, seed), *audio_);
  }
  [[nodiscard]] bool ready() const { return play_ != nullptr; }
  Play& play() { return *play_; }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      play_->step();
      listen();
    }
  }
  /// Renders `frames` more frames with the game held, keeping the device fed as a frame does.
  void hold(int frames) {
    for (int i = 0; i < frames; ++i) {
      audio_->update();
      listen();
    }
  }
  void playPerfectly() {
    play_->playPerfectly(1, /*catchFever=*/false);
    listen();
  }
  /// Interleaved stereo, from the first frame on.
  [[nodiscard]] const std::vector<float>& mix() const { return mix_; }
  [[nodiscard]] std::size_t framesHeard() const { return mix_.size() / 2; }

 private:
  void listen() {
    const std::size_t at = mix_.size();
    mix_.resize(at + 2 * kPerFrame);
    audio_->render(mix_.data() + at, kPerFrame);
  }

  std::unique_ptr<OpenAlAudio> audio_;
  std::unique_ptr<Play> play_;
  std::vector<float> mix_;
};

/// The loudness of interleaved samples, as a share of full scale.
inline double rms(const std::vector<float>& samples) {
  double sum = 0;
  for (const float s : samples) sum += double{s} * s;
  return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

}  // namespace crosstap::testing
