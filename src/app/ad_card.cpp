// The placeholder advertisement card: its panel, labels, progress bar and close button, laid
// out on the canvas and drawn over the game while the built-in service shows an advertisement.

#include "app/ad_card.h"

#include <cmath>

namespace crosstap::ad_card {

namespace {

// Builds the card from plain shape and label items in canvas units, with the origin at the canvas
// centre and y pointing up. closeCentre is the one source of the close button's position: draw
// puts the disc there and hitsClose tests presses against it, so a change there moves both.
// Nothing is kept between calls, as the wording and the bar's length come from the Card passed in.
constexpr float kCloseSize = 104;
constexpr Colour kCard = rgb(0x15171C);
constexpr Colour kPanel = rgb(0x22252D);
constexpr Colour kLabel = rgb(0xE9ECF2);
constexpr Colour kFaint = rgb(0x8A90A0);
constexpr Colour kBar = rgb(0x4CC9F0);

CanvasItem shape(SpriteLook look, glm::vec2 at, glm::vec2 size, float fill = 1) {
  CanvasItem item;
  item.shape = {look, at, size, 0, fill, 0};
  return item;
}

CanvasItem label(const std::string& text, glm::vec2 at, float size, Colour colour,
                 FontFace face = FontFace::Bold) {
  CanvasItem item;
  item.isText = true;
  item.text = {Text{text, size, colour, face, 620}, at};
  return item;
}

}  // namespace

glm::vec2 closeCentre(const Camera& camera) {
  // Measured from the top edge, so the button stays 80 units from the corner whatever the canvas
  // height: a height of 1280 puts it at y 560.
  const float top = camera.canvasHeight() / 2;
  return {Camera::kCanvasWidth / 2 - 80, top - 80};
}

bool hitsClose(const Camera& camera, glm::vec2 screen) {
  // The press goes from screen to world to canvas, the units the button is laid out in.
  const glm::vec3 world = camera.screenToWorld({screen.x, screen.y, 0});
  const glm::vec2 canvas = camera.worldToCanvas({world.x, world.y});
  const glm::vec2 d = canvas - closeCentre(camera);
  // The target is a square wider than the 84-unit disc: a press 50 units to the right is off the
  // disc but still counts.
  return std::abs(d.x) <= kCloseSize / 2 && std::abs(d.y) <= kCloseSize / 2;
}

void draw(DrawList& frame, const Camera& camera, const StandinAds::Card& card) {
  const float height = camera.canvasHeight();
  auto& items = frame.front;
  items.push_back(shape({.shape = Shape::Square, .colour = kCard}, {0, 0}, {760, height + 40}));
  items.push_back(
      shape({.shape = Shape::Square, .colour = kPanel, .detail = 0.12F}, {0, 60}, {560, 560}));
  const bool video = card.kind == StandinAds::CardKind::Rewarded;
  items.push_back(label(video ? "VIDEO" : "ADVERTISEMENT", {0, 210}, 54, kLabel));
  items.push_back(label("placeholder", {0, 120}, 40, kBar, FontFace::Regular));
  items.push_back(label("no real advertisement is shown", {0, -10}, 30, kFaint, FontFace::Regular));
  items.push_back(label(video ? "play on when it ends" : "back to the game when it ends", {0, -60},
                        30, kFaint, FontFace::Regular));
  // Progress bar.
  const float barWidth = 440;
  // Capped at 1, or a card past its end would draw the bar beyond its track.
  const auto progress = static_cast<float>(std::fmin(1.0, card.progress()));
  items.push_back(shape({.shape = Shape::Square, .colour = kFaint.withAlpha(0.3F), .detail = 1},
                        {0, -170}, {barWidth, 16}));
  // Shapes are placed by their centre, so the centre moves as the bar grows and the left end stays
  // at -220. At progress 0.5 the bar is 220 wide around -110 and ends at 0.
  items.push_back(shape({.shape = Shape::Square, .colour = kBar, .detail = 1},
                        {-barWidth / 2 + barWidth * progress / 2, -170},
                        {barWidth * progress, 16}));
  // Close button.
  const glm::vec2 close = closeCentre(camera);
  items.push_back(shape({.shape = Shape::Disc,
                         .colour = kPanel,
                         .rimColour = kFaint.withAlpha(0.6F),
                         .rimWidth = 0.06F},
                        close, {84, 84}));
  items.push_back(label("\u00D7", close + glm::vec2{0, 4}, 64, kLabel));
}

}  // namespace crosstap::ad_card
