// One OpenAL source and what it plays: starting, halting, refilling and keeping it in step.

#include "platform/sound_player.h"

namespace crosstap {

ALuint SoundPlayer::newSource() {
  alGetError();
  ALuint al = 0;
  alGenSources(1, &al);
  if (alGetError() != AL_NO_ERROR) return 0;
  // The game's sound has no place in space: every source sits on the listener.
  alSourcei(al, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(al, AL_POSITION, 0, 0, 0);
  return al;
}

void SoundPlayer::release() {
  if (al == 0) return;
  halt();
  alDeleteSources(1, &al);
  al = 0;
}

ALint SoundPlayer::state() const {
  ALint state = AL_INITIAL;
  alGetSourcei(al, AL_SOURCE_STATE, &state);
  return state;
}

bool SoundPlayer::finished() const {
  return state() == AL_STOPPED && (stream == nullptr || stream->ended());
}

void SoundPlayer::halt() {
  if (al == 0) return;
  alSourceStop(al);
  alSourcei(al, AL_BUFFER, 0);
  stream.reset();
  active = false;
  clip = -1;
  peak = 0;
}

void SoundPlayer::refill() {
  if (stream == nullptr || state() == AL_INITIAL) return;
  stream->refill(al);
}

void SoundPlayer::sync(bool suspended) {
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
    } else if (stream == nullptr || stream->ended()) {
      halt();
    }
  }
}

}  // namespace crosstap
