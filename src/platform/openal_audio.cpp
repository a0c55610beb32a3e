// The sound back end: the clips a scene loads, the game's sources, the pool of voices on which
// one-shots overlap, and the balance that keeps the effects sounding together under full scale.

#include "platform/openal_audio.h"

#include <AL/al.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/openal_device.h"
#include "platform/sound_decoding.h"
#include "platform/sound_player.h"
#include "platform/sound_stream.h"

namespace crosstap {

namespace {

// Voices for one-shots; when all are busy the oldest is cut short for the newest.
constexpr int kVoices = 32;
constexpr SourceId kNoOwner = -1;
// The decoded sounds together never peak above this share of full scale: however many effects
// start at once, they are turned down together rather than clip. The music, mastered to peak
// some 9 dB under full scale as it plays, fits in what is left.
constexpr float kEffectsCeiling = 0.5F;

struct Clip {
  std::string path;
  bool stream = false;
  ALuint buffer = 0;  // the whole sound, when not streamed
  float peak = 1;     // its loudest sample, when not streamed
};

struct SourceSlot {
  bool alive = false;
  float gain = 1;
  float pitch = 1;
  SoundPlayer own;
};

struct Voice {
  SourceId owner = kNoOwner;
  std::uint64_t startedAt = 0;  // for taking the oldest when all voices are busy
  SoundPlayer player;
};

}  // namespace

struct OpenAlAudio::Device {
  std::unique_ptr<OpenAlDevice> al;  // first in, last out: everything below lets go of it first
  bool suspended = false;
  std::map<ClipId, Clip> clips;
  std::vector<SourceSlot> sources;
  std::vector<Voice> voices;
  std::uint64_t oneShots = 0;
  float effectsShare = 1;  // what every decoded sound's gain is multiplied by now

  explicit Device(std::unique_ptr<OpenAlDevice> device) : al(std::move(device)) {
    al->bind();
    voices.resize(kVoices);
    for (auto& voice : voices) voice.player.al = SoundPlayer::newSource();
  }
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  ~Device() {
    al->bind();
    forEachPlayer([](SoundPlayer& p) { p.release(); });
    for (auto& [id, clip] : clips) alDeleteBuffers(1, &clip.buffer);
  }

  /// Every player: each source's own, then each voice.
  template <typename F>
  void forEachPlayer(F&& f) {
    for (auto& slot : sources) f(slot.own);
    for (auto& voice : voices) f(voice.player);
  }
  /// The one-shots that `source` has playing.
  template <typename F>
  void forEachOneShot(SourceId source, F&& f) {
    for (auto& voice : voices) {
      if (voice.owner == source && voice.player.active) f(voice.player);
    }
  }

  // While suspended without the device's own pause, every source is held one by one.
  [[nodiscard]] bool holdsSources() const { return suspended && !al->pauses(); }

  [[nodiscard]] SourceSlot* slot(SourceId source) {
    auto& slot = sources.at(static_cast<std::size_t>(source));
    return slot.alive && slot.own.al != 0 ? &slot : nullptr;
  }

  /// Starts `clip` on `player` in place of whatever it played.
  void start(SoundPlayer& player, ClipId clip, bool loop, const SourceSlot& settings) {
    const Clip& c = clips.at(clip);
    player.halt();
    if (player.al == 0) return;
    player.gain = settings.gain;
    alSourcef(player.al, AL_PITCH, settings.pitch);
    if (c.stream) {
      player.stream = SoundStream::start(player.al, c.path, al->floatBuffers(), loop);
      if (player.stream == nullptr) return;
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

  void applyGain(const SoundPlayer& player) const {
    if (player.al == 0) return;
    alSourcef(player.al, AL_GAIN, player.gain * (player.peak > 0 ? effectsShare : 1.0F));
  }

  /// Sets the share of every decoded sound so that all of them that sound now, their peaks
  /// added up as if they all fell on one sample, stay under the ceiling. A source's gain above 1
  /// counts as 1, as OpenAL holds it there.
  void balance() {
    float loudest = 0;
    forEachPlayer([&loudest](const SoundPlayer& p) {
      if (p.al != 0 && p.active && p.peak > 0) loudest += std::min(p.gain, 1.0F) * p.peak;
    });
    const float share = loudest > kEffectsCeiling ? kEffectsCeiling / loudest : 1.0F;
    if (share == effectsShare) return;
    effectsShare = share;
    forEachPlayer([this](const SoundPlayer& p) { applyGain(p); });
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

  /// Holds or lets go of a source's own clip and its one-shots.
  void hold(SourceId source, bool paused) {
    if (auto* s = slot(source)) {
      const bool held = holdsSources();
      const auto set = [paused, held](SoundPlayer& p) {
        p.paused = paused;
        p.sync(held);
      };
      set(s->own);
      forEachOneShot(source, set);
    }
  }
};

OpenAlAudio::OpenAlAudio(std::unique_ptr<Device> device) : d_(std::move(device)) {}
OpenAlAudio::~OpenAlAudio() = default;

std::unique_ptr<OpenAlAudio> OpenAlAudio::open(std::string& error) {
  auto device = OpenAlDevice::openSpeaker(error);
  if (device == nullptr) return nullptr;
  return std::unique_ptr<OpenAlAudio>(new OpenAlAudio(std::make_unique<Device>(std::move(device))));
}

std::unique_ptr<OpenAlAudio> OpenAlAudio::openLoopback(int sampleRate) {
  auto device = OpenAlDevice::openLoopback(sampleRate);
  if (device == nullptr) return nullptr;
  return std::unique_ptr<OpenAlAudio>(new OpenAlAudio(std::make_unique<Device>(std::move(device))));
}

void OpenAlAudio::render(float* interleavedStereo, int frames) {
  d_->al->render(interleavedStereo, frames);
}

bool OpenAlAudio::loadClip(ClipId clip, const std::string& path, bool stream, std::string& error) {
  d_->al->bind();
  const std::optional<LoadedSound> sound = loadSound(path, d_->al->floatBuffers(), stream, error);
  if (!sound) return false;
  // Loading again under the same id replaces the clip; whatever still plays the old one stops.
  if (const auto it = d_->clips.find(clip); it != d_->clips.end()) {
    d_->forEachPlayer([clip](SoundPlayer& p) {
      if (p.clip == clip) p.halt();
    });
    alDeleteBuffers(1, &it->second.buffer);
  }
  d_->clips[clip] =
      Clip{.path = path, .stream = stream, .buffer = sound->buffer, .peak = sound->peak};
  return true;
}

SourceId OpenAlAudio::createSource() {
  d_->al->bind();
  // Ids are never given out twice, so a stale id cannot reach a later source.
  auto& slot = d_->sources.emplace_back();
  slot.alive = true;
  slot.own.al = SoundPlayer::newSource();
  return static_cast<SourceId>(d_->sources.size() - 1);
}

void OpenAlAudio::destroySource(SourceId source) {
  d_->al->bind();
  auto& slot = d_->sources.at(static_cast<std::size_t>(source));
  if (!slot.alive) return;
  slot.own.release();
  slot.alive = false;
  for (auto& voice : d_->voices) {
    if (voice.owner != source) continue;
    // A pop played as its ball goes is still heard; a paused one would never be resumed.
    if (voice.player.paused) voice.player.halt();
    voice.owner = kNoOwner;
  }
}

void OpenAlAudio::play(SourceId source, ClipId clip, bool loop) {
  d_->al->bind();
  if (auto* slot = d_->slot(source)) d_->start(slot->own, clip, loop, *slot);
}

void OpenAlAudio::playOneShot(SourceId source, ClipId clip) {
  d_->al->bind();
  auto* slot = d_->slot(source);
  if (slot == nullptr) return;
  Voice* voice = d_->freeVoice();
  if (voice == nullptr) return;
  voice->owner = source;
  voice->startedAt = ++d_->oneShots;
  d_->start(voice->player, clip, false, *slot);
}

void OpenAlAudio::stop(SourceId source) {
  d_->al->bind();
  if (auto* slot = d_->slot(source)) {
    slot->own.halt();
    d_->forEachOneShot(source, [](SoundPlayer& p) { p.halt(); });
  }
}

void OpenAlAudio::pause(SourceId source) {
  d_->al->bind();
  d_->hold(source, true);
}

void OpenAlAudio::resume(SourceId source) {
  d_->al->bind();
  d_->hold(source, false);
}

bool OpenAlAudio::isPlaying(SourceId source) {
  d_->al->bind();
  const auto* slot = d_->slot(source);
  return slot != nullptr && slot->own.playing();
}

void OpenAlAudio::setGain(SourceId source, float gain) {
  d_->al->bind();
  if (auto* slot = d_->slot(source)) {
    slot->gain = std::max(gain, 0.0F);
    const auto set = [this, slot](SoundPlayer& p) {
      p.gain = slot->gain;
      d_->applyGain(p);
    };
    set(slot->own);
    d_->forEachOneShot(source, set);
    d_->balance();
  }
}

void OpenAlAudio::setPitch(SourceId source, float pitch) {
  d_->al->bind();
  if (auto* slot = d_->slot(source)) {
    // OpenAL takes no pitch of zero or below; the slowest it is given is a hundredth.
    slot->pitch = std::max(pitch, 0.01F);
    const auto set = [slot](SoundPlayer& p) { alSourcef(p.al, AL_PITCH, slot->pitch); };
    set(slot->own);
    d_->forEachOneShot(source, set);
  }
}

void OpenAlAudio::setListenerGain(float gain) {
  d_->al->bind();
  alListenerf(AL_GAIN, std::max(gain, 0.0F));
}

void OpenAlAudio::suspend(bool suspended) {
  d_->al->bind();
  if (suspended == d_->suspended) return;
  d_->suspended = suspended;
  if (d_->al->pauses()) {
    d_->al->pause(suspended);
    return;
  }
  // Without the device's own pause each source is held; what the game itself paused stays so,
  // since a player knows its own pause apart from the suspension.
  const bool held = d_->holdsSources();
  d_->forEachPlayer([held](SoundPlayer& p) { p.sync(held); });
}

void OpenAlAudio::update() {
  d_->al->bind();
  const bool held = d_->holdsSources();
  d_->forEachPlayer([held](SoundPlayer& p) {
    p.refill();
    p.sync(held);
  });
  // A one-shot played to its end has let go of its clip in sync(); the voice is free again.
  for (auto& voice : d_->voices) {
    if (!voice.player.active) voice.owner = kNoOwner;
  }
  // What has ended no longer needs room.
  d_->balance();
}

}  // namespace crosstap
