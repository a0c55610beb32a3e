// The glass background's colour steps: a run's tint drawn from five rows, and the hue cycle's six
// legs, each moving one channel until it reaches its bound.

#include "glass/backdrop.h"

#include "engine/world.h"

namespace crosstap {

namespace {

Image& imageOf(World& world, ObjectId id) {
  Object& object = world.at(id);
  if (!object.image) throw MissingObject("no image on " + object.name);
  return *object.image;
}

// One leg of the colour cycle: a channel that moves by `step` a frame until it reaches `bound`.
struct Leg {
  float Colour::*channel;
  float step;
  float bound;
};

constexpr std::array<Leg, 6> kLegs{{
    {&Colour::b, glasshaikei1::kStep, 1},   // red to magenta
    {&Colour::r, -glasshaikei1::kStep, 0},  // to blue
    {&Colour::g, glasshaikei1::kStep, 1},   // to cyan
    {&Colour::b, -glasshaikei1::kStep, 0},  // to green
    {&Colour::r, glasshaikei1::kStep, 1},   // to yellow
    {&Colour::g, -glasshaikei1::kStep, 0},  // back to red
}};

}  // namespace

void glasshaikei2::start() {
  Image& image1 = imageOf(world(), backimage_);
  Colour& run = game_->glassBackdrop.run;
  if (!game_->roundEnd(Theme::Glass).continueOn) {
    run = kRows[static_cast<std::size_t>(world().random().rangeInclusive(1, 5) - 1)];
  }
  image1.look.colour = run;
}

void glasshaikei1::start() {
  (void)imageOf(world(), backimage_);
  maincolor_ = world().random().rangeInclusive(1, 3);
  constexpr std::array<Colour, 3> kStarts{{{1, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 0, 1}}};
  game_->glassBackdrop.cycle = kStarts[static_cast<std::size_t>(maincolor_ - 1)];
  paint();
}

void glasshaikei1::update() {
  // The legs are tried in order, so one that ends hands over within the frame, but the last
  // hands over to the first only in the next frame. Channels may end a step past their bound.
  Colour& hue = game_->glassBackdrop.cycle;
  for (int leg = 1; leg <= 6; ++leg) {
    if (maincolor_ != leg) continue;
    const Leg& l = kLegs[static_cast<std::size_t>(leg - 1)];
    float& value = hue.*l.channel;
    value += l.step;
    if (l.step > 0 ? value >= l.bound : value <= l.bound) maincolor_ = leg % 6 + 1;
  }
  paint();
}

void glasshaikei1::paint() {
  imageOf(world(), backimage_).look.colour = game_->glassBackdrop.cycle.withAlpha(kAlpha);
}

}  // namespace crosstap
