#pragma once

// What the round asks of glass, handed to whichever glass round controller the scene has.

#include <type_traits>

#include "engine/handle.h"
#include "engine/world.h"
#include "round/round_theme.h"
#include "services/sound_manager.h"

namespace crosstap {

class ray;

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

template <typename Controller>
inline void GlassHandOff<Controller>::start(World& world) {
  // Without it the round still starts; each hand-off then ends as a fault.
  if (const Object* demo = world.findByName(scenesOf(Theme::Glass).roundEnd)) clash_ = demo->id();
}

template <typename Controller>
inline Controller& GlassHandOff<Controller>::controller(World& world) const {
  Controller* found = world.at(clash_).find<Controller>();
  if (found == nullptr) throw MissingObject("no glass round controller");
  return *found;
}

template <typename Controller>
inline void GlassHandOff<Controller>::feverRunClear(World& world, Slot slot, Wave wave,
                                                    glm::vec3 /*at*/) {
  // The controller finds the pair by its names and takes it away where it is.
  controller(world).glassclash(slot, wave);
}

template <typename Controller>
inline void GlassHandOff<Controller>::feverEnd(World& world) {
  controller(world).endfeaver();
}

template <typename Controller>
inline void GlassHandOff<Controller>::gameOver(World& world) {
  controller(world).gameover();
}

template <typename Controller>
inline void GlassHandOff<Controller>::resumeMusic(World& world) {
  world.behaviourOn<SoundManager>(soundServiceOf(Theme::Glass).name).unpause();
}

template <typename Controller>
inline bool GlassHandOff<Controller>::keepsGameRecord() const {
  return std::is_same_v<Controller, ray>;
}

/// The glass round under its round controller `ray`.
using GlassRoundTheme = GlassHandOff<ray>;

}  // namespace crosstap
