#include "platform/openal_audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fcntl.h>
#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace crosstap {

namespace {

// Music keeps this many buffers queued, each a quarter of a second: a second in hand, so a frame
// that stalls for a third of a second still finds three quarters of a second left to play.
constexpr int kStreamBuffers = 4;
constexpr int kStreamBuffersPerSecond = 4;
// Voices for one-shots; when all are busy the oldest is cut short for the newest.
constexpr int kVoices = 32;
constexpr SourceId kNoOwner = -1;
// The decoded sounds together never peak above this share of full scale: however many effects
// start at once, they are turned down together rather than clip. The music, mastered to peak
// some 9 dB under full scale as it plays, fits in what is left.
constexpr float kEffectsCeiling = 0.5F;

/// How a file's samples are handed to OpenAL: 16-bit when the file holds no more than that,
/// floats otherwise (Vorbis decodes to floats, so rounding it to 16 bits would only lose).
struct SampleLayout {
  ALenum format = AL_NONE;
  bool floats = false;
  int channels = 0;
  int sampleRate = 0;
};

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

/// Decoded samples of one kind or the other, as `SampleLayout::floats` says.
struct Samples {
  std::vector<float> floats;
  std::vector<std::int16_t> shorts;

  void resize(const SampleLayout& layout, sf_count_t frames) {
    const auto n = static_cast<std::size_t>(frames * layout.channels);
    if (layout.floats) {
      floats.resize(n);
    } else {
      shorts.resize(n);
    }
  }
  /// Reads up to `frames` frames from `file` into the samples from frame `at` on.
  sf_count_t read(SNDFILE* file, const SampleLayout& layout, sf_count_t at, sf_count_t frames) {
    const auto offset = static_cast<std::size_t>(at * layout.channels);
    return layout.floats ? sf_readf_float(file, floats.data() + offset, frames)
                         : sf_readf_short(file, shorts.data() + offset, frames);
  }
  /// The loudest of the first `frames` frames, as a share of full scale.
  [[nodiscard]] float peak(const SampleLayout& layout, sf_count_t frames) const {
    const auto n = static_cast<std::size_t>(frames * layout.channels);
    float loudest = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const float v = layout.floats ? floats[i] : static_cast<float>(shorts[i]) / 32768.0F;
      loudest = std::max(loudest, std::abs(v));
    }
    return loudest;
  }
  void upload(ALuint buffer, const SampleLayout& layout, sf_count_t frames) const {
    const auto bytes = static_cast<ALsizei>(
        frames * layout.channels *
        static_cast<sf_count_t>(layout.floats ? sizeof(float) : sizeof(std::int16_t)));
    const void* data = layout.floats ? static_cast<const void*>(floats.data())
                                     : static_cast<const void*>(shorts.data());
    alBufferData(buffer, layout.format, data, bytes, layout.sampleRate);
  }
};

struct Clip {
  std::string path;
  bool stream = false;
  ALuint buffer = 0;  // the whole sound, when not streamed
  float peak = 1;     // its loudest sample, when not streamed
};

/// A file being played through a queue of buffers.
struct Stream {
  SNDFILE* file = nullptr;
  SampleLayout layout;
  bool loop = false;
  bool ended = false;  // the last of the file is queued; nothing more will be read
  sf_count_t framesPerBuffer = 0;
  std::array<ALuint, kStreamBuffers> buffers{};
  Samples scratch;

  Stream() = default;
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;
  ~Stream() {
    // The owning source has let go of the buffers before this runs.
    alDeleteBuffers(kStreamBuffers, buffers.data());
    if (file != nullptr) sf_close(file);
  }

  /// Fills `buffer` with the next stretch of the file. A looping stream goes back to the start
  /// within the same buffer, so the loop's end meets its start with not a sample between.
  /// Returns false when there was nothing left to put in it.
  bool fill(ALuint buffer) {
    sf_count_t got = 0;
    bool rewound = false;
    while (got < framesPerBuffer) {
      const sf_count_t n = scratch.read(file, layout, got, framesPerBuffer - got);
      if (n > 0) {
        got += n;
        rewound = false;
        continue;
      }
      // A file that yields nothing even from its start would loop forever here.
      if (!loop || rewound || sf_seek(file, 0, SEEK_SET) < 0) {
        ended = true;
        break;
      }
      rewound = true;
    }
    if (got == 0) return false;
    scratch.upload(buffer, layout, got);
    return true;
  }
};

/// One OpenAL source and what it plays: a source's own clip, or a one-shot on a voice.
struct Player {
  ALuint al = 0;
  ClipId clip = -1;
  float gain = 1;       // as the game set it, before the effects are balanced
  float peak = 0;       // of a decoded clip; 0 for a stream, which balancing leaves alone
  bool active = false;  // started, and neither stopped nor played to its end
  bool paused = false;  // held by the game
  std::unique_ptr<Stream> stream;

  [[nodiscard]] ALint state() const {
    ALint state = AL_INITIAL;
    alGetSourcei(al, AL_SOURCE_STATE, &state);
    return state;
  }
  /// Played to its end: a stream has also read and queued the last of its file.
  [[nodiscard]] bool finished() const {
    return state() == AL_STOPPED && (stream == nullptr || stream->ended);
  }
  [[nodiscard]] bool playing() const { return al != 0 && active && !paused && !finished(); }

  /// Silences the source and lets go of whatever it played.
  void halt() {
    if (al == 0) return;
    alSourceStop(al);
    alSourcei(al, AL_BUFFER, 0);
    stream.reset();
    active = false;
    clip = -1;
    peak = 0;
  }
  /// Takes back the buffers the source has played and queues the file's next stretches.
  void refill() {
    if (stream == nullptr || state() == AL_INITIAL) return;
    ALint processed = 0;
    alGetSourcei(al, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
      ALuint buffer = 0;
      alSourceUnqueueBuffers(al, 1, &buffer);
      if (!stream->ended && stream->fill(buffer)) alSourceQueueBuffers(al, 1, &buffer);
    }
  }
  /// Brings OpenAL's state in line with what the game asked for; `suspended` holds it as well.
  void sync(bool suspended) {
    if (al == 0 || !active) return;
    const ALint now = state();
    if (paused || suspended) {
      if (now == AL_PLAYING) alSourcePause(al);
      return;
    }
    if (now == AL_INITIAL || now == AL_PAUSED) {
      alSourcePlay(al);
    } else if (now == AL_STOPPED) {
      ALint queued = 0;
      if (stream != nullptr) alGetSourcei(al, AL_BUFFERS_QUEUED, &queued);
      if (queued > 0) {
        // The queue ran dry while the music was meant to go on: it starts again from what has
        // been queued since.
        alSourcePlay(al);
      } else if (stream == nullptr || stream->ended) {
        halt();
      }
    }
  }
};

struct SourceSlot {
  bool alive = false;
  float gain = 1;
  float pitch = 1;
  Player own;
};

struct Voice {
  SourceId owner = kNoOwner;
  std::uint64_t startedAt = 0;  // for taking the oldest when all voices are busy
  Player player;
};

}  // namespace

struct OpenAlAudio::Device {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  LPALCRENDERSAMPLESSOFT renderSamples = nullptr;  // set on a loopback device only
  LPALCDEVICEPAUSESOFT pauseDevice = nullptr;
  LPALCDEVICERESUMESOFT resumeDevice = nullptr;
  bool floatBuffers = false;
  bool suspended = false;
  std::map<ClipId, Clip> clips;
  std::vector<SourceSlot> sources;
  std::vector<Voice> voices;
  std::uint64_t oneShots = 0;
  float effectsShare = 1;  // what every decoded sound's gain is multiplied by now

  Device() = default;
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  ~Device() {
    if (context != nullptr) {
      bind();
      for (auto& slot : sources) release(slot.own);
      for (auto& voice : voices) release(voice.player);
      for (auto& [id, clip] : clips) alDeleteBuffers(1, &clip.buffer);
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device != nullptr) alcCloseDevice(device);
  }

  /// Makes this device's context the one AL calls go to: a test may hold two devices at once.
  void bind() const {
    if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
  }

  /// Creates the context and the voices; false when the device gives no context.
  bool createContext(const ALCint* attributes) {
    context = alcCreateContext(device, attributes);
    if (context == nullptr) return false;
    bind();
    floatBuffers = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
    voices.resize(kVoices);
    for (auto& voice : voices) voice.player.al = newSource();
    return true;
  }

  // While suspended without the device's own pause, every source is held one by one.
  [[nodiscard]] bool holdsSources() const { return suspended && pauseDevice == nullptr; }

  static ALuint newSource() {
    alGetError();
    ALuint al = 0;
    alGenSources(1, &al);
    if (alGetError() != AL_NO_ERROR) return 0;
    // The game's sound has no place in space: every source sits on the listener.
    alSourcei(al, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(al, AL_POSITION, 0, 0, 0);
    return al;
  }

  static void release(Player& player) {
    if (player.al == 0) return;
    player.halt();
    alDeleteSources(1, &player.al);
    player.al = 0;
  }

  [[nodiscard]] SourceSlot* slot(SourceId source) {
    auto& slot = sources.at(static_cast<std::size_t>(source));
    return slot.alive && slot.own.al != 0 ? &slot : nullptr;
  }

  /// Starts `clip` on `player` in place of whatever it played.
  void start(Player& player, ClipId clip, bool loop, const SourceSlot& settings) {
    const Clip& c = clips.at(clip);
    player.halt();
    if (player.al == 0) return;
    player.gain = settings.gain;
    alSourcef(player.al, AL_PITCH, settings.pitch);
    if (c.stream) {
      if (!openStream(player, c, loop)) return;
    } else {
      alSourcei(player.al, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
      alSourcei(player.al, AL_BUFFER, static_cast<ALint>(c.buffer));
    }
    // Back to the initial state, so a start held by a pause is not taken for a finished one.
    alSourceRewind(player.al);
    player.clip = clip;
    player.peak = c.stream ? 0 : c.peak;
    player.active = true;
    player.paused = false;
    applyGain(player);
    balance();
    player.sync(holdsSources());
  }

  void applyGain(const Player& player) const {
    if (player.al == 0) return;
    alSourcef(player.al, AL_GAIN, player.gain * (player.peak > 0 ? effectsShare : 1.0F));
  }

  /// Sets the share of every decoded sound so that all of them that sound now, their peaks
  /// added up as if they all fell on one sample, stay under the ceiling. A source's gain above 1
  /// counts as 1, as OpenAL holds it there.
  void balance() {
    float loudest = 0;
    const auto add = [&loudest](const Player& p) {
      if (p.al != 0 && p.active && p.peak > 0) loudest += std::min(p.gain, 1.0F) * p.peak;
    };
    for (const auto& slot : sources) add(slot.own);
    for (const auto& voice : voices) add(voice.player);
    const float share = loudest > kEffectsCeiling ? kEffectsCeiling / loudest : 1.0F;
    if (share == effectsShare) return;
    effectsShare = share;
    for (const auto& slot : sources) applyGain(slot.own);
    for (const auto& voice : voices) applyGain(voice.player);
  }

  bool openStream(Player& player, const Clip& clip, bool loop) const {
    auto stream = std::make_unique<Stream>();
    SF_INFO info{};
    stream->file = sf_open(clip.path.c_str(), SFM_READ, &info);
    if (stream->file == nullptr || !layoutFor(info, floatBuffers, stream->layout)) return false;
    stream->loop = loop;
    stream->framesPerBuffer = std::max(1, info.samplerate / kStreamBuffersPerSecond);
    stream->scratch.resize(stream->layout, stream->framesPerBuffer);
    alGenBuffers(kStreamBuffers, stream->buffers.data());
    // OpenAL loops a queue by going round it, not the file: the stream loops by itself.
    alSourcei(player.al, AL_LOOPING, AL_FALSE);
    int queued = 0;
    for (const ALuint buffer : stream->buffers) {
      if (stream->ended || !stream->fill(buffer)) break;
      alSourceQueueBuffers(player.al, 1, &buffer);
      ++queued;
    }
    if (queued == 0) return false;
    player.stream = std::move(stream);
    return true;
  }

  /// A voice for a new one-shot: a free one, else the one that started longest ago.
  Voice* freeVoice() {
    Voice* oldest = nullptr;
    for (auto& voice : voices) {
      if (voice.player.al == 0) continue;
      if (!voice.player.active || voice.player.finished()) {
        voice.player.halt();
        voice.owner = kNoOwner;
        return &voice;
      }
      if (oldest == nullptr || voice.startedAt < oldest->startedAt) oldest = &voice;
    }
    return oldest;
  }

  template <typename F>
  void forEachOneShot(SourceId source, F&& f) {
    for (auto& voice : voices) {
      if (voice.owner == source && voice.player.active) f(voice.player);
    }
  }
};

OpenAlAudio::OpenAlAudio(std::unique_ptr<Device> device) : d_(std::move(device)) {}
OpenAlAudio::~OpenAlAudio() = default;

namespace {

/// Keeps standard error closed while it lives: the sound system's own libraries write their
/// complaints about a missing sound card straight to it, and the game says so once, in its own
/// words.
class QuietStandardError {
 public:
  QuietStandardError() : saved_(::dup(STDERR_FILENO)) {
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) {
      ::dup2(null, STDERR_FILENO);
      ::close(null);
    }
  }
  ~QuietStandardError() {
    if (saved_ >= 0) {
      ::dup2(saved_, STDERR_FILENO);
      ::close(saved_);
    }
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_;
};

}  // namespace

std::unique_ptr<OpenAlAudio> OpenAlAudio::open(std::string& error) {
  auto d = std::make_unique<Device>();
  {
    const QuietStandardError quiet;
    d->device = alcOpenDevice(nullptr);
  }
  if (d->device == nullptr) {
    error = "no sound device could be opened";
    return nullptr;
  }
  // The game balances its effects under full scale itself; should the music and they still meet
  // above it, the device's limiter turns the whole mix down for a moment rather than clip.
  std::vector<ALCint> attributes;
  if (alcIsExtensionPresent(d->device, "ALC_SOFT_output_limiter") == ALC_TRUE) {
    attributes = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE};
  }
  attributes.push_back(0);
  if (!d->createContext(attributes.data())) {
    error = "the sound device gave no context";
    return nullptr;
  }
  if (alcIsExtensionPresent(d->device, "ALC_SOFT_pause_device") == ALC_TRUE) {
    d->pauseDevice =
        reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(d->device, "alcDevicePauseSOFT"));
    d->resumeDevice = reinterpret_cast<LPALCDEVICERESUMESOFT>(
        alcGetProcAddress(d->device, "alcDeviceResumeSOFT"));
    if (d->resumeDevice == nullptr) d->pauseDevice = nullptr;
  }
  return std::unique_ptr<OpenAlAudio>(new OpenAlAudio(std::move(d)));
}

std::unique_ptr<OpenAlAudio> OpenAlAudio::openLoopback(int sampleRate) {
  if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) return nullptr;
  const auto openLoopbackDevice = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
      alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  const auto renderSamples =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (openLoopbackDevice == nullptr || renderSamples == nullptr) return nullptr;
  auto d = std::make_unique<Device>();
  d->device = openLoopbackDevice(nullptr);
  if (d->device == nullptr) return nullptr;
  d->renderSamples = renderSamples;
  // Plain stereo panning, no head-related filtering and no limiter: what is rendered is what was
  // played, so a test measures the game's own balance of its sounds.
  const std::array<ALCint, 11> attributes = {ALC_FORMAT_CHANNELS_SOFT,
                                             ALC_STEREO_SOFT,
                                             ALC_FORMAT_TYPE_SOFT,
                                             ALC_FLOAT_SOFT,
                                             ALC_FREQUENCY,
                                             sampleRate,
                                             ALC_HRTF_SOFT,
                                             ALC_FALSE,
                                             ALC_OUTPUT_LIMITER_SOFT,
                                             ALC_FALSE,
                                             0};
  if (!d->createContext(attributes.data())) return nullptr;
  return std::unique_ptr<OpenAlAudio>(new OpenAlAudio(std::move(d)));
}

void OpenAlAudio::render(float* interleavedStereo, int frames) {
  if (frames <= 0) return;
  if (d_->renderSamples == nullptr) {
    std::fill_n(interleavedStereo, static_cast<std::size_t>(frames) * 2, 0.0F);
    return;
  }
  d_->bind();
  d_->renderSamples(d_->device, interleavedStereo, frames);
}

bool OpenAlAudio::loadClip(ClipId clip, const std::string& path, bool stream) {
  d_->bind();
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (file == nullptr) return false;
  SampleLayout layout;
  bool ok = layoutFor(info, d_->floatBuffers, layout);
  ALuint buffer = 0;
  float peak = 1;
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
    alGenBuffers(1, &buffer);
    samples.upload(buffer, layout, got);
    peak = samples.peak(layout, got);
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &buffer);
      ok = false;
    }
  }
  sf_close(file);
  if (!ok) return false;

  // Loading again under the same id replaces the clip; whatever still plays the old one stops.
  if (const auto it = d_->clips.find(clip); it != d_->clips.end()) {
    for (auto& slot : d_->sources) {
      if (slot.own.clip == clip) slot.own.halt();
    }
    for (auto& voice : d_->voices) {
      if (voice.player.clip == clip) voice.player.halt();
    }
    alDeleteBuffers(1, &it->second.buffer);
  }
  d_->clips[clip] = Clip{.path = path, .stream = stream, .buffer = buffer, .peak = peak};
  return true;
}

SourceId OpenAlAudio::createSource() {
  d_->bind();
  // Ids are never given out twice, so a stale id cannot reach a later source.
  auto& slot = d_->sources.emplace_back();
  slot.alive = true;
  slot.own.al = Device::newSource();
  return static_cast<SourceId>(d_->sources.size() - 1);
}

void OpenAlAudio::destroySource(SourceId source) {
  d_->bind();
  auto& slot = d_->sources.at(static_cast<std::size_t>(source));
  if (!slot.alive) return;
  Device::release(slot.own);
  slot.alive = false;
  for (auto& voice : d_->voices) {
    if (voice.owner != source) continue;
    // A pop played as its ball goes is still heard; a paused one would never be resumed.
    if (voice.player.paused) voice.player.halt();
    voice.owner = kNoOwner;
  }
}

void OpenAlAudio::play(SourceId source, ClipId clip, bool loop) {
  d_->bind();
  if (auto* slot = d_->slot(source)) d_->start(slot->own, clip, loop, *slot);
}

void OpenAlAudio::playOneShot(SourceId source, ClipId clip) {
  d_->bind();
  auto* slot = d_->slot(source);
  if (slot == nullptr) return;
  Voice* voice = d_->freeVoice();
  if (voice == nullptr) return;
  voice->owner = source;
  voice->startedAt = ++d_->oneShots;
  d_->start(voice->player, clip, false, *slot);
}

void OpenAlAudio::stop(SourceId source) {
  d_->bind();
  if (auto* slot = d_->slot(source)) {
    slot->own.halt();
    d_->forEachOneShot(source, [](Player& p) { p.halt(); });
  }
}

void OpenAlAudio::pause(SourceId source) {
  d_->bind();
  if (auto* slot = d_->slot(source)) {
    const bool held = d_->holdsSources();
    slot->own.paused = true;
    slot->own.sync(held);
    d_->forEachOneShot(source, [held](Player& p) {
      p.paused = true;
      p.sync(held);
    });
  }
}

void OpenAlAudio::resume(SourceId source) {
  d_->bind();
  if (auto* slot = d_->slot(source)) {
    const bool held = d_->holdsSources();
    slot->own.paused = false;
    slot->own.sync(held);
    d_->forEachOneShot(source, [held](Player& p) {
      p.paused = false;
      p.sync(held);
    });
  }
}

bool OpenAlAudio::isPlaying(SourceId source) {
  d_->bind();
  const auto* slot = d_->slot(source);
  return slot != nullptr && slot->own.playing();
}

void OpenAlAudio::setGain(SourceId source, float gain) {
  d_->bind();
  if (auto* slot = d_->slot(source)) {
    slot->gain = std::max(gain, 0.0F);
    const auto set = [this, slot](Player& p) {
      p.gain = slot->gain;
      d_->applyGain(p);
    };
    set(slot->own);
    d_->forEachOneShot(source, set);
    d_->balance();
  }
}

void OpenAlAudio::setPitch(SourceId source, float pitch) {
  d_->bind();
  if (auto* slot = d_->slot(source)) {
    // OpenAL takes no pitch of zero or below; the slowest it is given is a hundredth.
    slot->pitch = std::max(pitch, 0.01F);
    alSourcef(slot->own.al, AL_PITCH, slot->pitch);
    d_->forEachOneShot(source, [slot](Player& p) { alSourcef(p.al, AL_PITCH, slot->pitch); });
  }
}

void OpenAlAudio::setListenerGain(float gain) {
  d_->bind();
  alListenerf(AL_GAIN, std::max(gain, 0.0F));
}

void OpenAlAudio::suspend(bool suspended) {
  d_->bind();
  if (suspended == d_->suspended) return;
  d_->suspended = suspended;
  if (d_->pauseDevice != nullptr) {
    if (suspended) {
      d_->pauseDevice(d_->device);
    } else {
      d_->resumeDevice(d_->device);
    }
    return;
  }
  // Without the device's own pause each source is held; what the game itself paused stays so,
  // since a player knows its own pause apart from the suspension.
  const bool held = d_->holdsSources();
  for (auto& slot : d_->sources) slot.own.sync(held);
  for (auto& voice : d_->voices) voice.player.sync(held);
}

void OpenAlAudio::update() {
  d_->bind();
  const bool held = d_->holdsSources();
  for (auto& slot : d_->sources) {
    slot.own.refill();
    slot.own.sync(held);
  }
  for (auto& voice : d_->voices) {
    voice.player.refill();
    voice.player.sync(held);
    // A one-shot played to its end has let go of its clip in sync(); the voice is free again.
    if (!voice.player.active) voice.owner = kNoOwner;
  }
  // What has ended no longer needs room.
  d_->balance();
}

}  // namespace crosstap
