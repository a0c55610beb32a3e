// Meshes as the renderer draws them, read back as pictures: lit among sprites with smooth edges,
// glass that blends, shared draw calls that change nothing seen, broken triangles left out, and
// corners far off the screen.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/ext/matrix_transform.hpp>

#include "engine/meshes.h"
#include "platform/mesh_layer.h"
#include "platform/window.h"
#include "support/picture.h"
#include "support/small_screen.h"
#include "support/test_meshes.h"

namespace crosstap {
namespace {

using testing::kHeight;
using testing::kWidth;
using testing::Picture;
using testing::Rgb;

std::optional<Picture> renderToPng(GlRenderer& renderer, const DrawList& frame) {
  return testing::drawAndRead(renderer, frame, "mesh");
}

DrawMesh mesh(const std::shared_ptr<const Mesh>& m, glm::vec3 at, float size, Material material) {
  DrawMesh d;
  d.mesh = m;
  d.material = material;
  d.model = glm::scale(glm::translate(glm::mat4(1), at), glm::vec3(size));
  d.depth = at.z;
  return d;
}

DrawShape disc(glm::vec2 centre, float size, Colour colour, float depth) {
  DrawShape s;
  s.look.shape = Shape::Disc;
  s.look.colour = colour;
  s.centre = centre;
  s.size = {size, size};
  s.depth = depth;
  return s;
}

TEST(MeshRenderTest, LitSphereAmongSpritesWithSmoothEdgesAndGlassThatBlends) {
  auto window = Window::create({.width = kWidth, .height = kHeight, .offscreen = true});
  const auto sphere = std::make_shared<const Mesh>(meshes::sphere());
  const Rgb bg{0x0B, 0x10, 0x20};

  DrawList frame;
  frame.background = rgb(0x0B1020);
  frame.screenWidth = kWidth;
  frame.screenHeight = kHeight;
  // A white sphere 128 px across at the top, with a red disc behind its middle (hidden) and a
  // green one in front of its right side (shown).
  Material white;
  white.colour = rgb(0xE0E0E0);
  frame.world.push_back(disc({0, 2.5F}, 1, {1, 0, 0, 1}, 1));
  frame.world.push_back(disc({1.2F, 2.5F}, 0.4F, {0, 1, 0, 1}, -1));
  // Lower down, a red square sprite half under a translucent blue ball.
  DrawShape square = disc({-1, -2.5F}, 2, {1, 0, 0, 1}, 1);
  square.look.shape = Shape::Square;
  frame.world.push_back(square);
  Material glass;
  glass.colour = rgb(0x3060FF, 0.5F);
  glass.translucent = true;
  glass.specular = 0;  // no highlight where the blend is read
  frame.meshes.push_back(mesh(sphere, {0, 2.5F, 0}, 4, white));
  frame.meshes.push_back(mesh(sphere, {0, -2.5F, 0}, 2.5F, glass));
  // Shapes and meshes go in back to front, as the world sorts them.
  std::stable_sort(frame.world.begin(), frame.world.end(),
                   [](const DrawShape& a, const DrawShape& b) { return a.depth > b.depth; });

  const std::optional<Picture> picture = renderToPng(window->renderer(), frame);
  ASSERT_TRUE(picture.has_value());
  const Picture& p = *picture;

  // The sphere's centre is pixel (90, 80). Lit from the upper left: brighter there than at the
  // lower right, brighter in the middle than at the edge, and the sprite behind is hidden.
  const Rgb centre = p.at(90, 80);
  EXPECT_GT(centre.sum(), 3 * 120);
  EXPECT_LT(std::abs(centre.r - centre.b), 40) << "a white sphere, not the red disc behind it";
  EXPECT_GT(p.at(70, 60).sum(), p.at(125, 115).sum());
  EXPECT_GT(centre.sum(), p.at(90 + 58, 80 + 20).sum());
  EXPECT_LT(p.at(90 + 70, 80).distance(bg), 6) << "outside the sphere";
  EXPECT_LT(p.at(2, 2).distance(bg), 6);
  const Rgb green = p.at(90 + 38, 80);
  EXPECT_GT(green.g, 230);
  EXPECT_LT(green.r + green.b, 20) << "the nearer sprite is drawn over the sphere";

  // Edges are smoothed: walking in from outside along rows through the sphere's upper left
  // arc, the first pixel touched is mostly a blend of the background and the sphere.
  int blended = 0;
  for (int y = 24; y < 60; y += 4) {
    int x = 20;
    while (x < 90 && p.at(x, y).distance(bg) <= 6) ++x;
    ASSERT_LT(x, 90);
    const int inside = p.at(x + 3, y).distance(bg);
    if (p.at(x, y).distance(bg) < inside * 85 / 100) ++blended;
  }
  EXPECT_GE(blended, 5);

  // The translucent ball (centre pixel (90, 240), 40 px radius) lets the red square show
  // through on its left and the dark background on its right: the same glass, two colours.
  const Rgb overRed = p.at(68, 255);
  const Rgb overBackground = p.at(112, 255);
  EXPECT_GT(overRed.r, overBackground.r + 40);
  EXPECT_GT(overRed.b, 60) << "blue glass over the red square";
  EXPECT_LT(overRed.r, 235) << "not the bare red square";
  EXPECT_GT(overBackground.b, bg.b + 40) << "the glass itself shows over the background";
}

// Three opaque cubes far back, turned to show three faces, and nearer a dozen glass gems that
// overlap their neighbours, each its own colour, glow and tint: a run that needs the layer's
// depth buffer, its blending and its smooth edges.
DrawList cubesAndGems() {
  const auto cube = std::make_shared<const Mesh>(testing::cube());
  const auto gem = std::make_shared<const Mesh>(meshes::facetedBall(1));
  const auto rainbow = std::make_shared<const Mesh>(meshes::rainbowBall(1));

  DrawList together;
  together.background = rgb(0x0B1020);
  together.screenWidth = kWidth;
  together.screenHeight = kHeight;
  for (int i = 0; i < 3; ++i) {
    Material paint;
    paint.colour =
        Colour{0.3F + 0.3F * static_cast<float>(i), 0.5F, 0.9F - 0.3F * static_cast<float>(i), 1};
    DrawMesh d = mesh(cube, {static_cast<float>(i - 1) * 1.6F, 3.2F, 5}, 1.1F, paint);
    d.model = glm::rotate(glm::rotate(d.model, 0.6F, {1, 0, 0}), 0.7F, {0, 1, 0});
    d.depth = 5 - 0.1F * static_cast<float>(i);
    together.meshes.push_back(d);
  }
  for (int i = 0; i < 12; ++i) {
    const int column = i % 3;
    const int row = i / 3;
    const float x = static_cast<float>(column - 1) * 1.1F;
    const float y = 1.2F - static_cast<float>(row) * 1.1F;
    Material glass;
    glass.colour =
        Colour{0.2F * static_cast<float>(i % 5), 0.6F, 1 - 0.08F * static_cast<float>(i), 0.45F};
    glass.emission = Colour{0.1F, 0.05F * static_cast<float>(i % 4), 0.2F, 0.5F};
    glass.tint = kWhite.withAlpha(1 - 0.04F * static_cast<float>(i));
    glass.rim = 0.7F;
    glass.translucent = true;
    DrawMesh d = mesh(i % 4 == 3 ? rainbow : gem, {x, y, 1}, 1.5F, glass);
    d.model =
        glm::rotate(d.model, 0.4F * static_cast<float>(i), glm::normalize(glm::vec3{1, 2, 0.5F}));
    d.depth = 1 - 0.05F * static_cast<float>(i);
    together.meshes.push_back(d);
  }
  return together;
}

// Meshes that no shape comes between go in one draw call for each stretch of opaque or
// translucent ones, and make the picture they make drawn one at a time: each in its place, with
// its own material, glass showing its far side through its near one.
TEST(MeshRenderTest, MeshesOfARunShareDrawCallsAndMakeThePictureTheyMakeApart) {
  auto window = Window::create({.width = kWidth, .height = kHeight, .offscreen = true});
  const DrawList together = cubesAndGems();
  const std::optional<Picture> one = renderToPng(window->renderer(), together);
  ASSERT_TRUE(one.has_value());
  EXPECT_EQ(window->renderer().lastDrawCalls(), 3) << "the opaque stretch, the glass and the layer";

  // The same meshes, each in a run of its own: an unseen shape between every two of them.
  DrawList apart = together;
  for (std::size_t i = 0; i + 1 < together.meshes.size(); ++i) {
    const float between = (together.meshes[i].depth + together.meshes[i + 1].depth) / 2;
    apart.world.push_back(disc({0, 0}, 0.1F, kClear, between));
  }
  const std::optional<Picture> each = renderToPng(window->renderer(), apart);
  ASSERT_TRUE(each.has_value());
  EXPECT_GE(window->renderer().lastDrawCalls(), 2 * 15);

  // Where two edges share a pixel, the layer's samples blend once together or twice apart; the
  // rest is the same picture.
  const Rgb bg{0x0B, 0x10, 0x20};
  int covered = 0;
  int differ = 0;
  for (std::size_t i = 0; i < one->pixels.size(); ++i) {
    if (one->pixels[i].distance(bg) > 20) ++covered;
    if (one->pixels[i].distance(each->pixels[i]) > 12) ++differ;
  }
  EXPECT_GT(covered, kWidth * kHeight / 4) << "the meshes are drawn";
  EXPECT_LT(differ, covered / 50);
}

/// How many pixels of a picture the meshes' frames cover, away from their deep-blue ground: a
/// check that two pictures compared alike are not both blank.
int covered(const Picture& picture) {
  const Rgb bg{0x0B, 0x10, 0x20};
  return static_cast<int>(std::count_if(picture.pixels.begin(), picture.pixels.end(),
                                        [&](const Rgb& p) { return p.distance(bg) > 20; }));
}

// Thirty small glass gems apart from each other, on a red band: thirty patches of the layer, more
// than a copied layer takes one by one, and the band shows where a patch is not laid over.
DrawList scatteredGems() {
  const auto gem = std::make_shared<const Mesh>(meshes::facetedBall(1));
  DrawList frame;
  frame.background = rgb(0x0B1020);
  frame.screenWidth = kWidth;
  frame.screenHeight = kHeight;
  DrawShape band = disc({0, 0}, 1, {0.8F, 0.1F, 0.1F, 1}, 10);
  band.look.shape = Shape::Square;
  band.size = {20, 3};
  frame.world.push_back(band);
  for (int i = 0; i < 30; ++i) {
    Material glass;
    glass.colour = Colour{0.3F, 0.6F, 1, 0.5F};
    glass.rim = 0.7F;
    glass.translucent = true;
    const int column = i % 5;
    const int row = i / 5;
    const glm::vec3 at{static_cast<float>(column) * 1.1F - 2.2F, static_cast<float>(row) * 1.6F - 4,
                       0};
    frame.meshes.push_back(mesh(gem, at, 0.6F, glass));
  }
  return frame;
}

// The multisampled layer laid over the frame by averaging its samples in the overlay, or copied
// into a plain texture first: one picture, smooth edges and all, frame after frame and after a
// change of way, for a run in a few patches and for one in many.
TEST(MeshRenderTest, SamplesAveragedInTheOverlayOrCopiedFirstMakeOnePicture) {
  auto window = Window::create({.width = kWidth, .height = kHeight, .offscreen = true});
  GlRenderer& renderer = window->renderer();
  const Rgb bg{0x0B, 0x10, 0x20};
  for (const DrawList& frame : {cubesAndGems(), scatteredGems()}) {
    const std::optional<Picture> averaged = renderToPng(renderer, frame);
    renderer.setMeshLayerResolvedByCopy(true);
    const std::optional<Picture> copied = renderToPng(renderer, frame);
    const std::optional<Picture> copiedAgain = renderToPng(renderer, frame);
    renderer.setMeshLayerResolvedByCopy(false);
    const std::optional<Picture> averagedAgain = renderToPng(renderer, frame);
    ASSERT_TRUE(averaged && copied && copiedAgain && averagedAgain);

    int covered = 0;
    int worst = 0;
    for (std::size_t i = 0; i < averaged->pixels.size(); ++i) {
      const Rgb a = averaged->pixels[i];
      if (a.distance(bg) > 20) ++covered;
      for (const Picture* other : {&*copied, &*copiedAgain, &*averagedAgain}) {
        const Rgb b = other->pixels[i];
        worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
      }
    }
    EXPECT_GT(covered, kWidth * kHeight / 8) << "the meshes are drawn";
    EXPECT_LE(worst, 1) << "at most a rounding apart";
  }
}

// A faceted mesh lit once a corner draws what it draws lit pixel by pixel: cubes, gems and
// painted gems, opaque and glass, with a smooth sphere between them that is always lit by the
// pixel. A mesh is faceted only where every triangle has one normal and one paint.
TEST(MeshRenderTest, FacetsLitOnceACornerDrawWhatTheyDrawLitPixelByPixel) {
  const Mesh sphere = meshes::sphere();
  EXPECT_TRUE(MeshPass::faceted(testing::cube()));
  EXPECT_TRUE(MeshPass::faceted(meshes::facetedBall(1)));
  EXPECT_TRUE(MeshPass::faceted(meshes::rainbowBall(1)));
  EXPECT_FALSE(MeshPass::faceted(sphere)) << "its normals vary over a triangle";
  Mesh twoPaints = testing::cube();
  twoPaints.colours.assign(twoPaints.positions.size(), kWhite);
  twoPaints.colours[twoPaints.indices[1]] = rgb(0xFF0000);
  EXPECT_FALSE(MeshPass::faceted(twoPaints)) << "one corner painted apart";

  auto window = Window::create({.width = kWidth, .height = kHeight, .offscreen = true});
  GlRenderer& renderer = window->renderer();
  DrawList frame = cubesAndGems();
  Material white;
  white.colour = rgb(0xE0E0E0);
  frame.meshes.insert(frame.meshes.begin() + 3,
                      mesh(std::make_shared<const Mesh>(sphere), {1.5F, -3, 3}, 2, white));
  // An open, opaque square turned to show its back, as a shattered piece does.
  auto square = std::make_shared<Mesh>();
  const glm::vec3 towards{0, 0, -1};
  square->triangle(square->add({-1, -1, 0}, towards), square->add({-1, 1, 0}, towards),
                   square->add({1, 1, 0}, towards));
  square->triangle(square->add({-1, -1, 0}, towards), square->add({1, 1, 0}, towards),
                   square->add({1, -1, 0}, towards));
  Material paint;
  paint.colour = rgb(0x60C040);
  DrawMesh back = mesh(square, {-1.5F, -3, 3}, 1, paint);
  back.model = glm::rotate(back.model, 2.6F, {0, 1, 0});
  frame.meshes.insert(frame.meshes.begin() + 3, back);
  const std::optional<Picture> once = renderToPng(renderer, frame);
  renderer.setMeshesLitPerPixel(true);
  const std::optional<Picture> perPixel = renderToPng(renderer, frame);
  ASSERT_TRUE(once && perPixel);
  int worst = 0;
  for (std::size_t i = 0; i < once->pixels.size(); ++i) {
    const Rgb a = once->pixels[i];
    const Rgb b = perPixel->pixels[i];
    worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
  }
  EXPECT_GT(covered(*once), kWidth * kHeight / 4) << "the meshes are drawn";
  EXPECT_LE(worst, 1);
}

// Readying the GPU before the first frame draws nothing that a frame keeps: the frame after it
// is the picture a renderer that was not readied draws, and there is no last frame to save.
TEST(MeshRenderTest, AReadiedRendererDrawsItsFirstFrameAsAnotherDoes) {
  const DrawList frame = cubesAndGems();
  std::optional<Picture> readied;
  {
    auto window = Window::create({.width = kWidth, .height = kHeight, .offscreen = true});
    window->renderer().prepare({kWidth, kHeight}, true);
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "crosstap-readied-none.png";
    EXPECT_FALSE(window->renderer().writePng(path.string())) << "no frame drawn yet";
    std::filesystem::remove(path);
    readied = renderToPng(window->renderer(), frame);
  }
  auto window = Window::create({.width = kWidth, .height = kHeight, .offscreen = true});
  const std::optional<Picture> plain = renderToPng(window->renderer(), frame);
  ASSERT_TRUE(readied && plain);
  EXPECT_EQ(readied->pixels.size(), plain->pixels.size());
  int differ = 0;
  for (std::size_t i = 0; i < plain->pixels.size(); ++i) {
    if (readied->pixels[i].distance(plain->pixels[i]) > 0) ++differ;
  }
  EXPECT_GT(covered(*plain), kWidth * kHeight / 4) << "the meshes are drawn";
  EXPECT_EQ(differ, 0);
}

// A triangle that names a corner the mesh lacks is left out; the rest of the mesh is drawn.
TEST(MeshRenderTest, TrianglesWithCornersTheMeshLacksAreLeftOut) {
  auto window = Window::create({.width = kWidth, .height = kHeight, .offscreen = true});
  Mesh broken = testing::cube();
  broken.indices.insert(broken.indices.end(), {0, 1, 100000});
  const auto shared = std::make_shared<const Mesh>(std::move(broken));
  DrawList frame;
  frame.background = rgb(0x0B1020);
  frame.screenWidth = kWidth;
  frame.screenHeight = kHeight;
  for (const bool translucent : {false, true}) {
    Material material;
    material.colour = rgb(0xE0E0E0, translucent ? 0.6F : 1.0F);
    material.translucent = translucent;
    frame.meshes.push_back(mesh(shared, {0, translucent ? -2.0F : 2.0F, 0}, 2, material));
  }
  const std::optional<Picture> picture = renderToPng(window->renderer(), frame);
  ASSERT_TRUE(picture.has_value());
  const Rgb bg{0x0B, 0x10, 0x20};
  EXPECT_GT(picture->at(90, 160 - 64).distance(bg), 100) << "the opaque cube";
  EXPECT_GT(picture->at(90, 160 + 64).distance(bg), 60) << "the glass cube";
}

// A mesh with a corner far beyond the screen, on any side, still shows the part of it that is on
// the screen: the pixels it covers are bounded by the screen before they are counted in whole
// pixels, which a corner ten billion units away does not fit.
TEST(MeshRenderTest, AMeshWithACornerFarOffTheScreenShowsWhatIsOnIt) {
  auto window = Window::create({.width = kWidth, .height = kHeight, .offscreen = true});
  const Rgb bg{0x0B, 0x10, 0x20};
  constexpr float kFar = 1e10F;
  for (const glm::vec2 away :
       {glm::vec2{1, 0}, glm::vec2{-1, 0}, glm::vec2{0, 1}, glm::vec2{0, -1}}) {
    // Two corners a unit behind the screen's centre, and one far off in the direction `away`.
    const glm::vec2 across{away.y, away.x};
    Mesh wedge;
    const glm::vec3 normal{0, 0, -1};
    wedge.triangle(wedge.add(glm::vec3(-away + across, 0), normal),
                   wedge.add(glm::vec3(-away - across, 0), normal),
                   wedge.add(glm::vec3(away * kFar, 0), normal));
    Material material;
    material.emission = kWhite;
    DrawList frame;
    frame.background = rgb(0x0B1020);
    frame.screenWidth = kWidth;
    frame.screenHeight = kHeight;
    frame.meshes.push_back(
        mesh(std::make_shared<const Mesh>(std::move(wedge)), {0, 0, 0}, 1, material));
    const std::optional<Picture> picture = renderToPng(window->renderer(), frame);
    ASSERT_TRUE(picture.has_value());
    EXPECT_GT(picture->at(90, 160).distance(bg), 100)
        << "far off along " << away.x << ", " << away.y;
  }
}

}  // namespace
}  // namespace crosstap
