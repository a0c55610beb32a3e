// Handing the round's fever-run pairs, fever end and round end to the glass round controller.

#include "glass/glass_round.h"

#include <type_traits>

#include "engine/world.h"
#include "fever/round_end.h"
#include "front/sound_manager.h"
#include "glass/click_explode.h"
#include "glass/round_controller.h"

namespace crosstap {

template <typename Controller>
void GlassHandOff<Controller>::start(World& world) {
  // Without it the round still starts; each hand-off then ends as a fault.
  if (const Object* demo = world.findByName(scenesOf(Theme::Glass).roundEnd)) clash_ = demo->id();
}

template <typename Controller>
Controller& GlassHandOff<Controller>::controller(World& world) const {
  Controller* found = world.at(clash_).find<Controller>();
  if (found == nullptr) throw MissingObject("no glass round controller");
  return *found;
}

template <typename Controller>
void GlassHandOff<Controller>::feverRunClear(World& world, Slot slot, Wave wave, glm::vec3 /*at*/) {
  // The controller finds the pair by its names and takes it away where it is.
  controller(world).glassclash(slot, wave);
}

template <typename Controller>
void GlassHandOff<Controller>::feverEnd(World& world) {
  controller(world).endfeaver();
}

template <typename Controller>
void GlassHandOff<Controller>::gameOver(World& world) {
  controller(world).gameover();
}

template <typename Controller>
void GlassHandOff<Controller>::resumeMusic(World& world) {
  world.behaviourOn<SoundManager>(soundServiceOf(Theme::Glass).name).unpause();
}

template <typename Controller>
bool GlassHandOff<Controller>::keepsGameRecord() const {
  return std::is_same_v<Controller, ray>;
}

template class GlassHandOff<ray>;
template class GlassHandOff<GlassClickExplode>;

}  // namespace crosstap
