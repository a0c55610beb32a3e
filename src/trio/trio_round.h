#pragma once

// What the round asks of cyber, digital and neon.

#include <string>

#include "engine/audio.h"
#include "engine/handle.h"
#include "engine/template.h"
#include "fever/round_end.h"
#include "round/round_theme.h"
#include "shared/theme.h"

namespace crosstap {

/// What the round asks of cyber, digital and neon: the slot's clear effect and the clear sound
/// at a fever-run clear, the fever-end object with its sound, the round end at the game over
/// (neon also puts out its background), and the theme's music after a continue.
class TrioRoundTheme final : public RoundTheme {
 public:
  static constexpr const char* kNeonBackground = "neonback";

  /// `neonpa` holds each slot's clear effect; `feverEnd` is copied at the fever end with the
  /// clip `feverEndSound`.
  TrioRoundTheme(Theme theme, SlotEffects neonpa, Template* feverEnd, std::string feverEndSound)
      : theme_(theme),
        neonpa_(neonpa),
        feverEndMoto_(feverEnd),
        feverEndSound_(std::move(feverEndSound)) {}

  void start(World& world) override;
  void feverRunClear(World& world, Slot slot, Wave wave, glm::vec3 at) override;
  void feverEnd(World& world) override;
  void feverEndOver(World& world) override;
  void gameOver(World& world) override;
  void resumeMusic(World& world) override;

 private:
  Theme theme_;
  SlotEffects neonpa_;
  Template* feverEndMoto_;
  std::string feverEndSound_;
  ObjectId feverEndCopy_;
  AudioSource audioSource_;
  ClipId audioClip1_ = -1;
};

}  // namespace crosstap
