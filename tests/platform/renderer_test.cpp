// The renderer's pictures, drawn offscreen and read back: shapes, layers, text and its wrapping,
// outlines, turns and fitted shapes; and the window's letterbox, presses and language names.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/shape_variants.h"
#include "platform/window.h"
#include "support/picture.h"
#include "support/small_screen.h"

namespace crosstap {
namespace {

using testing::kHeight;
using testing::kWidth;
using testing::Picture;
using testing::readPng;
using testing::Rgb;

::testing::AssertionResult near(const Picture& picture, int x, int y, Colour expected) {
  const Rgb got = picture.at(x, y);
  const Rgb want{static_cast<int>(std::lround(expected.r * 255)),
                 static_cast<int>(std::lround(expected.g * 255)),
                 static_cast<int>(std::lround(expected.b * 255))};
  constexpr int kTolerance = 3;
  if (std::abs(got.r - want.r) <= kTolerance && std::abs(got.g - want.g) <= kTolerance &&
      std::abs(got.b - want.b) <= kTolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "pixel (" << x << ", " << y << ") is " << got.r << "," << got.g << "," << got.b
         << ", expected " << want.r << "," << want.g << "," << want.b;
}

// The box around every pixel that differs from the background, within a search area.
struct Ink {
  int count = 0;
  int left = 1 << 20;
  int top = 1 << 20;
  int right = -1;
  int bottom = -1;
  [[nodiscard]] float centreX() const { return static_cast<float>(left + right + 1) / 2; }
  [[nodiscard]] float centreY() const { return static_cast<float>(top + bottom + 1) / 2; }
};

Ink inkIn(const Picture& picture, int x0, int y0, int x1, int y1, Rgb background) {
  Ink ink;
  for (int y = std::max(y0, 0); y < std::min(y1, picture.height); ++y) {
    for (int x = std::max(x0, 0); x < std::min(x1, picture.width); ++x) {
      const Rgb p = picture.at(x, y);
      if (std::abs(p.r - background.r) + std::abs(p.g - background.g) +
              std::abs(p.b - background.b) <
          60) {
        continue;
      }
      ++ink.count;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
    }
  }
  return ink;
}

class RendererTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    window_ = Window::create({.width = kWidth, .height = kHeight, .offscreen = true});
  }
  static void TearDownTestSuite() { window_.reset(); }

  static std::unique_ptr<Window> window_;
};

std::unique_ptr<Window> RendererTest::window_;

DrawShape shape(Shape kind, glm::vec2 centre, float size, Colour colour) {
  DrawShape s;
  s.look.shape = kind;
  s.look.colour = colour;
  s.centre = centre;
  s.size = {size, size};
  return s;
}

CanvasItem canvasShape(DrawShape s) {
  CanvasItem item;
  item.shape = s;
  return item;
}

CanvasItem canvasText(const std::string& text, glm::vec2 centre, float fontSize) {
  CanvasItem item;
  item.isText = true;
  item.text.text = {text, fontSize, kWhite, FontFace::Bold, 0};
  item.text.centre = centre;
  return item;
}

TEST_F(RendererTest, FramePngHasShapesLayersAndTextWhereTheyBelong) {
  const Colour background = rgb(0x204060);
  const Colour red{1, 0, 0, 1};
  const Colour green{0, 1, 0, 1};
  const Colour blue{0, 0, 1, 1};
  const Colour yellow{1, 1, 0, 1};

  DrawList frame;
  frame.background = background;
  frame.screenWidth = kWidth;
  frame.screenHeight = kHeight;
  // A red disc of radius 32 px at pixel (26, 96), its outer quarter a green rim.
  DrawShape disc = shape(Shape::Disc, {-2, 2}, 2, red);
  disc.look.rimColour = green;
  disc.look.rimWidth = 0.25F;
  frame.world.push_back(disc);
  // Three layers over pixel (90, 210): a 25 px blue square behind the world, a world disc of
  // radius 8 px, a 5 px white square in front.
  frame.behind.push_back(canvasShape(shape(Shape::Square, {0, -200}, 100, blue)));
  frame.world.push_back(shape(Shape::Disc, {0, -1.5F}, 0.5F, yellow));
  frame.front.push_back(canvasShape(shape(Shape::Square, {0, -200}, 20, kWhite)));
  // Text 25 px high centred on pixel (90, 85); the fallback font's kana centred on (90, 272.5).
  frame.front.push_back(canvasText("HI", {0, 300}, 100));
  frame.front.push_back(canvasText("タップ", {0, -450}, 80));

  GlRenderer& renderer = window_->renderer();
  renderer.draw(frame);
  // Squares, discs, squares, glyphs: a draw at most for each run of one kind.
  EXPECT_LE(renderer.lastDrawCalls(), 4);

  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("crosstap-frame-" + std::to_string(getpid()) + ".png");
  const bool written = renderer.writePng(path.string());
  const std::optional<Picture> picture = readPng(path.string());
  std::filesystem::remove(path);
  ASSERT_TRUE(written);
  ASSERT_TRUE(picture.has_value());
  ASSERT_EQ(picture->width, kWidth);
  ASSERT_EQ(picture->height, kHeight);

  EXPECT_TRUE(near(*picture, 26, 96, red));
  EXPECT_TRUE(near(*picture, 26 + 28, 96, green));
  EXPECT_TRUE(near(*picture, 26, 96 - 28, green));
  EXPECT_TRUE(near(*picture, 26 + 40, 96, background));
  EXPECT_TRUE(near(*picture, 2, 2, background));
  EXPECT_TRUE(near(*picture, kWidth - 2, kHeight - 2, background));

  EXPECT_TRUE(near(*picture, 90, 210, kWhite));
  EXPECT_TRUE(near(*picture, 90 + 5, 210, yellow));
  EXPECT_TRUE(near(*picture, 90 + 10, 210, blue));
  EXPECT_TRUE(near(*picture, 90 + 16, 210, background));

  const Rgb bg{0x20, 0x40, 0x60};
  const Ink latin = inkIn(*picture, 62, 60, 118, 110, bg);
  ASSERT_GT(latin.count, 50);
  EXPECT_NEAR(latin.centreX(), 90, 1.5);
  EXPECT_NEAR(latin.centreY(), 85, 2);
  EXPECT_LT(latin.bottom - latin.top, 25) << "cap height is below the font size";

  // Three full-width kana are three ems wide; missing glyphs would come out far narrower.
  const Ink kana = inkIn(*picture, 0, 250, kWidth, 295, bg);
  EXPECT_GT(kana.right - kana.left, 50);
  EXPECT_NEAR(kana.centreX(), 90, 2);
  EXPECT_NEAR(kana.centreY(), 272.5, 3);
}

TEST_F(RendererTest, OutlinesDigitsAndStreaksDrawTheirOwnForm) {
  // Six shapes two units (64 px) wide; world point (x, y) is pixel (90 + 32x, 160 - 32y).
  const Colour background = rgb(0x000000);
  DrawList frame;
  frame.background = background;
  frame.screenWidth = kWidth;
  frame.screenHeight = kHeight;
  auto add = [&](Shape kind, glm::vec2 at, float detail) {
    DrawShape s = shape(kind, at, 2, kWhite);
    s.look.detail = detail;
    frame.world.push_back(s);
  };
  add(Shape::Triangle, {-1.3F, 3.2F}, 0);     // filled, centred on pixel (48, 58)
  add(Shape::Triangle, {1.3F, 3.2F}, 0.15F);  // outline, (132, 58)
  add(Shape::Frame, {-1.3F, 0}, 0.15F);       // (48, 160)
  add(Shape::Digit0, {1.3F, 0}, 0);           // (132, 160)
  add(Shape::Digit1, {-1.3F, -3.2F}, 0);      // (48, 262)
  add(Shape::Streak, {1.3F, -3.2F}, 0.2F);    // (132, 262), its head to the right

  GlRenderer& renderer = window_->renderer();
  renderer.draw(frame);
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("crosstap-forms-" + std::to_string(getpid()) + ".png");
  const bool written = renderer.writePng(path.string());
  const std::optional<Picture> picture = readPng(path.string());
  std::filesystem::remove(path);
  ASSERT_TRUE(written);
  ASSERT_TRUE(picture.has_value());
  auto lit = [&](int x, int y) { return picture->at(x, y).r > 200; };
  auto dark = [&](int x, int y) { return picture->at(x, y).r < 30; };

  // A filled triangle covers its centre but not the quad's upper corners; its outline does
  // not cover the centre but runs along the base.
  EXPECT_TRUE(lit(48, 58));
  EXPECT_TRUE(dark(48 - 28, 58 - 28));
  EXPECT_TRUE(dark(132, 58));
  EXPECT_TRUE(lit(132, 58 + 22));
  // A frame is hollow with solid sides.
  EXPECT_TRUE(dark(48, 160));
  EXPECT_TRUE(lit(48 - 30, 160));
  // "0" is an open loop; "1" a stem without the loop's sides.
  EXPECT_TRUE(dark(132, 160));
  EXPECT_TRUE(lit(132 - 18, 160));
  EXPECT_TRUE(lit(48, 262));
  EXPECT_TRUE(dark(48 - 18, 262));
  // A streak brightens towards its head.
  EXPECT_GT(picture->at(132 + 24, 262).r, picture->at(132 - 24, 262).r + 60);
  EXPECT_TRUE(dark(132, 262 - 20));
}

TEST_F(RendererTest, OutlinesThatHoldTheWholeViewAreLeftOutOthersStay) {
  // The view is 180 x 320 pixels, 32 to the unit, centred on the world's origin: its corners
  // lie 184 px from the centre.
  DrawList frame;
  frame.background = rgb(0x000000);
  frame.screenWidth = kWidth;
  frame.screenHeight = kHeight;
  auto outline = [&](Shape kind, float size, float detail, float turn = 0, float turnX = 0) {
    DrawShape s = shape(kind, {0, 0}, size, kWhite);
    s.look.detail = detail;
    s.rotation = turn;
    s.turnX = turnX;
    frame.world.push_back(s);
  };
  outline(Shape::Frame, 24, 0.05F, 30);  // a turned square, its band 360 px out: left out
  outline(Shape::Ring, 30, 0.1F);        // a ring whose band starts 432 px out: left out
  outline(Shape::Ring, 6, 0.1F);         // a ring 86 to 96 px out: seen
  outline(Shape::Frame, 10, 0.1F);       // a square 144 to 160 px out: seen at the top
  // The large ring turned 85 degrees about x: its band crosses the view 38 to 42 px above and
  // below the centre, so it stays.
  outline(Shape::Ring, 30, 0.1F, 0, 85);
  GlRenderer& renderer = window_->renderer();
  const std::optional<Picture> picture = testing::drawAndRead(renderer, frame, "outlines");
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(renderer.lastSkippedOutlines(), 2);
  EXPECT_GT(picture->at(90, 160 - 91).r, 200) << "the small ring's band";
  EXPECT_GT(picture->at(90, 160 - 152).r, 200) << "the square's band along the top";
  EXPECT_GT(picture->at(90, 160 - 40).r, 200) << "the turned ring's band";
  EXPECT_LT(picture->at(90, 160).r, 30) << "the holes stay empty";
  EXPECT_LT(picture->at(2, 60).r, 30) << "nothing of the large outlines shows";
}

TEST_F(RendererTest, FittedShapesAndShadersDrawWhatWholeSquaresAndTheWholeShaderDraw) {
  // Each shape is drawn on geometry that covers only its visible pixels (bands for outlines, a
  // polygon for round shapes, a dot only as far as its light shows) with a shader of only its
  // kind. The picture must be the one the whole squares and the whole shader give, turned,
  // stretched, partly filled, faint, added or off the edge.
  DrawList frame;
  frame.background = rgb(0x183050);
  frame.screenWidth = kWidth;
  frame.screenHeight = kHeight;
  struct Case {
    Shape kind;
    glm::vec2 at;
    glm::vec2 size;
    float detail;
    float turn;
    float fill;
    Colour colour;
    bool additive;
  };
  const Colour pink{1, 0.4F, 0.7F, 0.9F};
  const Colour ice{0.6F, 0.9F, 1, 0.5F};
  // Bands and octagons are for large shapes: a half of 48 px for square and triangle outlines,
  // 64 px for discs and dots, 100 px for rings; the small ones stay on their squares.
  const std::vector<Case> cases{
      {Shape::Ring, {-1.5F, 3}, {7, 7}, 0.1F, 0, 1, kWhite, false},
      {Shape::Ring, {1.4F, 3.4F}, {7, 4.5F}, 0.2F, 35, 1, pink, false},  // an ellipse
      {Shape::RainbowRing, {0, 0}, {7, 7}, 0.15F, 10, 0.7F, kWhite, false},
      {Shape::Ring, {-0.5F, -1}, {6.6F, 6.6F}, 0.2F, 0, 0.06F, pink, false},  // a sliver
      {Shape::RainbowRing, {0, 0}, {11.5F, 11.5F}, 0.04F, 0, 1, ice, true},   // off the edges
      {Shape::Ring, {2.6F, -2}, {0.5F, 0.5F}, 0.3F, 0, 1, kWhite, false},     // small
      {Shape::Frame, {-1.5F, -1.2F}, {3.4F, 3.4F}, 0.12F, 25, 1, pink, false},
      {Shape::Frame, {0, -4}, {6.5F, 2}, 0.1F, 0, 1, ice, false},  // wide, past both sides
      {Shape::Frame, {2, -3}, {1, 1}, 0.2F, 0, 1, kWhite, false},  // small
      {Shape::Triangle, {1.5F, -1.6F}, {3.2F, 3.2F}, 0.15F, 40, 1, kWhite, false},
      {Shape::Triangle, {-1.8F, 1.4F}, {1.6F, 1.6F}, 0, -20, 1, ice, false},
      {Shape::Disc, {1.8F, 1.4F}, {4.4F, 3.2F}, 0, 15, 1, pink, false},
      {Shape::RainbowDisc, {-2.2F, -3}, {1.4F, 1.4F}, 0, 0, 0.6F, kWhite, false},
      {Shape::SoftDot, {0, 1}, {5, 5}, 0, 0, 1, kWhite.withAlpha(0.08F), true},
      {Shape::SoftDot, {1, -3}, {3, 2}, 0, 30, 1, pink, false},
      {Shape::SoftDot, {-1.5F, 4}, {4, 4}, 0, 0, 1, Colour{0.1F, 0.1F, 0.4F, 0.3F}, true},  // dim
      {Shape::SoftDot, {-1, -3}, {4, 4}, 0, 0, 1, kWhite.withAlpha(0.001F), false},  // unseen
      {Shape::Streak, {0, 2.2F}, {4, 1.2F}, 0.2F, -15, 1, kWhite, true},
  };
  for (const Case& c : cases) {
    DrawShape s = shape(c.kind, c.at, 1, c.colour);
    s.size = c.size;
    s.look.detail = c.detail;
    s.look.rimColour = c.kind == Shape::Disc ? kWhite : kClear;
    s.look.rimWidth = c.kind == Shape::Disc ? 0.2F : 0;
    s.rotation = c.turn;
    s.fill = c.fill;
    s.blend = c.additive ? Blend::Additive : Blend::Alpha;
    frame.world.push_back(s);
  }
  // Turned out of the screen's plane: the fitted pieces follow the foreshortened, mirrored shape.
  struct Tilt {
    Shape kind;
    glm::vec2 at;
    float size;
    float turnX;
    float turnY;
    float fill;
  };
  for (const Tilt& t : {Tilt{Shape::Ring, {0.5F, 0.5F}, 7, 50, 200, 0.7F},
                        Tilt{Shape::Frame, {-1, 2}, 3.4F, 0, 130, 1},
                        Tilt{Shape::Disc, {1, -1}, 4.4F, 80, 30, 1}}) {
    DrawShape s = shape(t.kind, t.at, t.size, pink);
    s.look.detail = t.kind == Shape::Disc ? 0 : 0.12F;
    s.rotation = 20;
    s.turnX = t.turnX;
    s.turnY = t.turnY;
    s.fill = t.fill;
    frame.world.push_back(s);
  }

  GlRenderer& renderer = window_->renderer();
  renderer.setPlainDrawing(true);
  const std::optional<Picture> whole = testing::drawAndRead(renderer, frame, "whole");
  renderer.setPlainDrawing(false);
  // The shaders of fewer shapes warm one a frame; until then the whole shader stands in.
  for (int i = 0; i < 30; ++i) renderer.draw(frame);
  const std::optional<Picture> fitted = testing::drawAndRead(renderer, frame, "fitted");
  EXPECT_GT(renderer.lastDrawCalls(), 4) << "the shapes draw in runs of one kind";
  ASSERT_TRUE(whole.has_value());
  ASSERT_TRUE(fitted.has_value());

  const Rgb background{0x18, 0x30, 0x50};
  int drawn = 0;
  int differing = 0;
  int worst = 0;
  for (std::size_t i = 0; i < whole->pixels.size(); ++i) {
    const Rgb a = whole->pixels[i];
    const Rgb b = fitted->pixels[i];
    if (a.distance(background) > 6) ++drawn;
    const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    worst = std::max(worst, d);
    if (d > 0) ++differing;
  }
  EXPECT_GT(drawn, kWidth * kHeight / 10) << "the shapes cover much of the screen";
  EXPECT_LE(worst, 1) << differing << " pixels differ";
}

// A variant is warmed only once shapes of its kind are drawn, each once and in the order they
// were wanted; shapes of mixed kinds keep to the whole shader, which needs no warming.
TEST_F(RendererTest, ShapeVariantsAreWarmedOnlyOnceWantedInTheOrderWanted) {
  ShapeShaders shaders;
  EXPECT_FALSE(shaders.nextWanted()) << "nothing wanted, nothing warmed";
  const std::uint32_t disc = featuresOf(Shape::Disc, 1);
  const std::uint32_t partRing = featuresOf(Shape::Ring, 0.5F);
  const std::uint32_t glyph = kGlyphFeature;
  shaders.want(disc | featuresOf(Shape::Square, 1));  // a mix
  shaders.want(partRing);
  shaders.want(disc);
  shaders.want(partRing);
  shaders.want(glyph);
  shaders.variant(glyph).drawn = true;  // drawn with meanwhile
  EXPECT_EQ(shaders.nextWanted(), partRing);
  EXPECT_EQ(shaders.nextWanted(), disc);
  EXPECT_EQ(shaders.nextWanted(), std::nullopt);
  shaders.variant(disc).drawn = true;
  shaders.want(disc);
  EXPECT_FALSE(shaders.anyWanted()) << "a warm variant is not wanted again";
}

TEST_F(RendererTest, TurnsAboutXAndYAreSeenForeshortenedAndMirrored) {
  // A disc two units (64 px) across at the world's origin, pixel (90, 160), filled a quarter:
  // the top right quadrant, 32 px square, whose ink box tells how the camera sees the turn.
  struct Case {
    float rotation;
    float turnX;
    float turnY;
    glm::vec2 centre;  // of the ink, in pixels; none for a shape seen edge-on
    glm::vec2 size;
  };
  const Case cases[] = {
      {0, 0, 0, {106, 144}, {32, 32}},
      {0, 60, 0, {106, 152}, {32, 16}},   // half as tall
      {0, 0, 60, {98, 144}, {16, 32}},    // half as wide
      {0, 0, 180, {74, 144}, {32, 32}},   // mirrored left to right
      {0, 180, 0, {106, 176}, {32, 32}},  // mirrored top to bottom
      {0, 0, 120, {82, 144}, {16, 32}},   // past 90: mirrored and shortened
      // About y and then x: the quadrant sheared right, its x reaching 0.9 of the radius.
      {0, 60, 60, {104.4F, 152}, {28.8F, 16}},
      // Turned about z first, then about y: the top left quadrant mirrored to the top right.
      {90, 0, 180, {106, 144}, {32, 32}},
      {0, 90, 0, {0, 0}, {0, 0}},  // edge-on: nothing
  };
  const Rgb bg{0, 0, 0};
  GlRenderer& renderer = window_->renderer();
  for (const Case& c : cases) {
    DrawList frame;
    frame.background = kBlack;
    frame.screenWidth = kWidth;
    frame.screenHeight = kHeight;
    DrawShape disc = shape(Shape::Disc, {0, 0}, 2, kWhite);
    disc.fill = 0.25F;
    disc.rotation = c.rotation;
    disc.turnX = c.turnX;
    disc.turnY = c.turnY;
    frame.world.push_back(disc);
    const std::optional<Picture> picture = testing::drawAndRead(renderer, frame, "turned");
    ASSERT_TRUE(picture.has_value());
    const Ink ink = inkIn(*picture, 0, 0, kWidth, kHeight, bg);
    const std::string turn = std::to_string(c.rotation) + " z, " + std::to_string(c.turnX) +
                             " x, " + std::to_string(c.turnY) + " y";
    if (c.size.x == 0) {
      EXPECT_EQ(ink.count, 0) << turn;
      continue;
    }
    EXPECT_NEAR(ink.centreX(), c.centre.x, 1.5) << turn;
    EXPECT_NEAR(ink.centreY(), c.centre.y, 1.5) << turn;
    EXPECT_NEAR(ink.right - ink.left + 1, c.size.x, 2) << turn;
    EXPECT_NEAR(ink.bottom - ink.top + 1, c.size.y, 2) << turn;
  }

  // Turned 80 degrees about x, a disc and a ring draw what the same shapes squashed to cos 80 of
  // their height draw, their fading edges whole.
  for (const Shape kind : {Shape::Disc, Shape::Ring}) {
    std::array<std::optional<Picture>, 2> pictures;
    for (std::size_t squashed = 0; squashed < 2; ++squashed) {
      DrawList frame;
      frame.background = kBlack;
      frame.screenWidth = kWidth;
      frame.screenHeight = kHeight;
      DrawShape s = shape(kind, {0, 0}, 4, kWhite);
      if (squashed == 1) {
        s.size.y = 4 * std::cos(80 * 3.14159265F / 180);
      } else {
        s.turnX = 80;
      }
      frame.world.push_back(s);
      pictures.at(squashed) = testing::drawAndRead(renderer, frame, "squashed");
      ASSERT_TRUE(pictures.at(squashed).has_value());
    }
    int worst = 0;
    for (std::size_t i = 0; i < pictures[0]->pixels.size(); ++i) {
      worst = std::max(worst, std::abs(pictures[0]->pixels[i].r - pictures[1]->pixels[i].r));
    }
    EXPECT_LE(worst, 2) << static_cast<int>(kind);
  }

  // An interface image turns the same way: a 64 px square on the canvas, turned 60 about x.
  DrawList frame;
  frame.background = kBlack;
  frame.screenWidth = kWidth;
  frame.screenHeight = kHeight;
  DrawShape image = shape(Shape::Square, {0, 0}, 256, kWhite);
  image.turnX = 60;
  frame.front.push_back(canvasShape(image));
  const std::optional<Picture> picture = testing::drawAndRead(renderer, frame, "turned-image");
  ASSERT_TRUE(picture.has_value());
  const Ink ink = inkIn(*picture, 0, 0, kWidth, kHeight, bg);
  EXPECT_NEAR(ink.right - ink.left + 1, 64, 2);
  EXPECT_NEAR(ink.bottom - ink.top + 1, 32, 2);
  EXPECT_NEAR(ink.centreY(), 160, 1.5);
}

TEST_F(RendererTest, AShapeWhoseColourIsClearShowsNoRim) {
  // The colour's alpha is the whole shape's: an opaque rim on a clear disc or square shows
  // nothing (nor on one whose alpha rounds to 0 as a byte), while the same rim on a faint one
  // shows.
  const Rgb bg{0, 0, 0};
  GlRenderer& renderer = window_->renderer();
  for (const Shape kind : {Shape::Disc, Shape::RainbowDisc, Shape::Square}) {
    for (const float alpha : {0.0F, 0.001F, 0.05F}) {
      DrawList frame;
      frame.background = kBlack;
      frame.screenWidth = kWidth;
      frame.screenHeight = kHeight;
      DrawShape s = shape(kind, {0, 0}, 2, kWhite.withAlpha(alpha));
      s.look.rimColour = kWhite;
      s.look.rimWidth = 0.3F;
      frame.world.push_back(s);
      frame.front.push_back(canvasShape(s));
      const std::optional<Picture> picture = testing::drawAndRead(renderer, frame, "clear-rim");
      ASSERT_TRUE(picture.has_value());
      const int ink = inkIn(*picture, 0, 0, kWidth, kHeight, bg).count;
      if (alpha < 0.01F) {
        EXPECT_EQ(ink, 0) << static_cast<int>(kind) << " at " << alpha;
      } else {
        EXPECT_GT(ink, 500) << static_cast<int>(kind);
      }
    }
  }
}

TEST_F(RendererTest, LongTextWrapsIntoLinesBeforeItShrinks) {
  // The same long message, once allowed to wrap and once not, in a 500-unit-wide box.
  const std::string message =
      "プレイしていただきありがとうございます。よろしければレビューをお願いします。";
  auto inkOf = [&](bool wrap) {
    DrawList frame;
    frame.background = kBlack;
    frame.screenWidth = kWidth;
    frame.screenHeight = kHeight;
    CanvasItem item = canvasText(message, {0, 0}, 60);
    item.text.text.maxWidth = 500;
    item.text.text.wrap = wrap;
    frame.front.push_back(item);
    window_->renderer().draw(frame);
    const auto path = std::filesystem::temp_directory_path() /
                      ("crosstap-wrap-" + std::to_string(getpid()) + ".png");
    EXPECT_TRUE(window_->renderer().writePng(path.string()));
    const std::optional<Picture> picture = readPng(path.string());
    std::filesystem::remove(path);
    return inkIn(*picture, 0, 0, kWidth, kHeight, {0, 0, 0});
  };
  const Ink shrunk = inkOf(false);
  const Ink wrapped = inkOf(true);
  const float box = 500.0F * kWidth / 720;
  EXPECT_LE(shrunk.right - shrunk.left, box + 2);
  EXPECT_LE(wrapped.right - wrapped.left, box + 2) << "each line fits";
  EXPECT_GT(wrapped.bottom - wrapped.top, 3 * (shrunk.bottom - shrunk.top))
      << "several lines, each larger";
}

TEST(MapToGame, MapsThroughTheLetterboxAndDropsTheBars) {
  const glm::ivec2 game{540, 960};
  struct Case {
    const char* what;
    glm::vec2 point;
    glm::ivec2 window;
    glm::ivec2 drawable;
    std::optional<glm::vec2> expected;
  };
  const std::vector<Case> cases{
      {"same size", {270, 480}, {540, 960}, {540, 960}, glm::vec2{270, 480}},
      {"square window, middle", {400, 400}, {800, 800}, {800, 800}, glm::vec2{270, 480}},
      {"square window, top left of the game", {175, 0}, {800, 800}, {800, 800}, glm::vec2{0, 0}},
      {"square window, left bar", {100, 400}, {800, 800}, {800, 800}, std::nullopt},
      {"square window, right bar", {626, 400}, {800, 800}, {800, 800}, std::nullopt},
      {"wide window, left bar", {400, 10}, {1600, 600}, {1600, 600}, std::nullopt},
      {"double density", {135, 240}, {540, 960}, {1080, 1920}, glm::vec2{135, 240}},
      {"double density, square", {200, 200}, {400, 400}, {800, 800}, glm::vec2{270, 480}},
      {"double density, bar", {50, 200}, {400, 400}, {800, 800}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<glm::vec2> got = mapToGame(c.point, c.window, c.drawable, game);
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (got) {
      EXPECT_NEAR(got->x, c.expected->x, 0.01);
      EXPECT_NEAR(got->y, c.expected->y, 0.01);
    }
  }
  EXPECT_EQ(letterbox({800, 800}, game), (ViewRect{175, 0, 450, 800}));
  EXPECT_EQ(letterbox({1600, 600}, game), (ViewRect{631, 0, 338, 600}));
}

TEST_F(RendererTest, PollTurnsClicksAndTouchesIntoPressesOnce) {
  window_->poll();  // whatever the window itself raised on opening
  auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); };
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.touchId = 1;
  finger.tfinger.x = 0.5F;
  finger.tfinger.y = 0.25F;
  push(finger);
  SDL_Event copied{};  // the mouse click SDL makes of that touch
  copied.type = SDL_MOUSEBUTTONDOWN;
  copied.button.which = SDL_TOUCH_MOUSEID;
  copied.button.button = SDL_BUTTON_LEFT;
  copied.button.x = kWidth / 2;
  copied.button.y = kHeight / 4;
  push(copied);
  SDL_Event second = finger;  // another finger down at once
  second.tfinger.fingerId = 2;
  second.tfinger.x = 0.1F;
  push(second);
  SDL_Event right{};
  right.type = SDL_MOUSEBUTTONDOWN;
  right.button.which = 0;
  right.button.button = SDL_BUTTON_RIGHT;
  right.button.x = 10;
  right.button.y = 300;
  push(right);
  SDL_Event release = right;  // a release is no press
  release.type = SDL_MOUSEBUTTONUP;
  push(release);

  const WindowEvents events = window_->poll();
  ASSERT_EQ(events.presses.size(), 3U);
  EXPECT_FLOAT_EQ(events.presses[0].screen.x, 90);
  EXPECT_FLOAT_EQ(events.presses[0].screen.y, 80);
  EXPECT_FALSE(events.presses[0].secondary);
  EXPECT_FLOAT_EQ(events.presses[1].screen.x, 18);
  EXPECT_FALSE(events.presses[1].secondary);
  EXPECT_FLOAT_EQ(events.presses[2].screen.x, 10);
  EXPECT_FLOAT_EQ(events.presses[2].screen.y, 300);
  EXPECT_TRUE(events.presses[2].secondary);
  EXPECT_FALSE(events.quit);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  EXPECT_TRUE(window_->poll().quit);
}

TEST(LanguageCode, NamesLocalesAsTheGameDoes) {
  struct Case {
    const char* language;
    const char* country;
    const char* expected;
  };
  const std::vector<Case> cases{
      {"ja", "JP", "ja"},
      {"en", "US", "en"},
      {"ru", "", "ru"},
      {"ko", "KR", "ko"},
      {"zh", "CN", "zh-Hans"},
      {"zh", "", "zh-Hans"},
      {"zh", "TW", "zh-Hant"},
      {"zh", "HK", "zh-Hant"},
      {"zh-Hant", "", "zh-Hant"},
      {"zh_Hans", "SG", "zh-Hans"},
      {"", "", "en"},
      {"C", "", "en"},
      {"FR", "", "fr"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(languageCode(c.language, c.country), c.expected) << c.language << "_" << c.country;
  }
}

}  // namespace
}  // namespace crosstap
