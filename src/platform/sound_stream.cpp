// Music streamed from its file through a queue of short buffers, looping within a buffer.

#include "platform/sound_stream.h"

#include <algorithm>

namespace crosstap {

std::unique_ptr<SoundStream> SoundStream::start(ALuint source, const std::string& path,
                                                bool floatBuffers, bool loop) {
  auto stream = std::make_unique<SoundStream>();
  SF_INFO info{};
  stream->file_ = sf_open(path.c_str(), SFM_READ, &info);
  std::string error;
  if (stream->file_ == nullptr || !layoutFor(info, floatBuffers, stream->layout_, error)) {
    return nullptr;
  }
  stream->loop_ = loop;
  // The rate is one that sound is recorded at, so a stretch takes less than a megabyte.
  stream->framesPerBuffer_ = std::max(1, info.samplerate / kBuffersPerSecond);
  stream->scratch_.resize(stream->layout_, stream->framesPerBuffer_);
  alGenBuffers(kBuffers, stream->buffers_.data());
  // OpenAL loops a queue by going round it, not the file: the stream loops by itself.
  alSourcei(source, AL_LOOPING, AL_FALSE);
  int queued = 0;
  for (const ALuint buffer : stream->buffers_) {
    if (stream->ended_ || !stream->fill(buffer)) break;
    alSourceQueueBuffers(source, 1, &buffer);
    ++queued;
  }
  if (queued == 0) return nullptr;
  return stream;
}

SoundStream::~SoundStream() {
  alDeleteBuffers(kBuffers, buffers_.data());
  if (file_ != nullptr) sf_close(file_);
}

void SoundStream::refill(ALuint source) {
  ALint processed = 0;
  alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
  for (; processed > 0; --processed) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(source, 1, &buffer);
    if (!ended_ && fill(buffer)) alSourceQueueBuffers(source, 1, &buffer);
  }
}

bool SoundStream::fill(ALuint buffer) {
  sf_count_t got = 0;
  bool rewound = false;
  while (got < framesPerBuffer_) {
    const sf_count_t n = scratch_.read(file_, layout_, got, framesPerBuffer_ - got);
    if (n > 0) {
      got += n;
      rewound = false;
      continue;
    }
    // A file that yields nothing even from its start would loop forever here.
    if (!loop_ || rewound || sf_seek(file_, 0, SEEK_SET) < 0) {
      ended_ = true;
      break;
    }
    rewound = true;
  }
  if (got == 0) return false;
  scratch_.upload(buffer, layout_, got);
  return true;
}

}  // namespace crosstap
