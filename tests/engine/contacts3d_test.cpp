// 3D trigger contacts: when they begin and end, which volumes meet, and fixed triggers kept in a
// grid that must find exactly what testing every pair would.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/world.h"
#include "support/bare_world.h"

namespace crosstap {
namespace {

using Log = std::vector<std::string>;

/// Notes the 3D contacts of its object and keeps the names it is touching.
class Toucher3D final : public Behaviour {
 public:
  // The log is only borrowed, and the touchers of one bench share it, so the order of its lines is
  // the order in which the callbacks ran.
  explicit Toucher3D(Log* log) : log_(log) {}
  void onTriggerEnter3D(Object& other) override {
    log_->push_back(self().name + " enter " + other.name);
    touching.insert(other.name);
  }
  void onTriggerExit3D(Object& other) override {
    log_->push_back(self().name + " exit " + other.name);
    touching.erase(other.name);
  }
  // The log tells events and this set tells the present state. A second enter would leave the set
  // unchanged, so repeats show only in the log. Being sorted, the set can be compared without
  // regard to who arrived first.
  std::set<std::string> touching;

 private:
  Log* log_;
};

struct Bench : testing::BareWorld {
  Log log;

  // Hands over the lines gathered so far and leaves the log empty, so each check sees just what
  // happened since the last one.
  Log take() { return std::exchange(log, {}); }

  // Spawns an object whose collider is made a trigger whatever the caller passed, and gives it a
  // Toucher3D writing to the bench's log. The collider comes by value, so the caller's own copy
  // keeps its flag.
  Object& trigger(const std::string& name, glm::vec3 at, Collider3D collider) {
    ObjectDef def;
    def.name = name;
    def.transform.position = at;
    collider.trigger = true;
    def.collider3D = collider;
    Object& object = world.spawn(def);
    world.add<Toucher3D>(object, &log);
    return object;
  }
  // A moving trigger: `fixed` is left at its default.
  Object& ball(const std::string& name, glm::vec3 at, float radius = 0.5F) {
    return trigger(name, at, {.radius = radius});
  }
  // A fixed box trigger. With the default half size, a tile at z = 1 spans z from 0 to 2, so a
  // ball at z = 2 has its centre level with the tile's face.
  Object& tile(const std::string& name, glm::vec3 at, glm::vec3 half = {0.25F, 0.25F, 1}) {
    return trigger(name, at, {.kind = Collider3D::Kind::Box, .halfSize = half, .fixed = true});
  }
};

TEST(Contacts3D, EnterOnceAndExitHoweverThePairParts) {
  struct Parting {
    const char* how;
    bool moves;  // a fixed partner never moves; it only goes
    std::function<void(World&, Object&)> part;
  };
  const Parting partings[] = {
      {"moves away", true, [](World&, Object& o) { o.transform.position.x = 5; }},
      {"is switched off", false, [](World& w, Object& o) { w.setActive(o.id(), false); }},
      {"is destroyed", false, [](World& w, Object& o) { w.destroy(o.id()); }},
  };
  for (const Parting& parting : partings) {
    for (const bool fixedPartner : {false, true}) {
      // Three ways of parting times two kinds of partner, less this one pair, leaves five rounds.
      if (fixedPartner && parting.moves) continue;
      SCOPED_TRACE(std::string(parting.how) + (fixedPartner ? ", fixed" : ", moving"));
      Bench b;
      // Both partners start in reach. The tile's nearest point to Half is (0.05, 0, 2), only 0.05
      // away against a radius of 0.5. The other ball's centre is 0.7 away, under the two radii's
      // sum of 1.
      b.ball("Half", {0, 0, 2});
      Object& other =
          fixedPartner ? b.tile("Tile", {0.3F, 0, 1}) : b.ball("Other", {0.6F, 0.2F, 2.3F});
      // Copied now because the partner may be destroyed below, and its name is still needed for
      // the exit lines.
      const std::string name = other.name;

      b.run();
      // The comparison includes order: Half, spawned first, hears of the contact before its
      // partner does.
      EXPECT_EQ(b.take(), (Log{"Half enter " + name, name + " enter Half"}));
      b.run(3);
      EXPECT_EQ(b.take(), Log{}) << "no second enter while they stay together";
      parting.part(b.world, other);
      b.run();
      // Both sides must hear the exit, even a partner that has just been switched off or
      // destroyed. The second line is that partner's own callback.
      EXPECT_EQ(b.take(), (Log{"Half exit " + name, name + " exit Half"}));
      b.run();
      EXPECT_EQ(b.take(), Log{});
    }
  }
}

// The reverse of the test above: here the moving side goes and the fixed one stays behind. The
// tile's set must empty even though the tile itself did nothing.
TEST(Contacts3D, TheMovingHalfThatGoesTellsTheFixedTileItLeft) {
  for (const bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroyed" : "switched off");
    Bench b;
    Object& half = b.ball("Half", {0, 0, 2});
    Object& tile = b.tile("Tile", {0, 0, 1});
    b.run();
    destroy ? b.world.destroy(half.id()) : b.world.setActive(half.id(), false);
    b.run();
    EXPECT_TRUE(tile.find<Toucher3D>()->touching.empty());
    // A destroyed half has no way back, so only the switched-off one is tried again. It has not
    // moved, so it must be found touching the tile as before.
    if (!destroy) {
      b.world.setActive(half.id(), true);
      b.run();
      EXPECT_EQ(tile.find<Toucher3D>()->touching, std::set<std::string>{"Half"})
          << "switched on again, it enters again";
    }
  }
}

TEST(Contacts3D, VolumesMeetAsTheirShapesTurnedAndScaledDo) {
  using Kind = Collider3D::Kind;
  // Each transform is given as position, scale, then turn in degrees about x, y and z. Parts left
  // out keep their defaults.
  struct Case {
    const char* what;
    Collider3D a;
    Transform at;
    Collider3D b;
    Transform bt;
    bool meet;
  };
  const Collider3D sphere{};  // radius 0.5
  const Collider3D cube{.kind = Kind::Box};
  // Four units long and 0.2 thick, so its turn decides what it reaches. Turned by 45 degrees, its
  // upright bounding box reaches about 1.48 each way and would overlap a cube at (1.2, -1.2),
  // though the plank itself passes well clear.
  const Collider3D plank{.kind = Kind::Box, .halfSize = {2, 0.1F, 0.1F}};
  // The distances sit close to the limits. Scaled by 2, the first sphere reaches 1, and 1 + 0.5
  // passes 1.4. A half-unit cube's corner is 0.57 from a sphere's centre when the cube is at (0.9,
  // 0.9), just over 0.5. Turned by 45 degrees, its corner reaches 0.707, leaving 0.493 of the 1.2.
  // The off-centre sphere really sits at z = -1 + 3 = 2, which is 0.9 from its partner.
  const Case cases[] = {
      {"spheres just apart", sphere, {{0, 0, 0}}, sphere, {{1.01F, 0, 0}}, false},
      {"spheres just together", sphere, {{0, 0, 0}}, sphere, {{0.99F, 0, 0}}, true},
      {"a sphere scaled up reaches", sphere, {{0, 0, 0}, {2, 1, 1}}, sphere, {{1.4F, 0, 0}}, true},
      {"apart along depth", sphere, {{0, 0, 0}}, sphere, {{0, 0, 1.2F}}, false},
      {"a sphere by a box's face", sphere, {{0, 0, 0}}, cube, {{0.95F, 0, 0}}, true},
      {"a sphere off a box's corner", sphere, {{0, 0, 0}}, cube, {{0.9F, 0.9F, 0}}, false},
      {"a box turned onto its corner reaches the sphere",
       sphere,
       {{0, 0, 0}},
       cube,
       {{1.2F, 0, 0}, {1, 1, 1}, {0, 0, 45}},
       true},
      {"a sphere off the collider's own centre",
       {.radius = 0.5F, .centre = {0, 0, 3}},
       {{0, 0, -1}},
       sphere,
       {{0, 0, 2.9F}},
       true},
      {"a turned plank misses a box beside it that its unturned box would meet",
       plank,
       {{0, 0, 0}, {1, 1, 1}, {0, 0, 45}},
       cube,
       {{1.2F, -1.2F, 0}},
       false},
      {"the same plank along the box's way meets it",
       plank,
       {{0, 0, 0}, {1, 1, 1}, {0, 0, -45}},
       cube,
       {{1.2F, -1.2F, 0}},
       true},
      {"a plank turned about y reaches another across depth",
       plank,
       {{0, 0, 0}, {1, 1, 1}, {0, 90, 0}},
       plank,
       {{0, 0, 1.5F}},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bench b;
    Object& a = b.trigger("A", c.at.position, c.a);
    // The helper set only the position. Scale and turn are put in here, before the first run, so
    // the contact test sees the full transform.
    a.transform = c.at;
    Object& other = b.trigger("B", c.bt.position, c.b);
    other.transform = c.bt;
    b.run();
    EXPECT_EQ(a.find<Toucher3D>()->touching.contains("B"), c.meet);
  }
}

TEST(Contacts3D, OnlyTriggersMeetAndFixedOnesOnlyMeetWhatMoves) {
  Bench b;
  b.tile("TileA", {0, 0, 1});
  b.tile("TileB", {0.1F, 0, 1});
  // Spawned directly, since the helper would turn it into a trigger. It has no toucher of its own,
  // so a contact with it would show up in the tiles' lines.
  ObjectDef solid;
  solid.name = "Solid";
  solid.transform.position = {0, 0, 1};
  solid.collider3D = Collider3D{};  // answers rays only
  b.world.spawn(solid);
  b.run(2);
  EXPECT_EQ(b.take(), Log{});
}

// Three hundred fixed tiles in a screen and a few halves sweeping across it, turning as they
// go: each frame every tile touches exactly the halves that a test of every pair finds.
TEST(Contacts3D, FixedGridFindsWhatTestingEveryPairFinds) {
  Bench b;
  constexpr glm::vec3 kTileHalf{0.25F, 0.25F, 1.4F};
  std::vector<Object*> tiles;
  for (int i = 0; i < 300; ++i) {
    // Braces evaluate their arguments from left to right, so x is drawn before y and the layout
    // depends only on the random sequence.
    const glm::vec3 at{b.random.range(-2.8F, 2.8F), b.random.range(-5, 5), 1};
    tiles.push_back(&b.tile("Tile" + std::to_string(i), at, kTileHalf));
  }
  // One wide tile takes the place of the whole screen and is met by everything.
  Object& floor = b.tile("Floor", {0, 0, 1}, {2000, 2000, 2});
  struct Sweep {
    Object* half;
    glm::vec2 from;
    glm::vec2 velocity;  // world units a frame
  };
  std::vector<Sweep> sweeps;
  for (int i = 0; i < 6; ++i) {
    // The halves start on a slanting line from (-4, 6) to (2.5, -4.5) and move right and down at
    // different speeds. They run off the tiles before the end, so exits are tested as well as
    // enters.
    const glm::vec2 from{-4 + 1.3F * static_cast<float>(i), 6 - 2.1F * static_cast<float>(i)};
    sweeps.push_back({&b.ball("Half" + std::to_string(i), {from, 2}, 0.64F),
                      from,
                      {0.07F + 0.01F * static_cast<float>(i), -0.05F}});
  }
  // Takes the point of the tile nearest the ball's centre and compares squared distances. For an
  // offset of (0.6, 0.5, 1) the nearest point is (0.25, 0.25, 1) and the squared gap is 0.185,
  // under 0.41, so they meet. The tiles are unturned and a ball looks the same however it turns,
  // so no rotation is needed. The 0.64 must match the radius given to the sweeping balls.
  const auto meets = [&](const Object& tile, const Object& half) {
    const glm::vec3 d = half.transform.position - tile.transform.position;
    const glm::vec3 nearest = glm::clamp(d, -kTileHalf, kTileHalf);
    const glm::vec3 gap = d - nearest;
    return glm::dot(gap, gap) < 0.64F * 0.64F;
  };

  int contactsSeen = 0;
  for (int frame = 0; frame < 160; ++frame) {
    if (frame == 80) {
      // The id is read through the pointer before the entry is erased. After the erase, index 7
      // names the next tile.
      b.world.destroy(tiles[7]->id());  // the grid goes on without it
      tiles.erase(tiles.begin() + 7);
    }
    for (Sweep& s : sweeps) {
      // Worked out from the frame number instead of added up, so rounding errors do not build up
      // over the sweep.
      const glm::vec2 at = s.from + s.velocity * static_cast<float>(frame);
      s.half->transform.position = {at, 2};
      // Turning a ball must change none of its contacts, and `meets` takes no account of it.
      s.half->transform.euler.z += 4;
    }
    b.run();
    for (const Object* tile : tiles) {
      std::set<std::string> expected;
      for (const Sweep& s : sweeps) {
        if (meets(*tile, *s.half)) expected.insert(s.half->name);
      }
      contactsSeen += static_cast<int>(expected.size());
      // Stops at the first mismatch, since one wrong contact could repeat over many tiles and
      // frames.
      ASSERT_EQ(tile->find<Toucher3D>()->touching, expected) << tile->name << " frame " << frame;
    }
    ASSERT_EQ(floor.find<Toucher3D>()->touching.size(), sweeps.size());
  }
  // Without this the comparison could pass on empty sets alone.
  EXPECT_GT(contactsSeen, 500) << "the halves should cross many tiles";
  EXPECT_EQ(b.world.faults(), 0);
}

}  // namespace
}  // namespace crosstap
