// "rising_fields": the two rising-sprite fields that no title carries, side by side on warm
// paper: wide ink strokes that rise fast and small turned shapes that rise at half their pace.

#include <string>

#include "front/decorations.h"
#include "scenes/build_helpers.h"
#include "scenes/diagnostics_scene.h"
#include "scenes/pop_look.h"
#include "scenes/services.h"

namespace crosstap {

using namespace build;

namespace {

/// The ink shapes of one field, a template a slot. A field paints every copy black at its own
/// fading opacity, so the templates give only the shapes and their sizes.
RisingField::Templates inkTemplates(World& world, const std::string& stem,
                                    const std::array<SpriteLook, 3>& looks) {
  RisingField::Templates templates{};
  for (std::size_t i = 0; i < templates.size(); ++i) {
    Template t;
    t.def = sprite(stem + std::to_string(i + 1), looks[i % looks.size()], {0, 0, 1});
    templates[i] = &world.addTemplate(std::move(t));
  }
  return templates;
}

}  // namespace

void buildRisingFields(World& world, GameState& game) {
  world.background = poplook::kPaper;
  spawnServices(world, game, Theme::Pop);
  world.spawn(text("heading", "RISING FIELDS", {0, 120 - canvasTop(world)}, 36,
                   poplook::kInk.withAlpha(0.5F), FontFace::Bold, CanvasLayer::Behind));

  // `classic`: strokes a tenth of a unit high before its wide, flat scale.
  const std::array<SpriteLook, 3> strokes{{
      {.shape = Shape::Square, .detail = 1, .extent = 0.1F},
      {.shape = Shape::Square, .detail = 0.4F, .extent = 0.08F},
      {.shape = Shape::Disc, .extent = 0.09F},
  }};
  world.spawn({.name = "classic"}, behaviours(std::make_unique<RisingField>(
                                       kClassicField, inkTemplates(world, "classiceff", strokes))));

  // `ROTATEARI`: shapes up to half a unit across, each turned its own way.
  const std::array<SpriteLook, 3> shapes{{
      {.shape = Shape::Triangle, .extent = 0.55F},
      {.shape = Shape::Frame, .detail = 0.18F, .extent = 0.5F},
      {.shape = Shape::Ring, .detail = 0.2F, .extent = 0.5F},
  }};
  world.spawn({.name = "ROTATEARI"},
              behaviours(std::make_unique<RisingField>(kRotateariField,
                                                       inkTemplates(world, "rotateari", shapes))));
}

}  // namespace crosstap
