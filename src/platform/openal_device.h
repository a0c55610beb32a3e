#pragma once

// The sound device: the default speaker, or a loopback device that mixes into memory, with
// the context that AL calls go to and the device's own pause.

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <memory>
#include <string>

namespace crosstap {

class OpenAlDevice {
 public:
  /// The default sound device, with its limiter asked for. Returns nullptr, with a one-line
  /// reason in `error`, when there is none.
  static std::unique_ptr<OpenAlDevice> openSpeaker(std::string& error);
  /// A device that mixes interleaved stereo floats at `sampleRate` into memory; nullptr when the
  /// library cannot mix to memory.
  static std::unique_ptr<OpenAlDevice> openLoopback(int sampleRate);
  OpenAlDevice() = default;
  ~OpenAlDevice();
  OpenAlDevice(const OpenAlDevice&) = delete;
  OpenAlDevice& operator=(const OpenAlDevice&) = delete;

  /// Makes this device's context the one AL calls go to: a test may hold two devices at once.
  void bind() const;
  /// Whether buffers may hold floats.
  [[nodiscard]] bool floatBuffers() const { return floatBuffers_; }
  /// Mixes the next `frames` frames into `interleavedStereo`; silence but on a loopback device.
  void render(float* interleavedStereo, int frames);
  /// Whether the device pauses as a whole; where it cannot, each source must be held instead.
  [[nodiscard]] bool pauses() const { return pauseDevice_ != nullptr; }
  /// Pauses or resumes the whole device, where it can.
  void pause(bool paused);

 private:
  bool createContext(const ALCint* attributes);

  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  LPALCRENDERSAMPLESSOFT renderSamples_ = nullptr;  // set on a loopback device only
  LPALCDEVICEPAUSESOFT pauseDevice_ = nullptr;
  LPALCDEVICERESUMESOFT resumeDevice_ = nullptr;
  bool floatBuffers_ = false;
};

}  // namespace crosstap
