#pragma once

// Music streamed from its file: a few short buffers kept queued on a source, refilled as they
// are played, going back to the file's start within a buffer when it loops.

#include <AL/al.h>
#include <sndfile.h>

#include <array>
#include <memory>
#include <string>

#include "platform/sound_decoding.h"

namespace crosstap {

/// A file being played through a queue of buffers on one source.
class SoundStream {
 public:
  /// Music keeps this many buffers queued, each a quarter of a second: a second in hand, so a
  /// frame that stalls for a third of a second still finds three quarters of a second to play.
  static constexpr int kBuffers = 4;
  static constexpr int kBuffersPerSecond = 4;

  /// Opens the file at `path` and queues its first stretches on `source`; nullptr when the file
  /// cannot be read or yields nothing.
  static std::unique_ptr<SoundStream> start(ALuint source, const std::string& path,
                                            bool floatBuffers, bool loop);
  SoundStream() = default;
  SoundStream(const SoundStream&) = delete;
  SoundStream& operator=(const SoundStream&) = delete;
  /// The owning source has let go of the buffers before this runs.
  ~SoundStream();

  /// Takes back the buffers `source` has played and queues the file's next stretches on it.
  void refill(ALuint source);
  /// The last of the file is queued; nothing more will be read.
  [[nodiscard]] bool ended() const { return ended_; }

 private:
  /// Fills `buffer` with the next stretch of the file. A looping stream goes back to the start
  /// within the same buffer, so the loop's end meets its start with not a sample between.
  /// Returns false when there was nothing left to put in it.
  bool fill(ALuint buffer);

  SNDFILE* file_ = nullptr;
  SampleLayout layout_;
  bool loop_ = false;
  bool ended_ = false;
  sf_count_t framesPerBuffer_ = 0;
  std::array<ALuint, kBuffers> buffers_{};
  Samples scratch_;
};

}  // namespace crosstap
