// The glass background: the 300 lit tiles and how halves light them, the run's background
// colour and the colour cycle.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/world.h"
#include "glass/backdrop.h"
#include "glass/tile.h"
#include "platform/window.h"
#include "shared/names.h"
#include "support/bare_world.h"
#include "support/same_colour.h"

namespace crosstap {
namespace {

using testing::BareWorld;

constexpr float kR = 2.8125F;  // half the 540 x 960 screen's width, in world units

/// A glass scene's tiles and halves: the tile template, and halves of any slot that the test
/// moves about at the halves' depth.
struct TileBench {
  TileBench() : haikei1(&bare.world.addTemplate(tileTemplate(game))) {}

  /// One tile at `at`, scaled as the spawner scales them.
  Object& tile(glm::vec2 at = {0, 0}) {
    haikei1->def.transform.scale = {kR, kR, kR};
    return bare.world.instantiate(*haikei1, {at, glasshaikeicreate::kDepth});
  }
  /// A half far off to the left, with a 3D trigger as wide as the half looks.
  Object& half(const std::string& tag, glm::vec2 at = {-20, 0}) {
    ObjectDef def;
    def.name = tag + "(1)(Clone)";
    def.tag = tag;
    def.transform.position = {at, 2};
    def.collider3D = Collider3D{.radius = 0.64F, .trigger = true};
    return bare.world.spawn(def);
  }
  void paint(Slot slot, Colour colour) { game.ballSlot(Theme::Glass, slot).colour = colour; }
  static Colour shown(const Object& tile) { return tile.sprite->colour; }

  BareWorld bare;
  GameState game;
  Template* haikei1;
};

constexpr Colour kSlot3{0.9F, 0.3F, 0.1F, 1};
constexpr Colour kSlot7{0.2F, 0.4F, 0.8F, 1};

TEST(GlassTiles, SpawnerLaysOneTileAFrameOverTheScreenUpTo300) {
  TileBench b;
  ObjectDef spawner;
  spawner.name = "glasshaikeicreate";
  Object& object = b.bare.world.spawn(spawner);
  auto& create = b.bare.world.add<glasshaikeicreate>(object, *b.haikei1);
  const auto tiles = [&] {
    std::vector<const Object*> found;
    b.bare.world.forEach([&](const Object& o) {
      if (o.name == "haikei1(Clone)") found.push_back(&o);
    });
    return found;
  };

  b.bare.run(299);
  EXPECT_EQ(tiles().size(), 299U);
  b.bare.run();
  EXPECT_EQ(tiles().size(), 300U) << "the 300th tile comes in the 300th frame";
  b.bare.run(30);
  EXPECT_EQ(tiles().size(), 300U);
  EXPECT_EQ(create.made(), glasshaikeicreate::kTiles);
  for (const Object* tile : tiles()) {
    const glm::vec3 p = tile->transform.position;
    EXPECT_LE(std::abs(p.x), kR);
    EXPECT_LE(std::abs(p.y), 5.0F);
    EXPECT_EQ(p.z, 1);
    EXPECT_EQ(tile->transform.scale, glm::vec3(kR, kR, kR));
    EXPECT_TRUE(sameColour(tile->sprite->colour, glasshaikei::kFaint));
  }
  // About half a world unit across, as drawn.
  const float across = b.haikei1->def.sprite->extent * kR;
  EXPECT_GT(across, 0.4F);
  EXPECT_LT(across, 0.6F);
}

// Every pass gives the same 20-frame fade from full opacity, and a faded tile stays transparent
// instead of going back to its faint start.
TEST(GlassTiles, PassingHalfLightsTheTileWhichFadesOver20FramesAndStaysTransparent) {
  TileBench b;
  b.paint(Slot{3}, kSlot3);
  Object& tile = b.tile();
  Object& half = b.half("circle3");
  b.bare.run();
  ASSERT_TRUE(sameColour(TileBench::shown(tile), glasshaikei::kFaint));

  for (int pass = 1; pass <= 2; ++pass) {
    SCOPED_TRACE("pass " + std::to_string(pass));
    half.transform.position.x = 0.3F;
    b.bare.run();
    EXPECT_TRUE(sameColour(TileBench::shown(tile), kSlot3));
    b.bare.run(5);
    EXPECT_TRUE(sameColour(TileBench::shown(tile), kSlot3)) << "lit while the half is over it";

    half.transform.position.x = 20;
    b.bare.run();
    EXPECT_TRUE(sameColour(TileBench::shown(tile), kSlot3)) << "the fade starts from 1";
    for (int step = 1; step <= 20; ++step) {
      b.bare.run();
      const float alpha = TileBench::shown(tile).a;
      if (step < 20) {
        EXPECT_NEAR(alpha, 1 - 0.05F * static_cast<float>(step), 1e-5F) << "step " << step;
      } else {
        EXPECT_LT(alpha, 0) << "its 20th step ends it just below 0";
      }
    }
    EXPECT_FALSE(tile.find<glasshaikei>()->fading());
    const Colour faded = TileBench::shown(tile);
    b.bare.run(30);
    EXPECT_EQ(TileBench::shown(tile), faded) << "it stays transparent";
  }
}

TEST(GlassTiles, OnlyHalvesOfTheTenSlotsLightATile) {
  for (const char* tag : {"feaver", "circle11", "circle", ""}) {
    SCOPED_TRACE(tag);
    TileBench b;
    Object& tile = b.tile();
    Object& other = b.half(tag, {0.3F, 0});
    b.bare.run(2);
    other.transform.position.x = 20;
    b.bare.run(3);
    EXPECT_TRUE(sameColour(TileBench::shown(tile), glasshaikei::kFaint));
    EXPECT_FALSE(tile.find<glasshaikei>()->fading());
  }
  TileBench b;
  b.paint(Slot{10}, kSlot7);
  Object& tile = b.tile();
  b.half("circle10", {0.3F, 0});
  b.bare.run();
  EXPECT_TRUE(sameColour(TileBench::shown(tile), kSlot7));
}

TEST(GlassTiles, TheLastHalfToEnterGivesTheColourAndEachExitRestartsTheFade) {
  TileBench b;
  b.paint(Slot{3}, kSlot3);
  b.paint(Slot{7}, kSlot7);
  Object& tile = b.tile();
  Object& three = b.half("circle3");
  Object& seven = b.half("circle7");

  three.transform.position.x = -0.3F;
  b.bare.run();
  // A newer pair of slot 3 redraws its colour; the lit tile keeps the one it took.
  b.paint(Slot{3}, {0, 1, 0, 1});
  b.bare.run();
  EXPECT_TRUE(sameColour(TileBench::shown(tile), kSlot3));

  seven.transform.position.x = 0.3F;
  b.bare.run();
  EXPECT_TRUE(sameColour(TileBench::shown(tile), kSlot7));

  three.transform.position.x = -20;  // slot 7's half is still over the tile
  b.bare.run(4);
  EXPECT_TRUE(sameColour(TileBench::shown(tile), kSlot7.withAlpha(1 - 3 * 0.05F)));

  seven.transform.position.x = 20;
  b.bare.run();
  EXPECT_TRUE(sameColour(TileBench::shown(tile), kSlot7)) << "the fade starts again from 1";
}

TEST(GlassTiles, HalfClearedWhileOverATileLetsTheTileFade) {
  const std::pair<const char*, std::function<void(World&, ObjectId)>> clears[] = {
      {"destroyed", [](World& w, ObjectId id) { w.destroy(id); }},
      {"switched off", [](World& w, ObjectId id) { w.setActive(id, false); }},
  };
  for (const auto& [how, clear] : clears) {
    SCOPED_TRACE(how);
    TileBench b;
    b.paint(Slot{3}, kSlot3);
    Object& tile = b.tile();
    const ObjectId half = b.half("circle3", {0.2F, 0.1F}).id();
    b.bare.run();
    ASSERT_TRUE(sameColour(TileBench::shown(tile), kSlot3));
    clear(b.bare.world, half);
    b.bare.run();
    EXPECT_TRUE(tile.find<glasshaikei>()->fading());
    b.bare.run(20);
    EXPECT_LT(TileBench::shown(tile).a, 0);
  }
}

// The 300 tiles of a finished spawner, with halves crossing some of them, take one draw call.
TEST(GlassTiles, ThreeHundredTilesDrawInOneBatch) {
  TileBench b;
  ObjectDef spawner;
  spawner.name = "glasshaikeicreate";
  b.bare.world.add<glasshaikeicreate>(b.bare.world.spawn(spawner), *b.haikei1);
  b.paint(Slot{1}, kSlot3);
  b.half("circle1", {0, 0});
  b.half("circle1", {1, 2});
  b.bare.run(glasshaikeicreate::kTiles);

  const DrawList frame = b.bare.world.drawList();
  ASSERT_EQ(frame.world.size(), 300U);
  auto window = Window::create({.width = 540, .height = 960, .offscreen = true});
  window->renderer().draw(frame);
  EXPECT_EQ(window->renderer().lastDrawCalls(), 1);
}

/// The interface picture behind the play that the backdrop behaviours tint.
ObjectDef backImage() {
  ObjectDef def;
  def.name = "back";
  def.space = Space::Canvas;
  def.layer = CanvasLayer::Behind;
  def.image = Image{};
  return def;
}

TEST(GlassRunBackground, EachRunDrawsOneOfFiveColoursAndAContinuedRunKeepsIt) {
  BareWorld bare;
  GameState game;
  const ObjectDef backDef = backImage();
  const auto startScene = [&] {
    bare.world.beginScene(std::string(scenesOf(Theme::Glass).play));
    const ObjectId back = bare.world.spawn(backDef).id();
    ObjectDef holder;
    holder.name = "haikei";
    bare.world.add<glasshaikei2>(bare.world.spawn(holder), game, back);
    bare.run();
    const Colour shown = bare.world.at(back).image->look.colour;
    EXPECT_EQ(shown, game.glassBackdrop.run) << "the pane reads what the background shows";
    return shown;
  };

  std::set<int> rows;
  for (int run = 0; run < 60; ++run) {
    game.roundEnd(Theme::Glass).continueOn = false;
    const Colour drawn = startScene();
    int row = -1;
    for (std::size_t k = 0; k < glasshaikei2::kRows.size(); ++k) {
      if (drawn == glasshaikei2::kRows[k]) row = static_cast<int>(k);
    }
    ASSERT_NE(row, -1) << "a colour of the table";
    rows.insert(row);
    game.roundEnd(Theme::Glass).continueOn = true;  // the offer was taken
    EXPECT_EQ(startScene(), drawn) << "the continued run keeps its colour";
    EXPECT_EQ(startScene(), drawn);
  }
  EXPECT_EQ(rows.size(), 5U);
}

// A cycle's first frame from each of its three starts, and a whole turn round the six legs.
TEST(GlassColourCycle, LegsHandOverWithinAFrameButTheLastOnlyInTheNext) {
  struct Start {
    int leg;     // after the first frame
    Colour hue;  // after the first frame
  };
  const Start starts[] = {
      {1, {1, 0, 0.005F, 1}},             // red: leg 1 raises blue
      {3, {-0.005F, 0.005F, 1, 1}},       // blue: red is already 0, leg 3 moves at once
      {5, {0.005F, 1.005F, -0.005F, 1}},  // green: legs 3 and 4 end, leg 5 starts
  };
  std::set<int> seen;
  for (std::uint64_t seed = 1; seen.size() < 3; ++seed) {
    ASSERT_LT(seed, 50U);
    BareWorld bare(seed);
    GameState game;
    const ObjectId back = bare.world.spawn(backImage()).id();
    ObjectDef holder;
    holder.name = "cycle";
    auto& cycle = bare.world.add<glasshaikei1>(bare.world.spawn(holder), game, back);
    bare.run();
    const Start* start = nullptr;
    for (const Start& s : starts) {
      if (s.leg == cycle.leg()) start = &s;
    }
    ASSERT_NE(start, nullptr) << "leg " << cycle.leg();
    EXPECT_TRUE(sameColour(bare.world.at(back).image->look.colour,
                           start->hue.withAlpha(glasshaikei1::kAlpha)));
    if (!seen.insert(start->leg).second || start->leg != 1) continue;

    // From red, the legs come in order, each in about 200 frames, and the turn ends at red.
    std::vector<int> legs{1};
    for (int frame = 0; frame < 1300 && legs.size() < 7; ++frame) {
      bare.run();
      if (cycle.leg() != legs.back()) legs.push_back(cycle.leg());
    }
    EXPECT_EQ(legs, (std::vector<int>{1, 2, 3, 4, 5, 6, 1}));
    const Colour hue = game.glassBackdrop.cycle;
    EXPECT_NEAR(hue.r, 1, 0.011F);
    EXPECT_NEAR(hue.g, 0, 0.011F);
    EXPECT_NEAR(hue.b, 0, 0.011F);
  }
}

// Both start at red, so both raise blue: the hue moves twice as fast as under one cycle.
TEST(GlassColourCycle, EveryCycleOfASceneStepsTheOneSharedHue) {
  std::uint64_t seed = 1;
  for (;; ++seed) {
    ASSERT_LT(seed, 200U);
    Random draws(seed);
    if (draws.rangeInclusive(1, 3) == 1 && draws.rangeInclusive(1, 3) == 1) break;
  }
  BareWorld bare(seed);
  GameState game;
  const ObjectDef backDef = backImage();
  ObjectDef holder;
  holder.name = "cycle";
  std::vector<ObjectId> backs;
  for (int i = 0; i < 2; ++i) {
    backs.push_back(bare.world.spawn(backDef).id());
    bare.world.add<glasshaikei1>(bare.world.spawn(holder), game, backs.back());
  }
  bare.run(40);
  const Colour hue = game.glassBackdrop.cycle;
  EXPECT_NEAR(hue.b, 40 * 2 * glasshaikei1::kStep, 1e-4F);
  // Each paints its image after its own step, so the first shows the hue a step behind.
  EXPECT_TRUE(
      sameColour(bare.world.at(backs[1]).image->look.colour, hue.withAlpha(glasshaikei1::kAlpha)));
  EXPECT_NEAR(bare.world.at(backs[0]).image->look.colour.b, hue.b - glasshaikei1::kStep, 1e-5F);
}

}  // namespace
}  // namespace crosstap
