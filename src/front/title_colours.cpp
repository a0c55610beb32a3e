// Walking a title's tint round the hues and painting its buttons, pictures and glows.

#include "front/title_colours.h"

#include <array>
#include <string>

#include "engine/particles.h"
#include "engine/world.h"
#include "front/title_screen.h"

namespace crosstap {

namespace {

constexpr float k255 = 1.0F / 255.0F;

}  // namespace

// The phase also picks the channel step moves first. Any phase other than 1 and 2 starts at green,
// and the low channels come from lowChannel, not from the floor that step turns at.
void TitleColours::begin(int phase) {
  phase_ = phase;
  const float low = rules_->lowChannel;
  colour_ = phase_ == 1   ? Colour{1, low, low, 1}
            : phase_ == 2 ? Colour{low, low, 1, 1}
                          : Colour{low, 1, low, 1};
}

// Separate ifs, not an else chain: a phase that ends hands over to the next within the same call,
// except 6, whose successor 1 waits for the next call. A channel may pass its limit by up to one
// step. With a step of 0.005 and a floor of 0 a phase takes about 200 calls, so a full turn takes
// about 1200.
void TitleColours::step() {
  const float s = rules_->cycleStep;
  const Colour& low = rules_->floor;
  if (phase_ == 1) {
    colour_.b += s;
    if (colour_.b >= 1) phase_ = 2;
  }
  if (phase_ == 2) {
    colour_.r -= s;
    if (colour_.r <= low.r) phase_ = 3;
  }
  if (phase_ == 3) {
    colour_.g += s;
    if (colour_.g >= 1) phase_ = 4;
  }
  if (phase_ == 4) {
    colour_.b -= s;
    if (colour_.b <= low.b) phase_ = 5;
  }
  if (phase_ == 5) {
    colour_.r += s;
    if (colour_.r >= 1) phase_ = 6;
  }
  if (phase_ == 6) {
    colour_.g -= s;
    if (colour_.g <= low.g) phase_ = 1;
  }
}

// An element the scene lacks is skipped, so one list of names serves every title. The given alpha
// replaces the colour's own.
void TitleColours::tintElement(World& world, const char* name, float alpha) const {
  Object* element = world.findByName(name);
  if (element == nullptr) return;
  if (element->image) element->image->look.colour = colour_.withAlpha(alpha);
  if (element->sprite) element->sprite->colour = colour_.withAlpha(alpha);
}

void TitleColours::tint(World& world, bool withEmblem, Object* glassBall) const {
  // An alpha left empty in the rules means the title does not tint that picture.
  if (rules_->circle && withEmblem) tintElement(world, "circle", *rules_->circle);
  if (rules_->backimage) tintElement(world, "backimage", *rules_->backimage);
  for (std::size_t i = 0; i < 5; ++i) {
    tintElement(world, ("classic" + std::to_string(i + 1)).c_str(), rules_->classic[i]);
  }
  tintElement(world, "star", rules_->star);
  if (rules_->theme == Theme::Glass && glassBall != nullptr && glassBall->mesh) {
    glassBall->mesh->material.set("_EmissionColor", colour_.withAlpha(1));
  }
  if (rules_->tri) {
    tintElement(world, "tri1", *rules_->tri);
    tintElement(world, "tri2", *rules_->tri);
  }
}

void TitleColours::tintParticles(World& world, ObjectId glow, ObjectId core) const {
  // The glow takes the cycling colour and fades over each particle's life.
  const Gradient fade({{0, colour_}, {1, colour_}}, {{0, 1}, {1, 0}});
  for (ObjectId id : {glow, core}) {
    if (Object* glowing = world.get(id); glowing && glowing->particles)
      glowing->particles->colourOverLifetime = fade;
  }
  if (rules_->theme != Theme::Digital && rules_->theme != Theme::Neon) return;
  // The drifting shapes run through the colour, its middle channel dimmed on the way in and its
  // strongest on the way out; which channel is which depends on the colour's order.
  const Colour c = colour_;
  // Works on a copy, so c keeps the full colour for the other keys.
  const auto scaled = [&](int channel, float by) {
    Colour out = c;
    (channel == 0 ? out.r : channel == 1 ? out.g : out.b) *= by;
    return out;
  };
  int largest = 0;
  int middle = 0;
  const float v[3] = {c.r, c.g, c.b};
  const std::array<std::array<int, 3>, 6> orders{
      {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 1, 0}, {2, 0, 1}}};
  // Three numbers always fit at least one order, so both indices get set. For (1, 0.4, 0.4) the
  // orders 0,1,2 and 0,2,1 both match; the later gives largest = 0 and middle = 2. Key 3 then dims
  // blue to about 0.24 and key 1 dims red to about 0.39.
  for (const auto& order : orders) {
    if (v[order[0]] >= v[order[1]] && v[order[1]] >= v[order[2]]) {
      largest = order[0];  // the last order that matches wins
      middle = order[1];
    }
  }
  for (const char* name : {"tripar", "squarepar"}) {
    Object* shapes = world.findByName(name);
    if (shapes == nullptr || !shapes->particles) continue;
    // Keys 0 and 4 are not written below, so they keep the values they had.
    auto animation = shapes->particles->colorAnimation.value_or(std::array<Colour, 5>{});
    animation[3] = scaled(middle, 150 * k255).withAlpha(200 * k255);
    animation[2] = c.withAlpha(200 * k255);
    animation[1] = scaled(largest, 100 * k255).withAlpha(100 * k255);
    shapes->particles->colorAnimation = animation;
  }
}

}  // namespace crosstap
