#pragma once

// Reading sound files: how a file's samples are handed to OpenAL, reading them, and decoding a
// whole file into one buffer.

#include <AL/al.h>
#include <sndfile.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace crosstap {

/// How a file's samples are handed to OpenAL: 16-bit when the file holds no more than that,
/// floats otherwise (Vorbis decodes to floats, so rounding it to 16 bits would only lose).
struct SampleLayout {
  ALenum format = AL_NONE;
  bool floats = false;
  int channels = 0;
  int sampleRate = 0;
};

/// The layout for a file; false for one that OpenAL cannot take (neither mono nor stereo).
bool layoutFor(const SF_INFO& info, bool floatBuffers, SampleLayout& layout);

/// Decoded samples of one kind or the other, as `SampleLayout::floats` says.
struct Samples {
  std::vector<float> floats;
  std::vector<std::int16_t> shorts;

  void resize(const SampleLayout& layout, sf_count_t frames);
  /// Reads up to `frames` frames from `file` into the samples from frame `at` on.
  sf_count_t read(SNDFILE* file, const SampleLayout& layout, sf_count_t at, sf_count_t frames);
  /// The loudest of the first `frames` frames, as a share of full scale.
  [[nodiscard]] float peak(const SampleLayout& layout, sf_count_t frames) const;
  void upload(ALuint buffer, const SampleLayout& layout, sf_count_t frames) const;
};

/// A sound file that can be played: decoded whole into a buffer, unless it is to be streamed.
struct LoadedSound {
  ALuint buffer = 0;  // none for a stream
  float peak = 1;     // the loudest sample of a decoded sound
};

/// Opens the file at `path` and, unless `stream`, decodes all of it; nothing when the file
/// cannot be read or played.
std::optional<LoadedSound> loadSound(const std::string& path, bool floatBuffers, bool stream);

}  // namespace crosstap
