#pragma once

// The sound back end through OpenAL, to a speaker or into memory.

#include <memory>
#include <string>

#include "engine/audio.h"

namespace crosstap {

/// Sound through OpenAL: effects decoded whole into buffers, music streamed from its file a
/// quarter of a second at a time, and a pool of voices on which one-shots overlap whatever their
/// source plays, all the effects that sound at once turned down together below full scale.
/// Everything runs on the game thread; `update()` once a frame keeps it going.
class OpenAlAudio final : public AudioBackend {
 public:
  /// The default sound device. Returns nullptr, with a one-line reason in `error`, when there
  /// is none; the game then plays silently.
  static std::unique_ptr<OpenAlAudio> open(std::string& error);
  /// A device that mixes into memory instead of a speaker, in interleaved stereo floats at
  /// `sampleRate`, pulled with `render()`: tests hear through it exactly what the game plays.
  /// Returns nullptr when the library cannot mix to memory.
  static std::unique_ptr<OpenAlAudio> openLoopback(int sampleRate = 44100);
  ~OpenAlAudio() override;
  OpenAlAudio(const OpenAlAudio&) = delete;
  OpenAlAudio& operator=(const OpenAlAudio&) = delete;

  /// Mixes the next `frames` frames into `interleavedStereo` (2 * frames floats). Only a device
  /// from `openLoopback()` renders; on any other the buffer is filled with silence.
  void render(float* interleavedStereo, int frames);

  bool loadClip(ClipId clip, const std::string& path, bool stream, std::string& error) override;
  SourceId createSource() override;
  /// Stops the source's own clip; its one-shots ring out, unless they were paused.
  void destroySource(SourceId source) override;
  void play(SourceId source, ClipId clip, bool loop) override;
  void playOneShot(SourceId source, ClipId clip) override;
  void stop(SourceId source) override;
  void pause(SourceId source) override;
  void resume(SourceId source) override;
  [[nodiscard]] bool isPlaying(SourceId source) override;
  void setGain(SourceId source, float gain) override;
  void setPitch(SourceId source, float pitch) override;
  void setListenerGain(float gain) override;
  void suspend(bool suspended) override;
  void update() override;

 private:
  struct Device;
  explicit OpenAlAudio(std::unique_ptr<Device> device);
  std::unique_ptr<Device> d_;
};

}  // namespace crosstap
