// Opening the speaker or a loopback device, its context, its rendering and its pause.

#include "platform/openal_device.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <vector>

namespace crosstap {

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

OpenAlDevice::~OpenAlDevice() {
  if (context_ != nullptr) {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
  }
  if (device_ != nullptr) alcCloseDevice(device_);
}

void OpenAlDevice::bind() const {
  if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

bool OpenAlDevice::createContext(const ALCint* attributes) {
  context_ = alcCreateContext(device_, attributes);
  if (context_ == nullptr) return false;
  bind();
  floatBuffers_ = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
  return true;
}

std::unique_ptr<OpenAlDevice> OpenAlDevice::openSpeaker(std::string& error) {
  auto d = std::make_unique<OpenAlDevice>();
  {
    const QuietStandardError quiet;
    d->device_ = alcOpenDevice(nullptr);
  }
  if (d->device_ == nullptr) {
    error = "no sound device could be opened";
    return nullptr;
  }
  // The game balances its effects under full scale itself; should the music and they still meet
  // above it, the device's limiter turns the whole mix down for a moment rather than clip.
  std::vector<ALCint> attributes;
  if (alcIsExtensionPresent(d->device_, "ALC_SOFT_output_limiter") == ALC_TRUE) {
    attributes = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE};
  }
  attributes.push_back(0);
  if (!d->createContext(attributes.data())) {
    error = "the sound device gave no context";
    return nullptr;
  }
  if (alcIsExtensionPresent(d->device_, "ALC_SOFT_pause_device") == ALC_TRUE) {
    d->pauseDevice_ =
        reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(d->device_, "alcDevicePauseSOFT"));
    d->resumeDevice_ = reinterpret_cast<LPALCDEVICERESUMESOFT>(
        alcGetProcAddress(d->device_, "alcDeviceResumeSOFT"));
    if (d->resumeDevice_ == nullptr) d->pauseDevice_ = nullptr;
  }
  return d;
}

std::unique_ptr<OpenAlDevice> OpenAlDevice::openLoopback(int sampleRate) {
  if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) return nullptr;
  const auto openLoopbackDevice = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
      alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  const auto renderSamples =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (openLoopbackDevice == nullptr || renderSamples == nullptr) return nullptr;
  auto d = std::make_unique<OpenAlDevice>();
  d->device_ = openLoopbackDevice(nullptr);
  if (d->device_ == nullptr) return nullptr;
  d->renderSamples_ = renderSamples;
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
  return d;
}

void OpenAlDevice::render(float* interleavedStereo, int frames) {
  if (frames <= 0) return;
  if (renderSamples_ == nullptr) {
    std::fill_n(interleavedStereo, static_cast<std::size_t>(frames) * 2, 0.0F);
    return;
  }
  bind();
  renderSamples_(device_, interleavedStereo, frames);
}

void OpenAlDevice::pause(bool paused) {
  if (pauseDevice_ == nullptr) return;
  if (paused) {
    pauseDevice_(device_);
  } else {
    resumeDevice_(device_);
  }
}

}  // namespace crosstap
