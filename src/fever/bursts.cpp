// Running pop's confetti bursts: throwing the eight fragments, fading them together and letting
// each burst finish by itself.

#include "fever/bursts.h"

#include "engine/world.h"
#include "shared/eight_way.h"
#include "shared/screen_corners.h"

namespace crosstap {

// Throws fragments as copies of eight templates and carries them by id until their shared opacity
// runs out. Starting adds a burst to a list, and stepping fades, moves and finally removes each
// one. The slot behaviour wraps this list: its start must come before any firing, since it sets
// the sound clip and the fragment scale.
void Bursts::start(World& world, const FragmentTemplates& templates,
                   const std::vector<glm::vec3>& points, Colour colour, float scale) {
  for (Template* t : templates) {
    // Written to the templates themselves, so the copies made below are born with this scale and
    // colour.
    t->def.transform.scale = {scale, scale, scale};
    if (t->def.sprite) t->def.sprite->colour = colour;
  }
  // All points share one burst and so one opacity: two points give sixteen fragments fading
  // together.
  Burst burst{{}, colour, 1};
  for (glm::vec3 point : points) {
    point.z = 1;
    for (int direction = 0; direction < 8; ++direction) {
      burst.fragments.push_back(
          {world.instantiate(*templates[static_cast<std::size_t>(direction)], point).id(),
           direction});
    }
  }
  bursts_.push_back(std::move(burst));
}

void Bursts::step(World& world, float fade) {
  for (Burst& burst : bursts_) {
    burst.alpha -= fade;
    for (const Fragment& fragment : burst.fragments) {
      Object* object = world.get(fragment.id);
      // A fragment removed elsewhere is passed over; the rest of its burst goes on.
      if (object == nullptr) continue;
      if (object->sprite) object->sprite->colour = burst.colour.withAlpha(burst.alpha);
      object->transform.position += eightWayStep(fragment.direction, kStep);
    }
    // Exactly 0 still counts as running: with a fade of 0.25 the fourth step reaches 0 and the
    // fifth removes the burst.
    if (burst.alpha < 0) {
      for (const Fragment& fragment : burst.fragments) world.destroy(fragment.id);
    }
  }
  std::erase_if(bursts_, [](const Burst& burst) { return burst.alpha < 0; });
}

void SlotBurst::start() {
  World& w = world();
  audioSource_ = AudioSource(w.audio());
  audioClip1_ = w.audio().clip(sound_);
  logScreenCorners(w.camera());
  // A right edge at x = 6 gives a fragment scale of 0.5.
  transclash_ = w.camera().screenBottomRight().x / 12;
}

void SlotBurst::fire(const std::vector<glm::vec3>& points) {
  audioSource_.playOneShot(audioClip1_);
  bursts_.start(world(), clashno_, points, game_->ballSlot(Theme::Pop, slot_).colour, transclash_);
}

}  // namespace crosstap
