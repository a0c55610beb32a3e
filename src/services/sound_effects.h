#pragma once

// The play scene's clear-sound player.

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/behaviour.h"

namespace crosstap {

/// The clear-sound player on a play scene's object "sound" (`soundeffect`, and
/// `soundeffectcyber` with its four clips drawn at random): one clear sound a call.
class soundeffect final : public Behaviour {
 public:
  explicit soundeffect(std::vector<std::string> clips) : clipNames_(std::move(clips)) {}
  void start() override;
  void sound();

 private:
  std::vector<std::string> clipNames_;
  std::vector<ClipId> clips_;
  AudioSource audioSource_;
};

}  // namespace crosstap
