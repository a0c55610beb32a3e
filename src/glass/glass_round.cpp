#include "glass/glass_round.h"

#include "engine/world.h"
#include "front/sound_manager.h"
#include "glass/round_controller.h"

namespace crosstap {

void GlassRoundTheme::start(World& world) {
  // Without it the round still starts; each hand-off then ends as a fault.
  if (const Object* demo = world.findByName(ray::kObjectName)) clash_ = demo->id();
}

ray& GlassRoundTheme::controller(World& world) const {
  ray* found = world.at(clash_).find<ray>();
  if (found == nullptr) throw MissingObject("no glass round controller");
  return *found;
}

void GlassRoundTheme::feverRunClear(World& world, Slot slot, Wave wave, glm::vec3 /*at*/) {
  // The controller finds the pair by its names and clears it where its horizontal half is.
  controller(world).glassclash(slot, wave);
}

void GlassRoundTheme::feverEnd(World& world) { controller(world).endfeaver(); }

void GlassRoundTheme::gameOver(World& world) { controller(world).gameover(); }

void GlassRoundTheme::resumeMusic(World& world) {
  world.behaviourOn<SoundManager>(soundServiceOf(Theme::Glass).name).unpause();
}

}  // namespace crosstap
