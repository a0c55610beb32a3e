// The glass play scene: its gems are hit where they are seen, and light the tiles they pass; a
// continued run keeps its background colour; the score reads on every run's ground.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "glass/backdrop.h"
#include "glass/round_controller.h"
#include "platform/window.h"
#include "shared/keys.h"
#include "support/picture.h"
#include "support/play.h"

namespace crosstap::testing {
namespace {

Colour washOf(Play& play) {
  Object* wash = play.find("backimage");
  EXPECT_NE(wash, nullptr);
  return wash != nullptr && wash->image ? wash->image->look.colour : kClear;
}

/// How far the score stands out in the drawn frame from what lies behind it: at each pixel that
/// its glyphs fill, and that nothing in front of it hides, the contrast with the same pixel drawn
/// without it. A reader sees the faintest parts first, so this is the tenth percentile.
double scoreContrast(Play& play, GlRenderer& renderer) {
  Object& score = play.world().byTag(names::kScoreTag);
  const Colour ink = score.text->colour;
  auto drawn = [&](Colour colour) {
    score.text->colour = colour;
    std::optional<Picture> picture = drawAndRead(renderer, play.world().drawList(), "score");
    score.text->colour = ink;
    return picture;
  };
  const auto white = drawn(kWhite);
  const auto black = drawn(kBlack);
  const auto shown = drawn(ink);
  const auto without = drawn(kClear);
  if (!white || !black || !shown || !without) {
    ADD_FAILURE() << "no picture";
    return 0;
  }
  std::vector<double> contrasts;
  for (std::size_t i = 0; i < shown->pixels.size(); ++i) {
    if (white->pixels[i].distance(black->pixels[i]) < 480) continue;  // not the score's
    contrasts.push_back(contrast(luminance(shown->pixels[i]), luminance(without->pixels[i])));
  }
  EXPECT_GT(contrasts.size(), 2000U) << "the score is seen";
  if (contrasts.empty()) return 0;
  const auto tenth = contrasts.begin() + static_cast<std::ptrdiff_t>(contrasts.size() / 10);
  std::nth_element(contrasts.begin(), tenth, contrasts.end());
  return *tenth;
}

// The five tints of a run's ground, teal and green among them, leave the quiet score clear, and so
// does the pane of the run's colour that shatters in front of it at the fever end.
TEST(GlassScene, TheScoreReadsOnEveryRunsGround) {
  auto window = Window::create({.width = 540, .height = 960, .offscreen = true});
  for (const Colour& row : glasshaikei2::kRows) {
    SCOPED_TRACE(::testing::Message() << row.r << " " << row.g << " " << row.b);
    Play play("Main_glass4");
    play.step();
    // A continued run, which keeps the run's colour and shows the score it had.
    play.state().glassBackdrop.run = row;
    play.state().roundEnd(Theme::Glass).continueOn = true;
    play.prefs().setInt(keys::kScore, 88);
    play.world().loadScene("Main_glass4");
    play.step(30);
    ASSERT_EQ(washOf(play), row);
    ASSERT_EQ(play.world().byTag(names::kScoreTag).text->text, "88");
    EXPECT_GE(scoreContrast(play, window->renderer()), 3);
    // The fever end's pane, tinted in the run's colour, shatters in front of it.
    play.world().behaviourOn<ray>("Demo").endfeaver();
    play.step(2);
    EXPECT_GE(scoreContrast(play, window->renderer()), 3) << "through the shattering pane";
  }
}

TEST(GlassScene, GemsAreHitWhereTheyAreSeenAndReachTheTiles) {
  Play play("Main_glass4");
  ASSERT_TRUE(play.runUntil([&] { return play.half(Slot{1}) != nullptr; }));
  const Object& half = *play.half(Slot{1});
  const float r = play.world().camera().screenBottomRight().x;
  const float scale = half.transform.scale.x;
  // The faceted ball is a unit across; its trigger is its edge.
  EXPECT_NEAR(half.collider->radius * scale, 0.2226F * r, 0.01F * r);
  ASSERT_TRUE(half.collider3D && half.collider3D->trigger);
  EXPECT_NEAR(half.collider3D->radius * scale, half.collider->radius * scale, 1e-4F);
  EXPECT_EQ(half.transform.position.z, 2);

  // Its path lights the tiles it passes: some tile takes the slot's colour.
  const Colour slotColour = play.state().ballSlot(Theme::Glass, Slot{1}).colour;
  bool lit = false;
  ASSERT_TRUE(play.runUntil(
      [&] {
        play.world().forEach([&](const Object& o) {
          if (o.name == "haikei1(Clone)" && o.sprite && o.sprite->colour.a > 0.9F &&
              o.sprite->colour.r == slotColour.r && o.sprite->colour.g == slotColour.g) {
            lit = true;
          }
        });
        return lit;
      },
      120));
}

TEST(GlassScene, TheFeverGemIsHitWhereItsShellIsSeenLikeEveryGem) {
  Play play("Main_glass4");
  play.step();
  // A round that left slot 1 holding the fever pair begins with it.
  for (Slot slot : kSlots) {
    play.rounds().tamadraw[slot] = false;
    play.rounds().feaverappear[slot] = 5;
  }
  play.rounds().feaverappear[Slot{1}] = 1;
  play.world().loadScene("Main_glass4");
  play.step(2);
  for (const char* name : {"feaverball1(Clone)", "feaverball2(Clone)"}) {
    const Object* fever = play.find(name);
    ASSERT_TRUE(fever != nullptr && fever->collider) << name;
    const Object* shell = play.world().findChild(*fever, "rainbow");
    ASSERT_NE(shell, nullptr) << name;
    // The shell is the faceted ball a unit across; the trigger is its edge.
    EXPECT_NEAR(fever->collider->radius * fever->transform.scale.x, 0.5F * shell->transform.scale.x,
                1e-4F)
        << name;
    // As far out as a normal gem's: the pair overlaps, and is caught, only when the shells touch.
    EXPECT_NEAR(fever->collider->radius * fever->transform.scale.x, 0.5F * play.round().scalesize(),
                1e-4F)
        << name;
  }
}

TEST(GlassScene, AContinuedRunKeepsItsBackgroundColour) {
  for (std::uint64_t seed : {2, 3, 4}) {
    SCOPED_TRACE(seed);
    Play play("Main_glass4", seed);
    play.step();
    const Colour run = washOf(play);
    EXPECT_GT(run.a, 0) << "the run's colour washes the ground";
    ASSERT_TRUE(play.runUntil([&] { return play.find("ContinueCanvas") != nullptr; }, 60 * 60));
    ASSERT_TRUE(play.tap("accept"));
    ASSERT_TRUE(play.runUntil([&] { return play.find("circlegenerate") != nullptr; }, 60 * 10));
    play.step();
    const Colour again = washOf(play);
    EXPECT_EQ(again.r, run.r);
    EXPECT_EQ(again.g, run.g);
    EXPECT_EQ(again.b, run.b);
    EXPECT_EQ(again.a, run.a);
    EXPECT_EQ(play.world().faults(), 0);
  }
}

}  // namespace
}  // namespace crosstap::testing
