#pragma once

// One OpenAL source and what it plays, a clip of its own or a one-shot on a voice: starting
// and halting it, and keeping OpenAL's state in line with what the game asked for.

#include <AL/al.h>

#include <memory>

#include "engine/audio.h"
#include "platform/sound_stream.h"

namespace crosstap {

struct SoundPlayer {
  ALuint al = 0;
  ClipId clip = -1;
  float gain = 1;       // as the game set it, before the effects are balanced
  float peak = 0;       // of a decoded clip; 0 for a stream, which balancing leaves alone
  bool active = false;  // started, and neither stopped nor played to its end
  bool paused = false;  // held by the game
  std::unique_ptr<SoundStream> stream;

  /// A new OpenAL source that sits on the listener, or 0 when OpenAL has none to give.
  static ALuint newSource();
  /// Halts the player and gives its source back to OpenAL.
  void release();

  [[nodiscard]] ALint state() const;
  /// Played to its end: a stream has also read and queued the last of its file.
  [[nodiscard]] bool finished() const;
  [[nodiscard]] bool playing() const { return al != 0 && active && !paused && !finished(); }

  /// Silences the source and lets go of whatever it played.
  void halt();
  /// Keeps a stream's queue filled.
  void refill();
  /// Brings OpenAL's state in line with what the game asked for; `suspended` holds it as well.
  void sync(bool suspended);
};

}  // namespace crosstap
