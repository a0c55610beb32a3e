// The glass effects: clear-effect pieces, the self-removing and spinning parts of a clear
// effect, the shard bursts and the trail dots. Their colours come from the slot colour as it
// stands when they start; their lives go by frames or by time as each says.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/world.h"
#include "glass/clear_effect.h"
#include "glass/shard.h"
#include "glass/trail_dot.h"
#include "support/bare_world.h"

namespace crosstap {
namespace {

using testing::BareWorld;

constexpr float kR = 2.8125F;  // half the 540 x 960 screen's width, in world units
constexpr Colour kFirst{0.9F, 0.3F, 0.1F, 1};
constexpr Colour kSecond{0.2F, 0.4F, 0.8F, 1};

struct EffectBench {
  /// A template of one object of that name with `make`'s behaviour, drawn as a sprite or a mesh.
  Template& effect(const std::string& name, BehaviourFactory make, bool mesh = false) {
    Template t;
    t.def.name = name;
    if (mesh) {
      t.def.mesh = MeshLook{};
    } else {
      t.def.sprite = SpriteLook{};
    }
    t.behaviours.push_back(std::move(make));
    return bare.world.addTemplate(std::move(t));
  }
  void paint(Slot slot, Colour colour) { game.ballSlot(Theme::Glass, slot).colour = colour; }
  /// Every live object of that name.
  std::vector<Object*> named(const std::string& name) {
    std::vector<Object*> found;
    bare.world.forEach([&](const Object& o) {
      if (o.name == name) found.push_back(bare.world.get(o.id()));
    });
    return found;
  }

  BareWorld bare;
  GameState game;
};

bool near(const Colour& a, const Colour& b) {
  return std::abs(a.r - b.r) < 1e-5F && std::abs(a.g - b.g) < 1e-5F &&
         std::abs(a.b - b.b) < 1e-5F && std::abs(a.a - b.a) < 1e-5F;
}

bool near(glm::vec3 a, glm::vec3 b, float tolerance = 1e-4F) {
  return std::abs(a.x - b.x) < tolerance && std::abs(a.y - b.y) < tolerance &&
         std::abs(a.z - b.z) < tolerance;
}

// --- clear effects ---

// A piece lives 31 frames at any frame rate, moving one fixed step a frame, glowing in the
// colour its slot had when it started.
TEST(GlassClearPieces, GlowInTheirStartingSlotColourAndGoAfter31FixedSteps) {
  for (const float fps : {60.0F, 20.0F}) {
    SCOPED_TRACE(fps);
    EffectBench b;
    b.paint(Slot{4}, kFirst);
    Template& piece = b.effect("glassparts4", make<glassparts>(Slot{4}, std::ref(b.game)), true);
    const glm::vec3 from{1, 2, 3};
    const ObjectId id = b.bare.world.instantiate(piece, from).id();
    const auto frame = [&] { b.bare.world.step(1 / fps, std::nullopt); };

    frame();
    Object& p = b.bare.world.at(id);
    const glm::vec3 step = p.transform.position - from;
    for (int axis = 0; axis < 3; ++axis) EXPECT_LE(std::abs(step[axis]), 0.3F);
    EXPECT_NE(step.z, 0) << "pieces fly in depth too";
    b.paint(Slot{4}, kSecond);  // a newer pair of the slot
    for (int n = 2; n <= 30; ++n) {
      frame();
      const float alpha = 1 - 0.02F * static_cast<float>(n);
      ASSERT_TRUE(near(p.mesh->material.get("_EmissionColor"), kFirst.withAlpha(alpha))) << n;
      ASSERT_TRUE(near(p.mesh->material.get("_Color"), Colour{0, 0, 0, alpha})) << n;
      ASSERT_TRUE(near(p.transform.position, from + step * static_cast<float>(n))) << n;
    }
    frame();
    EXPECT_EQ(b.bare.world.get(id), nullptr) << "gone in its 31st frame, below 100/255";
  }
}

TEST(GlassClearPieces,
     EffectGoesWithItsPartsHalfASecondAfterItStartsAndPartsSpin300DegreesASecond) {
  for (const float fps : {60.0F, 30.0F}) {
    SCOPED_TRACE(fps);
    EffectBench b;
    Template effect;
    effect.def.name = "glasseffect";
    effect.behaviours.push_back(make<glassparticle>());
    Template spinner;
    spinner.def.name = "spinner";
    spinner.def.transform.euler = {30, 40, 0};
    spinner.behaviours.push_back(make<glassrotate>());
    effect.children.push_back(spinner);
    const ObjectId copy = b.bare.world.instantiate(b.bare.world.addTemplate(effect), {}).id();
    const auto frame = [&] { b.bare.world.step(1 / fps, std::nullopt); };

    frame();
    Object* part = b.named("spinner").at(0);
    EXPECT_TRUE(near(part->transform.euler, {0, 0, 300 / fps})) << "turned in its first frame";
    const int frames = static_cast<int>(fps / 2);  // half a second after the first frame
    for (int n = 1; n < frames; ++n) frame();
    EXPECT_TRUE(near(part->transform.euler, {0, 0, 150}, 1e-2F));
    ASSERT_NE(b.bare.world.get(copy), nullptr);
    frame();
    EXPECT_EQ(b.bare.world.get(copy), nullptr);
    EXPECT_TRUE(b.named("spinner").empty());
  }
}

// --- shard bursts ---

/// Three bursts, one for each of slots 1 to 3, each with its eight shard templates.
struct ShardBench : EffectBench {
  ShardBench() {
    for (Slot slot : {Slot{1}, Slot{2}, Slot{3}}) {
      ShardTemplates clashno{};
      for (int i = 0; i < 8; ++i) {
        const std::string name = "hahen" + std::to_string(slot.number) + std::to_string(i + 1);
        Template& t = effect(name, make<glasshahen>(slot));
        t.def.transform.scale = {0.2F, 0.2F, 0.2F};
        clashno[static_cast<std::size_t>(i)] = &t;
      }
      ObjectDef holder;
      holder.name = "glassclash" + std::to_string(slot.number);
      bursts.push_back(
          &bare.world.add<glassclash>(bare.world.spawn(holder), slot, std::ref(game), clashno));
    }
    bare.run();
  }
  /// The shards of burst N now alive, by template number.
  std::vector<std::pair<int, Object*>> shards(int burst) {
    std::vector<std::pair<int, Object*>> found;
    for (int i = 1; i <= 8; ++i) {
      const std::string name =
          "hahen" + std::to_string(burst) + std::to_string(i) + std::string("(Clone)");
      for (Object* o : named(name)) found.emplace_back(i, o);
    }
    return found;
  }
  std::vector<glassclash*> bursts;
};

TEST(GlassShardBurst, ThrowsFiveToEightShardsTheFirstFiveAlways) {
  ShardBench b;
  std::set<std::size_t> counts;
  for (int burst = 0; burst < 120; ++burst) {
    b.bursts[1]->balleight();
    const auto shards = b.shards(2);
    counts.insert(shards.size());
    std::set<int> templates;
    for (const auto& [number, shard] : shards) {
      templates.insert(number);
      b.bare.world.destroy(shard->id());
    }
    ASSERT_EQ(templates.size(), shards.size());
    ASSERT_EQ(*templates.rbegin(), static_cast<int>(shards.size())) << "in template order";
    b.bare.run();
  }
  EXPECT_EQ(counts, (std::set<std::size_t>{5, 6, 7, 8}));
}

TEST(GlassShardBurst, ShardsTakeTheBurstColourExceptTheFirstBurstsWhichStayCyan) {
  ShardBench b;
  // Before any press or half of the slot: the point (0, 0) at depth 1, in black.
  b.bursts[2]->balleight();
  for (const auto& [number, shard] : b.shards(3)) {
    EXPECT_EQ(shard->transform.position, glm::vec3(0, 0, 1));
  }
  b.bare.run();
  for (const auto& [number, shard] : b.shards(3)) {
    EXPECT_TRUE(near(shard->sprite->colour, Colour{0, 0, 0, 0.99F}));
  }

  for (int burst : {1, 2}) {
    const Slot slot{burst};
    b.paint(slot, kFirst);
    b.game.ballSlot(Theme::Glass, slot).aTapPoint = {1.5F, -2, -100};
    b.bursts[static_cast<std::size_t>(burst - 1)]->balleight();
    b.bare.run();
    const std::size_t first = b.shards(burst).size();
    b.paint(slot, kSecond);  // shards in flight keep their colour
    b.bursts[static_cast<std::size_t>(burst - 1)]->balleight();
    b.bare.run();
    const auto shards = b.shards(burst);
    for (std::size_t i = 0; i < shards.size(); ++i) {
      Object& shard = *shards[i].second;
      const bool older = std::abs(shard.sprite->colour.a - 0.98F) < 1e-5F;
      const Colour want = burst == 1 ? glasshahen::kCyan : older ? kFirst : kSecond;
      EXPECT_TRUE(near(shard.sprite->colour.withAlpha(1), want)) << "burst " << burst;
      EXPECT_EQ(shard.transform.position.z, 1);
    }
    EXPECT_GT(shards.size(), first);
  }
}

// Burst 1's drift speeds up, so after n frames a shard lies n(n+1)/2 drift steps away; the
// others drift steadily, n steps. All spin the same way at 300 degrees a second, all fade by
// 0.01 a frame and go once they no longer show.
TEST(GlassShardBurst, ShardsDriftSpinFadeAndGoOnceTransparent) {
  for (int burst : {1, 2}) {
    SCOPED_TRACE(burst);
    ShardBench b;
    b.game.ballSlot(Theme::Glass, Slot{burst}).aTapPoint = {1, 1, 0};
    b.bursts[static_cast<std::size_t>(burst - 1)]->balleight();
    b.bare.run();
    auto shards = b.shards(burst);
    ASSERT_GE(shards.size(), 5U);
    std::vector<ObjectId> ids;
    std::vector<glm::vec3> drift;
    for (const auto& [number, shard] : shards) {
      ids.push_back(shard->id());
      drift.push_back(shard->transform.position - glm::vec3{1, 1, 1});
      const glm::vec3 s = shard->transform.scale;
      EXPECT_TRUE(s.x >= 0.5F && s.x <= 1.2F && s.y >= 0.5F && s.y <= 1.2F);
      EXPECT_NEAR(s.z, 1.2F, 1e-6F) << "the template's scale plus 1 in depth";
      EXPECT_LE(std::abs(drift.back().x), 0.03F);
    }
    b.bare.run(49);
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const Object& shard = b.bare.world.at(ids[i]);
      const float steps = burst == 1 ? 50 * 51 / 2.0F : 50;
      EXPECT_TRUE(near(shard.transform.position, glm::vec3{1, 1, 1} + drift[i] * steps, 1e-3F));
      EXPECT_NEAR(shard.transform.euler.z, 50 * testing::kFrame * 300, 1e-2F);
      EXPECT_NEAR(shard.sprite->colour.a, 0.5F, 1e-4F);
    }
    b.bare.run(49);
    for (ObjectId id : ids) {
      ASSERT_NE(b.bare.world.get(id), nullptr) << "still showing after 98 frames";
    }
    b.bare.run(3);
    for (ObjectId id : ids) EXPECT_EQ(b.bare.world.get(id), nullptr) << "gone once transparent";
  }
}

// --- trail dots ---

TEST(GlassTrailDots, TakeTheirSlotColourAtStartAreASeventhOfRAndGoIn34Frames) {
  EffectBench b;
  Template& dot = b.effect("circlesmall", make<glasssmall>(Slot{6}, std::ref(b.game)));
  const ObjectId early = b.bare.world.instantiate(dot, {0, 0, 2}).id();
  b.paint(Slot{6}, kFirst);  // before the dot starts
  const ObjectId id = b.bare.world.instantiate(dot, {1, 0, 2}).id();
  b.bare.run();
  b.paint(Slot{6}, kSecond);
  b.bare.run();
  Object& d = b.bare.world.at(id);
  EXPECT_TRUE(near(d.sprite->colour, kFirst.withAlpha(0.94F)));
  EXPECT_TRUE(near(b.bare.world.at(early).sprite->colour, kFirst.withAlpha(0.94F)))
      << "the colour of the moment the dot starts";
  EXPECT_TRUE(near(d.transform.scale, glm::vec3{kR / 7, kR / 7, kR / 7}));
  for (int axis = 0; axis < 3; ++axis) {
    const float turn = d.transform.euler[axis];
    EXPECT_TRUE(turn >= 0 && turn <= 179 && turn == std::floor(turn)) << turn;
  }
  EXPECT_EQ(d.transform.position, glm::vec3(1, 0, 2)) << "it never moves";
  b.bare.run(31);
  ASSERT_NE(b.bare.world.get(id), nullptr) << "still there after 33 frames";
  b.bare.run();
  EXPECT_EQ(b.bare.world.get(id), nullptr);
}

TEST(GlassTrailDots, TheFeverDotTakesAFreshRandomColour) {
  EffectBench b;
  for (Slot slot : kSlots) b.paint(slot, kFirst);
  Template& dot = b.effect("circlesmall", make<glasssmall>(std::nullopt, std::ref(b.game)));
  std::vector<ObjectId> dots;
  dots.reserve(3);
  for (int i = 0; i < 3; ++i) dots.push_back(b.bare.world.instantiate(dot, {}).id());
  b.bare.run();
  std::set<float> reds;
  for (ObjectId id : dots) {
    const Colour c = b.bare.world.at(id).sprite->colour;
    EXPECT_FALSE(near(c.withAlpha(1), kFirst));
    EXPECT_TRUE(c.r >= 0 && c.r <= 1 && c.g >= 0 && c.g <= 1 && c.b >= 0 && c.b <= 1);
    EXPECT_NE(c.r, c.g);
    reds.insert(c.r);
  }
  EXPECT_EQ(reds.size(), dots.size());
}

}  // namespace
}  // namespace crosstap
