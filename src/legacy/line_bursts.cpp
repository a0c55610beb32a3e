// Copying line sprites and triangle pieces at a slot's last press, and how each stretches,
// spins and fades.

#include "legacy/line_bursts.h"

#include <spdlog/spdlog.h>

#include "engine/world.h"
#include "shared/screen_corners.h"

namespace crosstap {

namespace {
float rightEdge(const World& world) { return world.camera().screenBottomRight().x; }
}  // namespace

// Must run before balleight(), which relies on the clip, the line count and the scale set here;
// until then the scale is 0.
void cyberclash::start() {
  World& w = world();
  audioSource_ = AudioSource(w.audio());
  audioClip1_ = w.audio().clip(sound_);
  logScreenCorners(w.camera());
  const glm::vec3 topLeft = w.camera().screenTopLeft();
  const glm::vec3 bottomRight = w.camera().screenBottomRight();
  linelength_ = w.random().rangeInclusive(3, kMaxLines);
  // Slots 2 to 10 scale by the left edge, a negative x: their lines come out mirrored.
  transclash_ = slot_.number == 1 ? bottomRight.x / 100 : topLeft.x / 50;
}

void cyberclash::balleight() {
  World& w = world();
  audioSource_.playOneShot(audioClip1_);
  // The burst does not get the press as an argument. It reads the point and colour that the slot's
  // earlier cyber script left here, so these must be written before balleight() is called.
  const BallSlot& script = game_->legacy.cyberSlots[slot_];
  const glm::vec3 pos{script.aTapPoint.x, script.aTapPoint.y, 1};
  spdlog::debug("({:.2f}, {:.2f}, {:.2f})", pos.x, pos.y, pos.z);
  const Colour colour = script.colour.withAlpha(1);

  std::array<glm::vec3, kMaxLines> linepos{};
  // Every line starts out on the tap point, and slots other than 1 keep it so.
  linepos.fill(pos);
  float rotateangle = 0;
  if (slot_.number == 1) {
    // All seven draws happen whatever the number of lines.
    Random& random = w.random();
    const float reach = rightEdge(w) / 5;
    rotateangle = random.range(-360, 360);
    // Drawn once for all lines, while each line draws its own y, which makes the column. With the
    // right edge at 5 the reach is 1, so x and y stay within 1 of the tap point.
    const float x = pos.x + random.range(-reach, reach);
    for (glm::vec3& line : linepos) line = {x, pos.y + random.range(-reach, reach), 1};
  }

  const auto k = static_cast<std::size_t>(linelength_);
  for (std::size_t i = 0; i < k; ++i) {
    // Scale and colour are written to the templates, so this has to come before the copying below,
    // and the values stay there for later copies. With screen edges at -5 and 5 the scale is 0.05
    // for slot 1 and -0.1 for the others.
    clashno_[i]->def.transform.scale = {transclash_, transclash_, transclash_};
  }
  for (std::size_t i = 0; i < k; ++i) {
    if (clashno_[i]->def.sprite) clashno_[i]->def.sprite->colour = colour;
  }
  // Only a full set of six turns the templates too; with fewer lines just the copies are turned,
  // one by one, below.
  if (slot_.number == 1 && linelength_ == kMaxLines) {
    for (Template* line : clashno_) line->def.transform.euler = {0, 0, rotateangle};
  }
  for (std::size_t i = 0; i < k; ++i) {
    Object& copy = w.instantiate(*clashno_[i], linepos[i]);
    if (slot_.number == 1) copy.transform.euler = {0, 0, rotateangle};
    // Each burst overwrites the ids of the one before; entries from linelength_ on are never
    // filled.
    clash_[i] = copy.id();
  }
}

void cybereffect::start() {
  colour_ = game_->legacy.cyberSlots[Slot{1}].colour;
  transsizex_ = transsizey_ = rightEdge(world()) / 50;
  if (self().sprite) self().sprite->colour = colour_.withAlpha(alpha_);
}

void cybereffect::update() {
  Object& own = self();
  if (!upend_) {
    // Size and alpha are applied before they advance, so the first frame shows the starting
    // values. With the right edge at 5 the x scale runs 0.1, 2.1, 4.1 while y stays at 0.1.
    own.transform.scale = {transsizex_, transsizey_, 1};
    if (own.sprite) own.sprite->colour = colour_.withAlpha(alpha_);
    transsizex_ += kStretchPerFrame;
    alpha_ -= kFadePerFrame;
  }
  if (alpha_ <= 0 && !upend_) {
    world().destroy(selfId());
    upend_ = true;
  }
}

void triangleclash::balleight() {
  const BallSlot& pop = game_->ballSlot(Theme::Pop, Slot{1});
  const glm::vec3 pos{pop.aTapPoint.x, pop.aTapPoint.y, kDepth};
  // Stored before the pieces are copied, because each reads it in its own start().
  game_->legacy.triangleColour = pop.colour;
  for (Template* piece : clashno_) {
    // An empty place among the eight is skipped, and the others are still copied.
    if (piece != nullptr) world().instantiate(*piece, pos);
  }
}

void triangle::start() {
  World& w = world();
  Random& random = w.random();
  const float r = rightEdge(w);
  const float size = random.range(r / 30, r / 12);
  // A private copy, so a later burst in another colour does not recolour pieces already in flight.
  colour_ = game_->legacy.triangleColour;
  Object& own = self();
  own.transform.scale = {size, size, size};
  if (own.sprite) own.sprite->colour = colour_.withAlpha(1);
  alpha_ = 1;
  rotateAngle_ = 0;
  // Drawn once, so each piece drifts in a straight line; z stays 0 to keep it at its depth.
  clashspeed_ = {random.range(-kMaxDrift, kMaxDrift), random.range(-kMaxDrift, kMaxDrift), 0};
}

void triangle::update() {
  Object& own = self();
  if (!breakobj_) {
    // The spin counts seconds, the drift and the fade count frames.
    rotateAngle_ += world().time().deltaTime * static_cast<float>(kRotateSpeed);
    own.transform.euler = {0, 0, rotateAngle_};
    alpha_ -= kFadePerFrame;
    if (own.sprite) own.sprite->colour = colour_.withAlpha(alpha_);
    own.transform.position += clashspeed_;
  }
  // The test is strict: after 100 steps of 0.01 alpha is about 0 but not yet below it, and the
  // 101st takes it under. breakobj_ then stops both the motion and a second request for removal.
  if (alpha_ < 0 && !breakobj_) {
    world().destroy(selfId());
    breakobj_ = true;
  }
}

}  // namespace crosstap
