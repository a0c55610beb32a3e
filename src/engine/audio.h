#pragma once

// Sound: the device interface a platform supplies, the silent device, and the service and
// sources the game's behaviours play clips through.

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace crosstap {

using ClipId = int;
using SourceId = int;

/// The sound device. Sources play one clip at a time, and one-shots overlap on top of it.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// Prepares the clip at `path`; music is streamed from the file as it plays. False, with the
  /// reason in `error`, for a file that it cannot play.
  virtual bool loadClip(ClipId clip, const std::string& path, bool stream, std::string& error) = 0;
  virtual SourceId createSource() = 0;
  virtual void destroySource(SourceId source) = 0;
  virtual void play(SourceId source, ClipId clip, bool loop) = 0;
  virtual void playOneShot(SourceId source, ClipId clip) = 0;
  virtual void stop(SourceId source) = 0;
  virtual void pause(SourceId source) = 0;
  virtual void resume(SourceId source) = 0;
  [[nodiscard]] virtual bool isPlaying(SourceId source) = 0;
  virtual void setGain(SourceId source, float gain) = 0;
  virtual void setPitch(SourceId source, float pitch) = 0;
  virtual void setListenerGain(float gain) = 0;
  /// Holds every sound (the game in the background, a full-screen advertisement) or lets it go on.
  virtual void suspend(bool suspended) = 0;
  /// Keeps streams fed; called once a frame.
  virtual void update() = 0;
};

/// A device that plays nothing but keeps the state a game can ask about: used by the driver, in
/// tests and when there is no sound card.
class SilentAudio final : public AudioBackend {
 public:
  bool loadClip(ClipId /*clip*/, const std::string& /*path*/, bool /*stream*/,
                std::string& /*error*/) override {
    return true;
  }
  SourceId createSource() override {
    sources_.emplace_back();
    return static_cast<SourceId>(sources_.size() - 1);
  }
  void destroySource(SourceId source) override { sources_.at(source) = {}; }
  void play(SourceId source, ClipId /*clip*/, bool loop) override {
    // Without a clock of its own only a loop can be said to go on playing.
    sources_.at(source) = {.playing = loop, .paused = false};
  }
  void playOneShot(SourceId /*source*/, ClipId /*clip*/) override {}
  void stop(SourceId source) override { sources_.at(source) = {}; }
  void pause(SourceId source) override { sources_.at(source).paused = true; }
  void resume(SourceId source) override { sources_.at(source).paused = false; }
  bool isPlaying(SourceId source) override {
    return sources_.at(source).playing && !sources_.at(source).paused;
  }
  void setGain(SourceId /*source*/, float /*gain*/) override {}
  void setPitch(SourceId /*source*/, float /*pitch*/) override {}
  void setListenerGain(float /*gain*/) override {}
  void suspend(bool /*suspended*/) override {}
  void update() override {}

 private:
  struct State {
    bool playing = false;
    bool paused = false;
  };
  std::vector<State> sources_;
};

/// The game's side of sound: clips by asset name, sources, the listener volume, what is
/// playing, and for the driver a record of what started.
class AudioService {
 public:
  AudioService(AudioBackend& backend, std::string assetRoot)
      : backend_(&backend), assetRoot_(std::move(assetRoot)) {}

  /// The clip for an asset path such as "sounds/pop_burst.ogg", loaded on first use. A missing
  /// file ends the scene's building; a file that the device cannot play is told to `onBadClip`
  /// once and gives a clip that stays silent, so a damaged sound costs only itself.
  ClipId clip(const std::string& name, bool stream = false);
  /// Where a file that cannot be played is told, in a line that names it and says why.
  void onBadClip(std::function<void(const std::string& line)> say) { sayBadClip_ = std::move(say); }

  SourceId createSource();
  void destroySource(SourceId source);
  void play(SourceId source, ClipId clip, bool loop);
  void playOneShot(SourceId source, ClipId clip);
  void stop(SourceId source);
  void pause(SourceId source);
  void resume(SourceId source);
  [[nodiscard]] bool isPlaying(SourceId source) const;
  void setVolume(SourceId source, float volume);
  /// A muted source is silent whatever its volume, and keeps that volume for when it is not.
  void setMute(SourceId source, bool muted);
  void setPitch(SourceId source, float pitch) { backend_->setPitch(source, pitch); }
  [[nodiscard]] ClipId sourceClip(SourceId source) const { return sources_.at(source).clip; }

  void setListenerVolume(float volume);
  [[nodiscard]] float listenerVolume() const { return listenerVolume_; }
  void suspend(bool suspended) { backend_->suspend(suspended); }
  /// Keeps streams fed; called once a frame.
  void update() { backend_->update(); }

  /// Keeps the names of the clips started from now on for `takeStarted`, or stops keeping them.
  /// Only what reads them (the driver, the bench, tests) turns it on: the window's game would
  /// only pile them up.
  void recordStarts(bool on) { recordStarts_ = on; }
  /// Clip names started since the last call, while they are recorded.
  std::vector<std::string> takeStarted();
  /// Clip names that loop and are playing now.
  [[nodiscard]] std::vector<std::string> playingLoops() const;

 private:
  struct Source {
    ClipId clip = -1;
    bool loop = false;
    bool alive = true;
    float volume = 1;
    bool muted = false;
    float sentGain = 1;  // what the device was last told, so a frame repeats nothing to it
  };
  /// The gain the device plays the source at: its volume, or nothing while muted.
  [[nodiscard]] float gainOf(SourceId source) const;
  void sendGain(SourceId source);
  void recordStart(ClipId clip);

  AudioBackend* backend_;
  std::string assetRoot_;
  std::map<std::string, ClipId> clips_;
  std::vector<std::string> clipNames_;
  std::vector<bool> silentClips_;  // by clip id: the file could not be played
  std::function<void(const std::string&)> sayBadClip_;
  std::vector<Source> sources_;
  bool recordStarts_ = false;
  std::vector<std::string> started_;
  float listenerVolume_ = 1;
};

}  // namespace crosstap

namespace crosstap {

/// An audio source that an object owns for as long as it lives.
class AudioSource {
 public:
  AudioSource() = default;
  explicit AudioSource(AudioService& audio) : audio_(&audio), id_(audio.createSource()) {}
  AudioSource(AudioSource&& other) noexcept
      : audio_(std::exchange(other.audio_, nullptr)), id_(other.id_) {}
  AudioSource& operator=(AudioSource&& other) noexcept {
    if (this != &other) {
      release();
      audio_ = std::exchange(other.audio_, nullptr);
      id_ = other.id_;
    }
    return *this;
  }
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;
  ~AudioSource() { release(); }

  void playOneShot(ClipId clip) { audio_->playOneShot(id_, clip); }
  void play(ClipId clip, bool loop) { audio_->play(id_, clip, loop); }
  void stop() { audio_->stop(id_); }
  void pause() { audio_->pause(id_); }
  void resume() { audio_->resume(id_); }
  void setVolume(float volume) { audio_->setVolume(id_, volume); }
  void setMute(bool muted) { audio_->setMute(id_, muted); }
  [[nodiscard]] bool isPlaying() const { return audio_->isPlaying(id_); }
  [[nodiscard]] ClipId clip() const { return audio_->sourceClip(id_); }
  [[nodiscard]] explicit operator bool() const { return audio_ != nullptr; }

 private:
  void release() {
    if (audio_ != nullptr) audio_->destroySource(id_);
    audio_ = nullptr;
  }
  AudioService* audio_ = nullptr;
  SourceId id_ = -1;
};

}  // namespace crosstap
