#pragma once

#include "engine/handle.h"
#include "round/round_theme.h"

namespace crosstap {

class ray;

/// What the round asks of glass: its round controller on "Demo" takes each fever-run pair away,
/// ends the fever and ends the round; a continued round resumes the glass music.
class GlassRoundTheme final : public RoundTheme {
 public:
  void start(World& world) override;
  void feverRunClear(World& world, Slot slot, Wave wave, glm::vec3 at) override;
  void feverEnd(World& world) override;
  void gameOver(World& world) override;
  void resumeMusic(World& world) override;

 private:
  [[nodiscard]] ray& controller(World& world) const;

  ObjectId clash_;  // "Demo"
};

}  // namespace crosstap
