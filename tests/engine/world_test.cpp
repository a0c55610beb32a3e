// The world's frame: when behaviours start and run, objects and their handles, contacts and
// point queries, timers and tweens, presses and scene changes.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/world.h"
#include "support/bare_world.h"

namespace crosstap {
namespace {

using Log = std::vector<std::string>;

constexpr float kFrame = 1.0F / 60.0F;
// The middle of the 540 x 960 screen: the world's and the canvas's origin.
constexpr glm::vec2 kScreenCentre{270, 480};

/// Notes its start and updates in a shared log, then does whatever the test asks of it.
class Recorder final : public Behaviour {
 public:
  // The log is borrowed, not owned, and several recorders share it, which is what lets a test read
  // the order of calls across objects.
  Recorder(Log* log, std::string label, std::function<void(Object&)> onUpdate = {})
      : log_(log), label_(std::move(label)), onUpdate_(std::move(onUpdate)) {}
  void start() override { log_->push_back(label_ + " start"); }
  void update() override {
    // The line is written before the callback runs, so an update that ends in an exception still
    // leaves its trace.
    log_->push_back(label_ + " update");
    // The callback is optional, and calling an empty std::function would throw.
    if (onUpdate_) onUpdate_(self());
  }

 private:
  Log* log_;
  std::string label_;
  std::function<void(Object&)> onUpdate_;
};

/// Notes the trigger contacts of its object.
class Toucher final : public Behaviour {
 public:
  explicit Toucher(Log* log) : log_(log) {}
  void onTriggerEnter(Object& other) override { note("enter", other); }
  void onTriggerStay(Object& other) override { note("stay", other); }
  void onTriggerExit(Object& other) override { note("exit", other); }

 private:
  // Lines read as own name, event, other name, for example "A enter B", so a test can pick out one
  // side of a contact by its prefix.
  void note(const char* what, const Object& other) {
    log_->push_back(self().name + " " + what + " " + other.name);
  }
  Log* log_;
};

/// A world with silent services, a save in memory and a manual clock.
struct Engine : testing::BareWorld {
  Engine() : BareWorld(7) {}
  Log log;

  /// What was logged since the last look.
  Log take() { return std::exchange(log, {}); }

  static ObjectDef def(std::string name, glm::vec2 at = {0, 0}) {
    ObjectDef d;
    d.name = std::move(name);
    d.transform.position = {at.x, at.y, 0};
    return d;
  }
  static ObjectDef trigger(std::string name, glm::vec2 at, float radius = 0.5F) {
    ObjectDef d = def(std::move(name), at);
    d.collider = Collider2D{.radius = radius};
    return d;
  }
  static ObjectDef canvas(std::string name) {
    ObjectDef d = def(std::move(name));
    d.space = Space::Canvas;
    return d;
  }
  // The label is read from the spawned object because the definition has been moved from by then.
  // Recorder lines therefore carry the object's name.
  Object& recorded(ObjectDef d, std::function<void(Object&)> onUpdate = {}) {
    Object& object = world.spawn(std::move(d));
    world.add<Recorder>(object, &log, object.name, std::move(onUpdate));
    return object;
  }
};

// Inheriting Engine lets test bodies use world, run, take and log directly, with a new world for
// each test.
class WorldTest : public ::testing::Test, protected Engine {};

// --- the frame ---

TEST_F(WorldTest, BehavioursStartBeforeTheirFirstUpdateAndWhatAFrameMakesStartsInThatFrame) {
  Template& spark = world.addTemplate({def("Spark"), {make<Recorder>(&log, "Spark")}});
  bool made = false;
  recorded(def("Maker"), [&](Object& self) {
    // The exchange returns false only the first time, so a single copy is made and the second
    // frame shows an ordinary update.
    if (std::exchange(made, true)) return;
    world.instantiate(spark, {1, 1, 0});
    // A delay of zero still defers the call: it runs after the updates of this frame, not at once.
    world.invoke(self.id(), 0, [&] { log.push_back("delayed call"); });
  });

  run();
  // The copy is started before the frame ends, so it is never drawn without its look, but it
  // is not updated before the next frame.
  EXPECT_EQ(take(), (Log{"Maker start", "Maker update", "delayed call", "Spark start"}));
  run();
  EXPECT_EQ(take(), (Log{"Maker update", "Spark update"}));
}

/// Runs a call when it starts.
class OnStart final : public Behaviour {
 public:
  explicit OnStart(std::function<void()> fn) : fn_(std::move(fn)) {}
  void start() override { fn_(); }

 private:
  std::function<void()> fn_;
};

TEST_F(WorldTest, StartsGoInCreationOrderAndWhatCannotStartYetWaitsForALaterFrame) {
  // Creation order is what this test is about: Older, Hidden, Off, Starter, Newer.
  const ObjectId older = world.spawn(def("Older")).id();
  Object& hidden = recorded(def("Hidden"));
  hidden.active = false;
  Object& off = recorded(def("Off"));
  off.behaviours()[0]->enabled = false;
  // Declared early because the starter's callback captures it by reference. It gets its value
  // below, before run() makes the callback read it.
  ObjectId newer;
  world.add<OnStart>(world.spawn(def("Starter")), [&] {
    // Made before the starter, it starts in the frame's second pass; made after, in this one.
    world.add<Recorder>(world.at(older), &log, "Older");
    world.add<Recorder>(world.at(newer), &log, "Newer");
  });
  newer = world.spawn(def("Newer")).id();

  run();
  // The start pass has already gone by Older when the starter adds to it, but has yet to reach
  // Newer. Newer therefore starts and updates in this frame, while Older starts after the updates
  // and first updates in the next.
  EXPECT_EQ(take(), (Log{"Newer start", "Newer update", "Older start"}));
  run();
  EXPECT_EQ(take(), (Log{"Older update", "Newer update"}));

  hidden.active = true;
  off.behaviours()[0]->enabled = true;
  run();
  // All waiting starts come before any update. Updates then follow the creation order of the
  // objects, not the order in which they started, so Hidden and Off run between Older and Newer.
  EXPECT_EQ(take(), (Log{"Hidden start", "Off start", "Older update", "Hidden update", "Off update",
                         "Newer update"}));
}

TEST_F(WorldTest, APartThatGoesAloneIsNoLongerFoundAndOneMadeInItsPlaceIs) {
  const Object& group = world.spawn(def("Group"));
  ObjectDef part = def("Part");
  part.parent = group.id();
  const ObjectId first = world.spawn(part).id();
  world.destroy(first);
  run();
  EXPECT_EQ(world.findChild(group, "Part"), nullptr);

  const Object& second = world.spawn(part);  // may take the first one's slot
  // If the new part has taken the old one's slot, the group's record of its first part must
  // neither hide the new one nor be mistaken for it.
  EXPECT_EQ(world.findChild(group, "Part"), &second);
  const ObjectId secondId = second.id();
  world.destroy(group.id());
  run();
  // Destroying the group takes its part along, although only the group was named.
  EXPECT_EQ(world.get(secondId), nullptr);
}

TEST_F(WorldTest, MissingObjectEndsOnlyTheUpdateThatMetItAndCountsOneFault) {
  // The failed lookup leaves the callback at once, so the push after it never happens.
  Object& first = recorded(def("First"), [&](Object& /*self*/) {
    (void)world.byName("Nobody");
    log.push_back("not reached");
  });
  world.add<Recorder>(first, &log, "First again");
  recorded(def("Second"));

  run();
  // The second recorder on the same object and the object after it both still update: the fault is
  // contained within one behaviour's update.
  EXPECT_EQ(take(), (Log{"First start", "First again start", "Second start", "First update",
                         "First again update", "Second update"}));
  EXPECT_EQ(world.faults(), 1);
}

// --- objects and handles ---

TEST_F(WorldTest, DestroyedObjectStaysUntilTheFrameEndsAndItsHandleNeverReachesTheNextOwner) {
  const ObjectId doomed = world.spawn(trigger("Doomed", {2, 0})).id();
  run();  // the contact step places it
  bool foundByName = false;
  bool foundByHandle = false;
  bool hitByPoint = false;
  // Killer is created before Watcher and so updates first. Watcher thus looks at the object after
  // destroy was called but within the same frame.
  recorded(def("Killer"), [&](Object&) { world.destroy(doomed); });
  recorded(def("Watcher"), [&](Object&) {
    foundByName = world.findByName("Doomed") != nullptr;
    foundByHandle = world.get(doomed) != nullptr;
    const Object* hit = world.colliderAt({2, 0});
    hitByPoint = hit != nullptr && hit->id() == doomed;
  });

  run();
  EXPECT_TRUE(foundByName);
  EXPECT_TRUE(foundByHandle);
  EXPECT_TRUE(hitByPoint);
  EXPECT_EQ(world.get(doomed), nullptr);
  EXPECT_EQ(world.findByName("Doomed"), nullptr);
  EXPECT_EQ(world.colliderAt({2, 0}), nullptr);

  const Object& next = world.spawn(def("Next"));
  // The checks below mean something only if the slot really was reused. Then the old handle has
  // the same index as a living object and must still be told apart from it.
  ASSERT_EQ(next.id().index, doomed.index) << "the freed slot should be reused";
  EXPECT_EQ(world.get(doomed), nullptr);
  // The two lookups differ on a dead handle: get returns null, while at throws.
  EXPECT_THROW((void)world.at(doomed), MissingObject);
}

TEST_F(WorldTest, ChildOfAnInactiveGroupIsNotRunDrawnFoundOrPressed) {
  int clicks = 0;
  ObjectDef menuDef = canvas("Menu");
  menuDef.active = false;
  const Object& menu = world.spawn(menuDef);
  ObjectDef playDef = canvas("Play");
  playDef.parent = menu.id();
  playDef.image = Image{};
  playDef.button = Button{{120, 120}, {[&] { ++clicks; }}};
  Object& play = recorded(playDef);

  run(1, Press{kScreenCentre});
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(clicks, 0);
  // A hidden button does not take the press, so it goes on to the pointer.
  EXPECT_TRUE(world.pointer().primaryPressed);
  EXPECT_TRUE(world.drawList().front.empty());
  EXPECT_EQ(world.findByName("Play"), nullptr);
  // Lookup by parent ignores whether the group is active, unlike findByName, which passes over
  // hidden objects.
  EXPECT_EQ(world.findChild(menu, "Play"), &play);  // still there, only hidden

  world.setActive(menu.id(), true);
  run(1, Press{kScreenCentre});
  // The start was held back while the group was hidden and comes in the first frame that shows it,
  // before the update.
  EXPECT_EQ(take(), (Log{"Play start", "Play update"}));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(world.drawList().front.size(), 1U);
  EXPECT_EQ(world.findByName("Play"), &play);
}

// --- contacts and point queries ---

TEST(WorldContacts, TriggersEnterStayAndExitHoweverThePairParts) {
  struct Parting {
    const char* how;
    std::function<void(World&, Object&)> part;
  };
  const Parting partings[] = {
      {"moves away", [](World&, Object& b) { b.transform.position.x = 3; }},
      {"is switched off", [](World& w, Object& b) { w.setActive(b.id(), false); }},
      {"is destroyed", [](World& w, Object& b) { w.destroy(b.id()); }},
  };
  for (const Parting& parting : partings) {
    SCOPED_TRACE(parting.how);
    Engine e;
    Object& a = e.world.spawn(Engine::trigger("A", {0, 0}));
    // Centres 0.6 apart with radii of 0.5 each overlap, since 0.6 is less than 1. Moving B to x =
    // 3 separates them.
    Object& b = e.world.spawn(Engine::trigger("B", {0.6F, 0}));
    e.world.add<Toucher>(a, &e.log);
    e.world.add<Toucher>(b, &e.log);
    // Only A's lines are compared, because A stays alive and active in all three cases while B may
    // be switched off or destroyed.
    auto seenByA = [&e] {
      Log seen;
      std::ranges::copy_if(e.take(), std::back_inserter(seen),
                           [](const std::string& line) { return line.starts_with("A "); });
      return seen;
    };

    e.run();
    EXPECT_EQ(seenByA(), Log{"A enter B"});
    e.run();
    EXPECT_EQ(seenByA(), Log{"A stay B"});
    parting.part(e.world, b);
    e.run();
    // The exit comes in the frame of the parting and only once. In the destroyed case B's name is
    // still read here, so B has to exist until its exit has been told.
    EXPECT_EQ(seenByA(), Log{"A exit B"});
    e.run();
    EXPECT_EQ(seenByA(), Log{});
  }
}

TEST(WorldContacts, CollidersMeetAndAreHitWhereTheirScaledShapesAre) {
  const Collider2D circle{.radius = 0.5F};
  const Collider2D box{.kind = Collider2D::Kind::Box, .halfSize = {0.5F, 0.5F}};
  struct Case {
    const char* what;
    Collider2D a;
    glm::vec3 scaleA;
    Collider2D b;
    glm::vec2 atB;
    bool meet;
  };
  // Distances decide each case. A circle scaled by 2 has radius 1, and 1 + 0.5 exceeds 1.4;
  // unscaled, 0.5 + 0.5 does not. The box stretched by 3 ends at x = 1.5, 0.1 from a circle of
  // radius 0.2. Boxes 1.2 apart in y miss with half heights 0.5 + 0.5 but meet with 1.5 + 0.5.
  const Case cases[] = {
      // A circle grows by the larger of its scales, whichever way it is flipped.
      {"circle stretched in x", circle, {2, 0.5F, 1}, circle, {1.4F, 0}, true},
      {"circle stretched in y and flipped", circle, {1, -2, 1}, circle, {1.4F, 0}, true},
      {"circle at its size", circle, {1, 1, 1}, circle, {1.4F, 0}, false},
      // A box grows along each axis by that axis's scale only.
      {"box stretched, circle at its end",
       box,
       {3, 1, 1},
       Collider2D{.radius = 0.2F},
       {1.6F, 0},
       true},
      {"box stretched in x, box above it", box, {3, 1, 1}, box, {0, 1.2F}, false},
      {"box stretched in y, box above it", box, {1, -3, 1}, box, {0, 1.2F}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine e;
    ObjectDef a = Engine::def("A");
    a.collider = c.a;
    a.transform.scale = c.scaleA;
    ObjectDef b = Engine::def("B", c.atB);
    b.collider = c.b;
    Object& made = e.world.spawn(std::move(a));
    e.world.spawn(std::move(b));
    e.world.add<Toucher>(made, &e.log);
    e.run();
    EXPECT_EQ(e.take(), c.meet ? Log{"A enter B"} : Log{});
  }

  // A point query sees the same scaled shape.
  Engine e;
  ObjectDef wide = Engine::def("Wide");
  wide.collider = box;
  wide.transform.scale = {3, 1, 1};
  Object& made = e.world.spawn(std::move(wide));
  // Point queries use the shapes placed by the contact step, so a frame has to run before asking.
  e.run();
  // The box reaches x = 1.5 but only y = 0.5, so 1.4 along x is inside and 0.7 along y is outside.
  EXPECT_EQ(e.world.colliderAt({1.4F, 0}), &made);
  EXPECT_EQ(e.world.colliderAt({0, 0.7F}), nullptr);
}

TEST_F(WorldTest, PointQueryTakesTheNearestCentreWhereTheContactStepLastSawThem) {
  Object& left = world.spawn(trigger("Left", {0, 0}, 1));
  Object& right = world.spawn(trigger("Right", {1, 0}, 1));
  run();
  // With radius 1 both circles cover this point; Left wins because its centre is 0.3 away against
  // 0.7 for Right.
  EXPECT_EQ(world.colliderAt({0.3F, 0}), &left);
  EXPECT_EQ(world.colliderAt({0.7F, 0}), &right);
  EXPECT_EQ(world.colliderAt({0, 1.5F}), nullptr);

  right.transform.position = {5, 0, 0};
  EXPECT_EQ(world.colliderAt({0.7F, 0}), &right);  // until the next contact step
  EXPECT_EQ(world.colliderAt({5, 0}), nullptr);
  run();
  // Once the step has seen Right at x = 5, only Left still covers the point.
  EXPECT_EQ(world.colliderAt({0.7F, 0}), &left);
  EXPECT_EQ(world.colliderAt({5, 0}), &right);
}

// --- time ---

TEST_F(WorldTest, DelayedCallsRunOnGameTimeOutliveSwitchingOffAndDieWithTheirOwner) {
  const ObjectId owner = world.spawn(def("Owner")).id();
  int once = 0;
  int repeated = 0;
  world.invoke(owner, 0.5, [&] { ++once; });
  world.every(owner, 0.25, [&] { ++repeated; });

  // 14 frames are about 0.233 s, just short of the first repeat; the fifteenth frame reaches 0.25
  // s.
  run(14);
  EXPECT_EQ(repeated, 0);
  run(1);  // 0.25 s
  EXPECT_EQ(repeated, 1);
  // Switching the owner off does not pause its timers: both calls still come due at 0.5 s.
  world.setActive(owner, false);
  run(14);
  EXPECT_EQ(once, 0);
  run(1);  // 0.5 s
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeated, 2);
  run(30);  // 1 s
  EXPECT_EQ(once, 1);
  // One second holds four repeats, at 0.25, 0.5, 0.75 and 1 s.
  EXPECT_EQ(repeated, 4);

  world.invoke(owner, 0.5, [&] { ++once; });
  // Destroying the owner cancels the new delayed call and the repeating one, so neither count
  // moves in the next second.
  world.destroy(owner);
  run(60);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeated, 4);
}

TEST_F(WorldTest, TweenReachesItsTargetAndANewOneTakesOverFromWhereItIs) {
  Object& ball = world.spawn(def("Ball"));
  world.tweenScale(ball.id(), {3, 3, 3}, 2.0, Ease::Linear);
  run(30);  // a quarter of the way from 1 to 3
  EXPECT_NEAR(ball.transform.scale.x, 1.5F, 1e-3F);

  world.tweenScale(ball.id(), {0, 0, 0}, 0.5, Ease::Linear);
  run();
  // The new tween starts from the current 1.5 and lasts 30 frames, so one frame takes off a
  // thirtieth: 1.5 x 29/30 = 1.45.
  EXPECT_NEAR(ball.transform.scale.x, 1.5F * (1 - 1 / 30.0F), 1e-3F);  // from 1.5, no jump
  run(29);
  // Exact equality holds because a finished tween lands on its target itself rather than on a sum
  // of small steps.
  EXPECT_EQ(ball.transform.scale, glm::vec3(0, 0, 0));
  // By now 150 frames, 2.5 s, have passed since the first tween began, beyond its 2 s length.
  run(90);  // past the end of the first tween, which must not come back
  EXPECT_EQ(ball.transform.scale, glm::vec3(0, 0, 0));
}

// --- input and scenes ---

TEST_F(WorldTest, PressOnAButtonIsTakenByItAndAnyOtherReachesThePointer) {
  int clicks = 0;
  ObjectDef playDef = canvas("Play");
  playDef.button = Button{{120, 120}, {[&] { ++clicks; }}};
  world.spawn(playDef);
  std::vector<bool> pressed;
  recorded(def("Reader"), [&](Object&) { pressed.push_back(world.pointer().primaryPressed); });

  run(1, Press{kScreenCentre});
  run(1, Press{{10, 10}});
  run(1);
  EXPECT_EQ(clicks, 1);
  // The button takes the first press before the reader updates, so the reader sees none. The
  // second misses the button and is seen, and the third frame shows that a press lasts for one
  // frame only.
  EXPECT_EQ(pressed, (std::vector<bool>{false, true, false}));
  // The position of the last press remains after the press itself is over.
  EXPECT_EQ(world.pointer().screen, glm::vec2(10, 10));
}

// A scene draws meshes when a live object or a template, down to its parts, holds one; an object
// that has gone no longer counts.
TEST_F(WorldTest, DrawsMeshesWhenAnObjectOrATemplatePartHoldsOne) {
  const MeshLook look{std::make_shared<const Mesh>(), {}, 0};
  EXPECT_FALSE(world.drawsMeshes()) << "an empty scene";
  world.spawn(def("sprite"));
  Template plain;
  plain.def = def("plain");
  world.addTemplate(plain);
  EXPECT_FALSE(world.drawsMeshes()) << "no mesh anywhere";

  Template withPart = plain;
  Template part;
  part.def = def("part");
  Template deeper;
  deeper.def = def("deeper");
  // The only mesh sits two levels below the template, so a search that stopped at direct parts
  // would miss it.
  deeper.def.mesh = look;
  part.children.push_back(deeper);
  withPart.children.push_back(part);
  world.addTemplate(withPart);
  EXPECT_TRUE(world.drawsMeshes()) << "a template's part of a part";

  Engine other;
  ObjectDef gem = def("gem");
  gem.mesh = look;
  const ObjectId id = other.world.spawn(gem).id();
  EXPECT_TRUE(other.world.drawsMeshes()) << "a live object";
  other.world.destroy(id);
  // The object stays until a frame ends, so a step is needed before the answer can change.
  other.world.step(kFrame, std::nullopt);
  EXPECT_FALSE(other.world.drawsMeshes()) << "once it has gone";
}

TEST_F(WorldTest, SceneChangeTakesTheFirstRequestAndKeepsOnlyPersistentObjectsAndTheirTimers) {
  ObjectDef keptDef = def("Kept");
  keptDef.persistent = true;
  Object& kept = world.spawn(keptDef);
  const ObjectId dropped = world.spawn(def("Dropped")).id();
  Log fired;
  world.invoke(kept.id(), 0.1, [&] { fired.push_back("Kept"); });
  world.invoke(dropped, 0.1, [&] { fired.push_back("Dropped"); });
  // The first asker is created first and so updates first; its request stands and the later one is
  // ignored.
  recorded(def("First asker"), [&](Object&) { world.loadScene("Next"); });
  recorded(def("Second asker"), [&](Object&) { world.loadScene("Other"); });

  run();
  EXPECT_EQ(world.takeSceneRequest(), "Next");
  // Taking the request also clears it, so one request leads to one scene change.
  EXPECT_EQ(world.takeSceneRequest(), std::nullopt);

  world.beginScene("Next");
  EXPECT_EQ(world.sceneName(), "Next");
  // The persistent object keeps its address, so references to it remain good across the change.
  EXPECT_EQ(world.findByName("Kept"), &kept);
  EXPECT_EQ(world.get(dropped), nullptr);
  EXPECT_EQ(world.findByName("First asker"), nullptr);
  // The 0.1 s timers had one frame behind them when the scene changed, and ten more carry them
  // past their six. Only the kept object's timer is still there to fire.
  run(10);
  EXPECT_EQ(fired, Log{"Kept"});
  // Both askers went with the old scene, so no frame of the new one has made another request.
  EXPECT_EQ(world.takeSceneRequest(), std::nullopt);
}

}  // namespace
}  // namespace crosstap
