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

/// The highest sample rate a file may have. It is the highest that sound hardware records at;
/// a header that says more is wrong, and would size the music's buffers from nonsense.
inline constexpr int kHighestSampleRate = 384000;
/// The longest sound decoded whole. Effects last a second or so: a file that holds more than
/// this is no effect but a wrong one, and would only take memory.
inline constexpr int kLongestClipSeconds = 10;

/// The layout for a file; false, with the reason in `error`, for one that OpenAL cannot take
/// (neither mono nor stereo, or at no sample rate that sound is recorded at).
bool layoutFor(const SF_INFO& info, bool floatBuffers, SampleLayout& layout, std::string& error);

/// The most frames a sound decoded whole may have: `kLongestClipSeconds` at its rate, and no
/// more bytes than OpenAL takes in one buffer.
sf_count_t longestClip(const SampleLayout& layout);

/// Decoded samples of one kind or the other, as `SampleLayout::floats` says.
struct Samples {
  std::vector<float> floats;
  std::vector<std::int16_t> shorts;

  void resize(const SampleLayout& layout, sf_count_t frames);
  /// Reads up to `frames` frames from `file` into the samples from frame `at` on.
  sf_count_t read(SNDFILE* file, const SampleLayout& layout, sf_count_t at, sf_count_t frames);
  /// Decodes the rest of `file` a piece at a time, as far as it really goes whatever its header
  /// says, and returns the frames read; nothing once it holds more than `limit` frames.
  std::optional<sf_count_t> readAll(SNDFILE* file, const SampleLayout& layout, sf_count_t limit);
  /// The loudest of the first `frames` frames, as a share of full scale.
  [[nodiscard]] float peak(const SampleLayout& layout, sf_count_t frames) const;
  void upload(ALuint buffer, const SampleLayout& layout, sf_count_t frames) const;
};

/// A sound file that can be played: decoded whole into a buffer, unless it is to be streamed.
struct LoadedSound {
  ALuint buffer = 0;  // none for a stream
  float peak = 1;     // the loudest sample of a decoded sound
};

/// Opens the file at `path` and, unless `stream`, decodes all of it; nothing, with the reason in
/// `error`, when the file cannot be read or played. A sound decoded whole must hold as many
/// frames as its header says, at least one and no more than `longestClip`: a file that is cut
/// short or whose header lies is refused, not trusted.
std::optional<LoadedSound> loadSound(const std::string& path, bool floatBuffers, bool stream,
                                     std::string& error);

}  // namespace crosstap
