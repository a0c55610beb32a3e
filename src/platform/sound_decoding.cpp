// Reading sound files: their layout for OpenAL, their samples and their peak, and decoding a
// whole file into one buffer, a piece at a time.

#include "platform/sound_decoding.h"

#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace crosstap {

namespace {

// What is decoded at a time: a file's length is found by reading it, never taken from its header.
constexpr sf_count_t kPieceFrames = 4096;
constexpr sf_count_t kLargestFrameBytes = 2 * sizeof(float);

}  // namespace

// However a clip is laid out, the longest there may be fits in one OpenAL buffer, whose size is
// an ALsizei; a stretch of music is shorter still.
static_assert(sf_count_t{kHighestSampleRate} * kLongestClipSeconds * kLargestFrameBytes <=
              std::numeric_limits<ALsizei>::max());

bool layoutFor(const SF_INFO& info, bool floatBuffers, SampleLayout& layout, std::string& error) {
  if (info.channels != 1 && info.channels != 2) {
    error = "it has " + std::to_string(info.channels) + " channels, not one or two";
    return false;
  }
  if (info.samplerate < 1 || info.samplerate > kHighestSampleRate) {
    error = "its header gives a sample rate of " + std::to_string(info.samplerate) + " Hz";
    return false;
  }
  const int subtype = info.format & SF_FORMAT_SUBMASK;
  const bool small =
      subtype == SF_FORMAT_PCM_16 || subtype == SF_FORMAT_PCM_S8 || subtype == SF_FORMAT_PCM_U8;
  layout.floats = floatBuffers && !small;
  layout.channels = info.channels;
  layout.sampleRate = info.samplerate;
  if (layout.floats) {
    layout.format = info.channels == 1 ? AL_FORMAT_MONO_FLOAT32 : AL_FORMAT_STEREO_FLOAT32;
  } else {
    layout.format = info.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
  }
  return true;
}

sf_count_t longestClip(const SampleLayout& layout) {
  return sf_count_t{layout.sampleRate} * kLongestClipSeconds;
}

void Samples::resize(const SampleLayout& layout, sf_count_t frames) {
  const auto n = static_cast<std::size_t>(frames * layout.channels);
  if (layout.floats) {
    floats.resize(n);
  } else {
    shorts.resize(n);
  }
}

sf_count_t Samples::read(SNDFILE* file, const SampleLayout& layout, sf_count_t at,
                         sf_count_t frames) {
  const auto offset = static_cast<std::size_t>(at * layout.channels);
  return layout.floats ? sf_readf_float(file, floats.data() + offset, frames)
                       : sf_readf_short(file, shorts.data() + offset, frames);
}

std::optional<sf_count_t> Samples::readAll(SNDFILE* file, const SampleLayout& layout,
                                           sf_count_t limit) {
  sf_count_t got = 0;
  for (;;) {
    // One frame past the limit is asked for, to know whether the file goes on beyond it.
    const sf_count_t piece = std::min(kPieceFrames, limit + 1 - got);
    resize(layout, got + piece);
    const sf_count_t n = read(file, layout, got, piece);
    if (n <= 0) break;
    got += n;
    if (got > limit) return std::nullopt;
  }
  resize(layout, got);
  return got;
}

float Samples::peak(const SampleLayout& layout, sf_count_t frames) const {
  const auto n = static_cast<std::size_t>(frames * layout.channels);
  float loudest = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const float v = layout.floats ? floats[i] : static_cast<float>(shorts[i]) / 32768.0F;
    loudest = std::max(loudest, std::abs(v));
  }
  return loudest;
}

void Samples::upload(ALuint buffer, const SampleLayout& layout, sf_count_t frames) const {
  const auto bytes = static_cast<ALsizei>(
      frames * layout.channels *
      static_cast<sf_count_t>(layout.floats ? sizeof(float) : sizeof(std::int16_t)));
  const void* data = layout.floats ? static_cast<const void*>(floats.data())
                                   : static_cast<const void*>(shorts.data());
  alBufferData(buffer, layout.format, data, bytes, layout.sampleRate);
}

std::optional<LoadedSound> loadSound(const std::string& path, bool floatBuffers, bool stream,
                                     std::string& error) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (file == nullptr) {
    error = sf_strerror(nullptr);
    if (error.ends_with('.')) error.pop_back();
    return std::nullopt;
  }
  SampleLayout layout;
  bool ok = layoutFor(info, floatBuffers, layout, error);
  LoadedSound sound;
  if (ok && !stream) {
    Samples samples;
    const std::optional<sf_count_t> got = samples.readAll(file, layout, longestClip(layout));
    // A header that does not know the length says so with the largest count there is.
    const bool known = info.frames != SF_COUNT_MAX;
    if (!got) {
      error = "it lasts longer than " + std::to_string(kLongestClipSeconds) + " s";
      ok = false;
    } else if (known && *got != info.frames) {
      error = "it holds " + std::to_string(*got) + " of the " + std::to_string(info.frames) +
              " frames its header gives";
      ok = false;
    } else if (*got == 0) {
      error = "it holds no sound";
      ok = false;
    } else {
      alGetError();
      alGenBuffers(1, &sound.buffer);
      samples.upload(sound.buffer, layout, *got);
      sound.peak = samples.peak(layout, *got);
      if (const ALenum failure = alGetError(); failure != AL_NO_ERROR) {
        alDeleteBuffers(1, &sound.buffer);
        error = std::string("OpenAL takes none of it: ") + alGetString(failure);
        ok = false;
      }
    }
  }
  sf_close(file);
  if (!ok) return std::nullopt;
  return sound;
}

}  // namespace crosstap
