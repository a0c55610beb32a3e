#pragma once

// What the round asks of glass, handed to whichever glass round controller the scene has.

#include "engine/handle.h"
#include "round/round_theme.h"

namespace crosstap {

class ray;
class GlassClickExplode;

/// What the round asks of glass: its round controller on "Demo" (`Controller`) takes each
/// fever-run pair away, ends the fever and ends the round; a continued round resumes the glass
/// music.
template <typename Controller>
class GlassHandOff final : public RoundTheme {
 public:
  void start(World& world) override;
  void feverRunClear(World& world, Slot slot, Wave wave, glm::vec3 at) override;
  void feverEnd(World& world) override;
  void gameOver(World& world) override;
  void resumeMusic(World& world) override;
  /// `ray` keeps the game for a continue; the older controller returns to the title plainly.
  [[nodiscard]] bool keepsGameRecord() const override;

 private:
  [[nodiscard]] Controller& controller(World& world) const;

  ObjectId clash_;  // "Demo"
};

/// The glass round under its round controller `ray`.
using GlassRoundTheme = GlassHandOff<ray>;
/// The glass round under the older click controller.
using ClickExplodeRoundTheme = GlassHandOff<GlassClickExplode>;

}  // namespace crosstap
