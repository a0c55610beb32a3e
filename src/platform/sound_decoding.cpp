// Reading sound files: their layout for OpenAL, their samples and their peak, and decoding a
// whole file into one buffer.

#include "platform/sound_decoding.h"

#include <AL/alext.h>

#include <algorithm>
#include <cmath>

namespace crosstap {

bool layoutFor(const SF_INFO& info, bool floatBuffers, SampleLayout& layout) {
  if (info.channels != 1 && info.channels != 2) return false;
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

std::optional<LoadedSound> loadSound(const std::string& path, bool floatBuffers, bool stream) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (file == nullptr) return std::nullopt;
  SampleLayout layout;
  bool ok = layoutFor(info, floatBuffers, layout);
  LoadedSound sound;
  if (ok && !stream) {
    Samples samples;
    samples.resize(layout, info.frames);
    sf_count_t got = 0;
    while (got < info.frames) {
      const sf_count_t n = samples.read(file, layout, got, info.frames - got);
      if (n <= 0) break;
      got += n;
    }
    alGetError();
    alGenBuffers(1, &sound.buffer);
    samples.upload(sound.buffer, layout, got);
    sound.peak = samples.peak(layout, got);
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &sound.buffer);
      ok = false;
    }
  }
  sf_close(file);
  if (!ok) return std::nullopt;
  return sound;
}

}  // namespace crosstap
