// Growing and fading glass's fever ring, and shattering the fever-end pane in the run's
// background colour.

#include "glass/fever_moments.h"

#include <string>

#include "engine/world.h"
#include "round/round.h"
#include "shared/names.h"

namespace crosstap::glassfever {

namespace {
constexpr float kRingDepth = 1;                 // the grown ring sits behind the fever run
constexpr glm::vec3 kPaneScale{10, 15, 1};      // the whole screen and more
constexpr glm::vec3 kPanePosition{0, 0, 10};    // behind the play
constexpr float kPaneOpacity = 20.0F / 255.0F;  // added to the background's own
}  // namespace

void tint(Object& object, Colour colour) {
  if (object.mesh) object.mesh->material.set("_Color", colour);
  if (object.sprite) object.sprite->colour = colour;
}

void growRing(World& world, ObjectId ringId, RingGrowth& growth, float scale, RoundState& round) {
  if (round.feaver != FeverState::Intro) return;
  Object* ring = world.get(ringId);
  Transform unseen;
  const bool grown = growth.step(ring != nullptr ? ring->transform : unseen, scale);
  if (ring != nullptr) tint(*ring, kWhite.withAlpha(growth.alpha));
  if (!grown) return;
  if (ring != nullptr) ring->transform.position.z = kRingDepth;
  round.feaver = FeverState::Run;
  Round::startfeavertime(round);
}

void shatterPane(World& world, Template& pane, const GameState& game) {
  if (Object* ring = world.findByName(cloneName(names::kFeverRing))) {
    world.destroy(ring->id());
  }
  pane.def.transform.scale = kPaneScale;
  Object& copy = world.instantiate(pane, kPanePosition);
  copy.transform.euler.x += 180;
  const Colour run = game.glassBackdrop.run;
  tint(copy, run.withAlpha(run.a + kPaneOpacity));
  world.fracture().explode(world, copy.id());
}

}  // namespace crosstap::glassfever
