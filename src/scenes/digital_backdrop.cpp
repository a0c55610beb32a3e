// Digital's backdrop: columns of 0s and 1s falling in the colour of the last cleared pair, and
// the object that holds that colour.

#include <array>

#include "engine/world.h"
#include "scenes/build_helpers.h"
#include "scenes/digital_look.h"
#include "scenes/trio_backdrops.h"
#include "trioballs/background.h"
#include "trioballs/channel_order.h"

namespace crosstap {

using namespace build;
using namespace digitallook;

namespace {

/// One column of the falling digits: it takes the colour of the background's source, fainter.
class RainColumn final : public Behaviour {
 public:
  RainColumn(ObjectId source, float alpha) : source_(source), alpha_(alpha) {}
  void update() override {
    const Object* source = world().get(source_);
    Object& own = self();
    if (source == nullptr || !source->particles || !source->particles->colorAnimation ||
        !own.particles || !own.particles->colorAnimation) {
      return;
    }
    const ColourAnimation& from = *source->particles->colorAnimation;
    ColourAnimation& to = *own.particles->colorAnimation;
    for (std::size_t i = 1; i <= 3; ++i) to[i] = from[i].withAlpha(from[i].a * alpha_);
  }

 private:
  ObjectId source_;
  float alpha_;
};

/// The backdrop: columns of 0s and 1s falling in the colour of the last cleared pair. The
/// object "neonback" holds that colour for "haikeichange" to set; the columns follow it.
}  // namespace

void spawnDigitalBackdrop(World& world, GameState& game) {
  ParticleSystem source(ParticleSettings{.rate = 0});
  source.colorAnimation = std::array<Colour, 5>{kClear, kPhosphor, kPhosphor, kPhosphor, kClear};
  const ObjectId back =
      world.spawn({.name = "neonback", .transform = {{0, 0, 60}}, .particles = source}).id();
  world.spawn({.name = haikeichange::kObjectName},
              behaviours(std::make_unique<haikeichange>(Theme::Digital, game, back)));

  const float right = world.camera().screenBottomRight().x;
  const float top = world.camera().worldHeight() / 2;
  constexpr int kColumns = 13;
  const float pitch = 2 * right / kColumns;
  // Fixed, uneven columns: near ones larger, faster and brighter than far ones.
  const float depthOf[kColumns] = {0.3F, 0.9F, 0.1F, 0.6F, 1.0F,  0.2F, 0.7F,
                                   0.4F, 0.0F, 0.8F, 0.5F, 0.95F, 0.15F};
  for (int k = 0; k < kColumns; ++k) {
    const float near = depthOf[k];
    const float speed = 0.9F + 1.6F * near;
    ParticleSettings settings{.startSize = 0.15F + 0.12F * near,
                              .startSpeed = speed,
                              .lifetime = (2 * top + 1) / speed,
                              .rate = 0.9F + 1.3F * (1 - near),
                              .direction = -90,
                              .spread = 0,
                              .look = {.shape = k % 3 == 1 ? Shape::Digit0 : Shape::Digit1}};
    ParticleSystem column(settings);
    column.colorAnimation = std::array<Colour, 5>{kClear, kPhosphor, kPhosphor, kPhosphor, kClear};
    const float x = -right + (static_cast<float>(k) + 0.5F) * pitch;
    // Run the column ahead, so the screen is full of digits from the first frame.
    for (float t = 0; t < settings.lifetime; t += 1.0F / 30) {
      column.step(1.0F / 30, {x, top + 0.3F}, 0, world.random());
    }
    world.spawn(
        {.name = "rain", .transform = {{x, top + 0.3F, 70 - 5 * near}}, .particles = column},
        behaviours(std::make_unique<RainColumn>(back, 0.18F + 0.2F * near)));
  }
}

}  // namespace crosstap
