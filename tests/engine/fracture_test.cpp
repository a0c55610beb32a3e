// Shattering a sprite: pieces of its look that fly apart all round and go, and a request for
// nothing that does nothing.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/world.h"
#include "support/bare_world.h"

namespace crosstap {
namespace {

using testing::kFrame;

struct Engine : testing::BareWorld {
  Engine() : BareWorld(3) {}

  // The pointers are good only while the pieces exist, so the test asks again by name once they
  // may have gone.
  std::vector<const Object*> named(const std::string& name) const {
    std::vector<const Object*> found;
    world.forEach([&](const Object& o) {
      if (o.name == name) found.push_back(&o);
    });
    return found;
  }
  int count() const {
    int n = 0;
    world.forEach([&](const Object&) { ++n; });
    return n;
  }
};

// Drops depth, so the distances below are measured in the plane of the screen.
glm::vec2 flat(const glm::vec3& v) { return {v.x, v.y}; }

TEST(FractureTest, ShatteredObjectBreaksIntoPiecesOfItsLookThatFlyApartAndGo) {
  struct Case {
    float alpha;
    float pieceAlpha;
  };
  // One look is fainter than the minimum alpha and is lifted to 0.7; the other is above it and
  // keeps its 0.9.
  for (const Case c : {Case{0.2F, 0.7F}, Case{0.9F, 0.9F}}) {
    SCOPED_TRACE(c.alpha);
    Engine e;
    const FractureSettings& settings = e.world.fracture().settings;
    // The expected alphas above rest on this default, so a changed setting stops the test here.
    ASSERT_FLOAT_EQ(settings.minimumAlpha, 0.7F);
    ObjectDef def;
    def.name = "Pair";
    def.transform.position = {1, 2, 0};
    def.transform.scale = {0.8F, 0.8F, 1};
    def.sprite = SpriteLook{.shape = Shape::Ring, .colour = rgb(0x3366CC, c.alpha), .detail = 0.2F};
    Object& pair = e.world.spawn(def);
    const glm::vec2 centre = flat(def.transform.position);

    e.world.fracture().explode(e.world, pair.id());
    EXPECT_FALSE(pair.active);
    EXPECT_EQ(e.world.get(pair.id()), &pair) << "switched off, not removed";
    const auto pieces = e.named("Pair piece");
    // The number of pieces may differ from the setting by up to two, so later checks use the real
    // count.
    ASSERT_NEAR(static_cast<double>(pieces.size()), settings.fragments, 2);
    float fill = 0;
    glm::vec2 drift{0, 0};
    std::vector<float> startDistance;
    for (const Object* piece : pieces) {
      ASSERT_TRUE(piece->sprite);
      EXPECT_EQ(piece->sprite->shape, Shape::Ring);
      EXPECT_FLOAT_EQ(piece->sprite->detail, 0.2F);
      EXPECT_EQ(piece->sprite->colour, rgb(0x3366CC, c.pieceAlpha));
      EXPECT_EQ(piece->transform.scale, def.transform.scale);
      fill += piece->sprite->fill;
      // Stored in the same order as `pieces`, so index i names the same piece in both after the
      // run.
      startDistance.push_back(glm::length(flat(piece->transform.position) - centre));
    }
    EXPECT_NEAR(fill, 1, 1e-4) << "together the pieces make the whole shape";

    e.run(20);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      const glm::vec2 offset = flat(pieces[i]->transform.position) - centre;
      EXPECT_GT(glm::length(offset), startDistance[i] + 0.5F);
      // Offsets in opposite directions cancel. Each piece has moved more than 0.5 outwards, yet
      // their mean must stay under 0.3, which a burst to one side would fail.
      drift += offset;
    }
    // They fly out all round, not off to one side.
    EXPECT_LT(glm::length(drift / static_cast<float>(pieces.size())), 0.3F);

    // The runs add up to just before and just after the end. With a lifetime of 60 frames, 20 + 30
    // = 50 frames leave the pieces there, and 11 more make 61, when they must be gone.
    const int lifetimeFrames = static_cast<int>(std::ceil(settings.lifetime / kFrame));
    e.run(lifetimeFrames - 30);
    EXPECT_EQ(e.named("Pair piece").size(), pieces.size()) << "still fading";
    e.run(11);
    EXPECT_TRUE(e.named("Pair piece").empty());
    EXPECT_EQ(e.world.get(pair.id()), &pair);
  }
}

TEST(FractureTest, EmptyOrMissingHandleIsNoRequest) {
  Engine e;
  ObjectDef def;
  def.name = "Gone";
  def.sprite = SpriteLook{};
  // The id is copied out because the object is destroyed next. The sprite gives it a look that
  // could be shattered, so only its absence can stop the request.
  const ObjectId gone = e.world.spawn(def).id();
  e.world.destroy(gone);
  e.run(1);
  // Starts the real check from an empty world, so a single stray piece would be noticed.
  ASSERT_EQ(e.count(), 0);

  // Two kinds of handle name nothing: one that was never filled in, and one whose object has been
  // removed.
  e.world.fracture().explode(e.world, ObjectId{});
  e.world.fracture().explode(e.world, gone);
  e.run(1);
  EXPECT_EQ(e.count(), 0);
}

}  // namespace
}  // namespace crosstap
