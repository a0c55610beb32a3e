// The title decorations (blinking label, rising sprites, spinners, the glow and the short-lived
// object) and the diagnostics (the heap overlay, the screenshot button, the services that are
// kept once over scene loads).

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "front/decorations.h"
#include "front/diagnostics.h"
#include "support/play.h"

namespace crosstap::testing {
namespace {

/// A game standing in the diagnostics scene, into which a test adds its own objects.
struct Bench {
  Play play{"diagnostics"};
  World& world() { return play.world(); }
  template <typename T, typename... Args>
  T& with(ObjectDef def, Args&&... args) {
    // The object is spawned first because the behaviour is added to it; the remaining arguments go
    // on to T. The reference points into the world, so a test must not use it once the bench is
    // gone or the object is destroyed.
    return world().add<T>(world().spawn(std::move(def)), std::forward<Args>(args)...);
  }
};

// --- blinking label ---

/// Both labels blink alike, each in its own ink: black for a light ground, white for a dark one.
template <typename Label>
void blinksInItsInk(Colour ink) {
  // The opacity starts at 0 and moves by 0.02 a frame. 51 frames take it to 1.02, where it turns;
  // 52 more take it to -0.02, where it turns again and regains 0.02 in the same frame. That makes
  // a cycle of 51 + 52 = 103 frames, of which three are run.
  Bench bench;
  Object& label = bench.world().spawn({.name = "label", .space = Space::Canvas});
  label.text = Text{"TAP TO START"};
  auto& blink = bench.world().add<Label>(label);
  using Blink = BlinkingLabel::Blink;
  std::vector<float> alphas;
  int turnedAt = 0;
  int climbedAt = 0;
  for (int frame = 1; frame <= 3 * 103; ++frame) {
    // The state is read before the step and compared with the state after it, so a turn is seen in
    // the very frame that makes it.
    const Blink before = blink.change();
    bench.play.step();
    alphas.push_back(blink.alpha());
    ASSERT_EQ(label.text->colour, ink.withAlpha(blink.alpha())) << "frame " << frame;
    if (before == Blink::FadingIn && blink.change() == Blink::FadingOut && turnedAt == 0) {
      turnedAt = frame;
      EXPECT_NEAR(blink.alpha(), 1.02F, 1e-5);
    }
    if (before == Blink::FadingOut && blink.change() == Blink::FadingIn && climbedAt == 0) {
      climbedAt = frame;
      // Below 0 and up again by 0.02 in the same frame: back to about 0.
      EXPECT_NEAR(blink.alpha(), 0, 1e-5);
    }
  }
  EXPECT_EQ(turnedAt, 51);
  EXPECT_EQ(climbedAt, 103);
  for (std::size_t i = 0; i + 103 < alphas.size(); ++i) {
    ASSERT_NEAR(alphas[i], alphas[i + 103], 1e-4) << "frame " << i + 1;
  }

  // After 309 frames the opacity is back near 0 and about to climb. A label that ignored Stopped
  // would reach about 0.2 in the ten frames below.
  blink.setChange(Blink::Stopped);
  const float held = blink.alpha();
  bench.play.step(10);
  EXPECT_EQ(blink.alpha(), held);
}

TEST(Blink, CycleOfOneHundredAndThreeFramesInBlackOrWhite) {
  {
    SCOPED_TRACE("taptostart");
    blinksInItsInk<taptostart>(kBlack);
  }
  {
    SCOPED_TRACE("taptostartblack");
    blinksInItsInk<taptostartblack>(kWhite);
  }
}

// --- rising sprites ---

struct FieldCase {
  const RisingFieldRules* rules;
  const char* name;
  // The length of a frame in milliseconds. The two cases run at 60 and at 30 frames a second, so a
  // life counted in seconds would fail in one of them.
  double frameMs;
};

class Rising : public ::testing::TestWithParam<FieldCase> {};

/// Every slot's copy lives its fade step's number of frames, whatever the frame rate, rises
/// by its speed in seconds, is drawn below the screen within its slot's bounds, and is copied
/// again the next frame.
TEST_P(Rising, SlotsLiveByFramesAndRiseBySeconds) {
  const FieldCase& c = GetParam();
  const RisingFieldRules& rules = *c.rules;
  Bench bench;
  World& w = bench.world();
  RisingField::Templates eff{};
  for (int n = 1; n <= RisingFieldRules::kSlots; ++n) {
    Template t;
    t.def.name = "eff" + std::to_string(n);
    t.def.sprite = SpriteLook{.shape = Shape::Ring, .detail = 0.1F};
    // Slots are numbered from 1 and the arrays from 0, hence n - 1 here and below. The templates
    // must exist before the field is built, since it is given pointers to them.
    eff[static_cast<std::size_t>(n - 1)] = &w.addTemplate(std::move(t));
  }
  auto& field = bench.with<RisingField>({.name = "field"}, rules, eff);
  const float dt = static_cast<float>(c.frameMs / 1000.0);
  const float bottom = w.camera().screenBottomRight().y;
  const float left = w.camera().screenTopLeft().x;
  const float right = w.camera().screenBottomRight().x;

  // Frames a copy lasts when its opacity starts at 1 and loses the fade step in each: 1 / 0.003 is
  // 333.3, so 334. Where the division is even, float rounding decides: 0.004 gives 250, but 0.005
  // gives 201 and not 200. So the counts are listed, not computed.
  const std::map<float, int> lives{{0.001F, 1001}, {0.002F, 501}, {0.003F, 334},
                                   {0.004F, 250},  {0.005F, 201}, {0.006F, 167}};
  // The id last seen in each slot, empty at first. Comparing it with the current one turns polling
  // into events: a change to a filled id is a new copy, a change to an empty id is a death.
  std::array<ObjectId, RisingFieldRules::kSlots> seen{};
  std::array<int, RisingFieldRules::kSlots> spawnedAt{};
  std::array<int, RisingFieldRules::kSlots> diedAt{};
  std::array<int, RisingFieldRules::kSlots> firstLife{};
  std::array<int, RisingFieldRules::kSlots> spawns{};
  // The lives 167, 334 and 501 divide 1002, so their last spawn falls exactly in frame 1003. A
  // life one frame too long would lose that spawn and show in the count.
  for (int frame = 1; frame <= 1003; ++frame) {
    bench.play.step(1, c.frameMs);
    EXPECT_FLOAT_EQ(field.yplus(), 540.0F / rules.widthDivisor);
    for (int n = 1; n <= RisingFieldRules::kSlots; ++n) {
      const auto i = static_cast<std::size_t>(n - 1);
      const RisingFieldRules::SlotRule& rule = rules.slots[i];
      const ObjectId id = field.effno(n);
      if (id == seen[i]) continue;
      seen[i] = id;
      if (id.empty()) {  // faded out in this frame
        diedAt[i] = frame;
        // The frame of the spawn and that of the death both count as lived, hence the + 1: spawned
        // in frame 1 and gone in frame 334 is a life of 334.
        if (firstLife[i] == 0) firstLife[i] = frame - spawnedAt[i] + 1;
        continue;
      }
      ++spawns[i];
      // A slot stays empty for the frame of the death alone. Frame 1 is left out because its
      // copies follow no death.
      if (frame > 1) {
        EXPECT_EQ(frame, diedAt[i] + 1) << c.name << " slot " << n;
      }
      spawnedAt[i] = frame;
      // Already moved and faded once in its spawn frame.
      const Object& copy = w.at(id);
      EXPECT_NEAR(field.alpha(n), 1 - rule.fadeStep, 1e-6);
      EXPECT_EQ(copy.sprite->colour, kBlack.withAlpha(field.alpha(n)));
      // Takes back the one move made in the spawn frame, which leaves the height that was drawn.
      const float y = copy.transform.position.y - field.yplus() * dt;
      const float one = rule.lowB * bottom + rule.lowPlus;
      const float two = rule.highB * bottom;
      const float scale = rule.doubled ? 2.0F : 1.0F;
      // The two bounds may come in either order, or be equal, so min and max sort them first; a
      // doubled slot scales both.
      EXPECT_GE(y, std::min(one, two) * scale - 1e-4) << c.name << " slot " << n;
      EXPECT_LE(y, std::max(one, two) * scale + 1e-4) << c.name << " slot " << n;
      EXPECT_GE(copy.transform.position.x, left + 1);
      EXPECT_LE(copy.transform.position.x, right - 1);
      EXPECT_GE(copy.transform.scale.x, rules.scaleXLow);
      EXPECT_LE(copy.transform.scale.x, rules.scaleXHigh);
      EXPECT_GE(copy.transform.scale.y, rules.scaleYLow);
      EXPECT_LE(copy.transform.scale.y, rules.scaleYHigh);
      EXPECT_EQ(eff[i]->def.transform.scale, copy.transform.scale) << "the template keeps it";
      if (rules.turns) {
        EXPECT_GE(copy.transform.euler.z, 1);
        EXPECT_LE(copy.transform.euler.z, 360);
      } else {
        EXPECT_EQ(copy.transform.euler.z, 0);
      }
    }
  }
  for (int n = 1; n <= RisingFieldRules::kSlots; ++n) {
    const auto i = static_cast<std::size_t>(n - 1);
    // at() throws for a fade step that is not in the table, so a new step in the rules needs its
    // life added above.
    const int life = lives.at(rules.slots[i].fadeStep);
    EXPECT_EQ(firstLife[i], life) << c.name << " slot " << n;
    // Spawns fall in frames 1, 1 + life, 1 + 2 * life and so on. A life of 334 gives frames 1,
    // 335, 669 and 1003, which is 1 + 1002 / 334 = 4.
    EXPECT_EQ(spawns[i], 1 + 1002 / life) << c.name << " slot " << n;
  }
  EXPECT_EQ(w.faults(), 0);
}

INSTANTIATE_TEST_SUITE_P(Fields, Rising,
                         ::testing::Values(FieldCase{&kClassicField, "classic", 1000.0 / 60},
                                           FieldCase{&kRotateariField, "ROTATEARI", 1000.0 / 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Rising, TheirSceneKeepsTwentyCopiesOfEachFieldAlive) {
  Play play("rising_fields");
  // 120 frames are fewer than the shortest life listed above, 167, so no slot is caught in the
  // empty frame between two copies.
  play.step(2 * 60);
  for (const std::string stem : {"classiceff", "rotateari"}) {
    int copies = 0;
    play.world().forEach([&](const Object& o) {
      copies += o.name.starts_with(stem) && o.name.ends_with("(Clone)") ? 1 : 0;
    });
    EXPECT_EQ(copies, RisingFieldRules::kSlots) << stem;
  }
  EXPECT_EQ(play.world().faults(), 0);
}

TEST(Rising, FirstSlotsDrawTheirOwnBounds) {
  // ROTATEARI's first slot has equal bounds, exactly twice the bottom edge; classic's first
  // slot reaches up to 2B, without the + 2 of the others.
  const RisingFieldRules::SlotRule& first = kRotateariField.slots[0];
  EXPECT_EQ(first.lowB * -5 + first.lowPlus, first.highB * -5);
  EXPECT_EQ(kClassicField.slots[0].lowPlus, 0);
  EXPECT_EQ(kClassicField.slots[1].lowPlus, 2);
}

// --- spinners, glow, short life ---

TEST(Spinners, TurnByFramesWhateverTheRate) {
  struct Case {
    SpinnerRules rules;
    glm::vec3 perFrame;
  };
  const Case cases[] = {
      {kHaguruma, {0, 0, -0.5F}}, {kRotate, {0, 0, -4}}, {kRotatex, {4, 0, 0}},
      {kRotatey, {0, 4, 0}},      {kRotatez, {0, 0, 8}},
  };
  Bench bench;
  std::vector<Object*> spun;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // Each a sprite of its own size, so its drawn shape can be told from the others.
    Object& object = bench.world().spawn({.name = "spinner",
                                          .transform = {.scale = glm::vec3(0.1F * (i + 1))},
                                          .sprite = SpriteLook{}});
    bench.world().add<Spinner>(object, cases[i].rules);
    spun.push_back(&object);
  }
  // 30 frames at 60 a second and 30 at 20 a second make 60 frames but 2 seconds; the angles must
  // follow the frames. kRotatez ends at 8 * 60 = 480, so angles are not wrapped at 360.
  bench.play.step(30, 1000.0 / 60);
  bench.play.step(30, 1000.0 / 20);
  const DrawList frame = bench.world().drawList();
  for (std::size_t i = 0; i < spun.size(); ++i) {
    const glm::vec3 euler = spun[i]->transform.euler;
    EXPECT_NEAR(euler.x, cases[i].perFrame.x * 60, 1e-3) << i;
    EXPECT_NEAR(euler.y, cases[i].perFrame.y * 60, 1e-3) << i;
    EXPECT_NEAR(euler.z, cases[i].perFrame.z * 60, 1e-3) << i;
    // The picture shows the turn about every axis, rotatex's and rotatey's too.
    const auto drawn = std::find_if(
        frame.world.begin(), frame.world.end(),
        [&](const DrawShape& d) { return d.size.x == spun[i]->transform.scale.x * d.look.extent; });
    ASSERT_NE(drawn, frame.world.end()) << i;
    EXPECT_EQ(glm::vec3(drawn->turnX, drawn->turnY, drawn->rotation), euler) << i;
  }
  // An interface image shows its turn the same way.
  Object& image = bench.world().spawn({.name = "spun image",
                                       .space = Space::Canvas,
                                       .transform = {.euler = {20, 30, 40}},
                                       .image = Image{.size = {7, 7}}});
  const DrawList later = bench.world().drawList();
  const auto shown = std::find_if(later.front.begin(), later.front.end(), [](const CanvasItem& c) {
    return !c.isText && c.shape.size.x == 7;
  });
  ASSERT_NE(shown, later.front.end());
  EXPECT_EQ(glm::vec3(shown->shape.turnX, shown->shape.turnY, shown->shape.rotation),
            image.transform.euler);
}

TEST(Decorations, EmissionGlowsGreenAndParentLivesOneSecond) {
  Bench bench;
  Object& glow =
      bench.world().spawn({.name = "glow", .sprite = SpriteLook{.colour = {0.2F, 0.3F, 0.4F, 1}}});
  bench.world().add<Emission>(glow);
  // Kept as an id because the object is destroyed during the test: get() then gives null, where a
  // reference would dangle.
  const ObjectId brief = bench.world().spawn({.name = "brief"}).id();
  bench.world().add<parent>(bench.world().at(brief));
  bench.play.step(59);  // 0.98 s after its start
  // Green has gained 1 and stays above full strength, 0.3 to 1.3. It is still 1.3 after 59 frames,
  // so the gain is made once and not in each frame.
  EXPECT_EQ(glow.sprite->colour, (Colour{0.2F, 1.3F, 0.4F, 1}));
  EXPECT_NE(bench.world().get(brief), nullptr);
  bench.play.step(2);
  EXPECT_EQ(bench.world().get(brief), nullptr);
}

// --- the heap overlay ---

/// A heap that reports the given readings in turn, then the last one.
HeapMeter heapOf(std::vector<std::int64_t> readings) {
  // The position is shared, so copies of the lambda go on through one list instead of starting
  // over.
  auto next = std::make_shared<std::size_t>(0);
  return HeapMeter([readings = std::move(readings), next] {
    // The list must hold at least one reading, since size() - 1 wraps round for an empty one.
    const std::size_t i = std::min(*next, readings.size() - 1);
    ++*next;
    return readings[i];
  });
}

TEST(Overlay, FirstFrameShowsEverythingAllocatedAndNoCollection) {
  Bench bench;
  auto& overlay = bench.with<keisoku>({.name = "overlay"}, false, heapOf({3'200'000}));
  bench.play.step();
  EXPECT_EQ(overlay.allocRate(), 3'200'000) << "the first interval starts at once";
  // A megabyte is a million bytes here: 3,200,000 reads 3mb where no decimals are shown and 3.2mb
  // in the rate. Without a collection the delta is 0, so the frame rate derived from it prints as
  // inf.
  EXPECT_EQ(overlay.text(),
            "Currently allocated\t\t\t3mb\n"
            "Peak allocated\t\t\t\t3mb (last\tcollect 0 mb)\n"
            "Allocation rate\t\t\t\t3.2mb\n"
            "Collection frequency\t\t0.00s\n"
            "Last collect delta\t\t\t0.000s (inf fps)");
}

TEST(Overlay, FallCountsAsCollectionAndKeepsTheRate) {
  Bench bench;
  // Readings a frame apart: growth, a fall (a collection), then growth again.
  std::vector<std::int64_t> readings;
  readings.reserve(80);
  for (int i = 0; i < 40; ++i) readings.push_back(1'000'000 + i * 100'000);  // up to 4.9 MB
  // The first of these, 2.0 MB after 4.9 MB, is the fall. The list ends at 2.39 MB after 80
  // frames, and heapOf repeats that value for the six frames the test runs beyond it.
  for (int i = 0; i < 40; ++i) readings.push_back(2'000'000 + i * 10'000);
  auto& overlay = bench.with<keisoku>({.name = "overlay"}, true, heapOf(readings));
  bench.play.step(40);
  EXPECT_EQ(overlay.peakAlloc(), 4'900'000);
  const std::int32_t rateBefore = overlay.allocRate();
  EXPECT_GT(rateBefore, 0);
  EXPECT_EQ(overlay.delta(), 0) << "no collection yet";

  bench.play.step();  // 4.9 MB to 2.0 MB
  EXPECT_EQ(overlay.collectAlloc(), 4'900'000) << "what was allocated just before";
  EXPECT_NEAR(overlay.delta(), 41.0 / 60, 1e-4) << "seconds since start-up";
  EXPECT_NEAR(overlay.lastDeltaTime(), 1.0 / 60, 1e-6);
  EXPECT_EQ(overlay.peakAlloc(), 4'900'000);
  bench.play.step(25);
  EXPECT_EQ(overlay.allocRate(), rateBefore) << "a fall keeps the previous rate";
  // The rate is renewed at intervals: 25 frames after the fall the old one still stands, and 20
  // frames later one taken from the growth of 10,000 bytes a frame has replaced it.
  bench.play.step(20);
  EXPECT_GT(overlay.allocRate(), 0);
  EXPECT_LT(overlay.allocRate(), rateBefore) << "the new, slower growth";

  const std::string& text = overlay.text();
  EXPECT_NE(text.find("Peak allocated\t\t\t\t5mb (last\tcollect 5 mb)\n"), std::string::npos);
  EXPECT_NE(text.find("Collection frequency\t\t0.68s\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Last collect delta\t\t\t0.017s (60.0 fps)\n60.0 fps"), std::string::npos)
      << text;
}

TEST(Overlay, BoxSitsInTheTopLeftCornerTallerWithTheFrameRate) {
  for (const bool showFPS : {false, true}) {
    Bench bench;
    bench.with<keisoku>({.name = "overlay"}, showFPS, heapOf({1}));
    bench.play.step();
    const Object& box = *bench.play.find("overlay");
    // The canvas is 720 units wide and centred, so k is 4/3 and the left edge lies at -360. An
    // inset of 5 pixels puts the box's left side at about -353.3.
    const float k = Camera::kCanvasWidth / 540.0F;  // canvas units a pixel
    ASSERT_TRUE(box.image);
    EXPECT_NEAR(box.image->size.x, 310 * k, 1e-3);
    EXPECT_NEAR(box.image->size.y, (showFPS ? 96 : 80) * k, 1e-3);
    EXPECT_NEAR(box.transform.position.x - box.image->size.x / 2, 5 * k - 360, 1e-3);
    const float top = bench.world().camera().canvasHeight() / 2;
    EXPECT_NEAR(box.transform.position.y + box.image->size.y / 2, top - 5 * k, 1e-3);
    EXPECT_EQ(std::count(box.text->text.begin(), box.text->text.end(), '\n'), showFPS ? 5 : 4);
  }
}

TEST(Overlay, RealHeapGrowsWithAllocation) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer keeps its own heap, which the C library cannot count";
#endif
  HeapMeter heap;
  const std::int64_t before = heap.read();
  auto block = std::make_unique<std::vector<char>>(8'000'000, 'x');
  EXPECT_GE(heap.read(), before + 7'000'000);
  block.reset();
  // A fall is noticed when the heap is read, so freeing the block would count nothing without this
  // call.
  heap.read();
  EXPECT_EQ(heap.collections(), 1) << "freeing the block is seen as a collection";
}

// --- screenshots ---

TEST(Screenshot, CapturesFromTheSecondPressOn) {
  Bench bench;
  std::vector<std::string> files;
  auto& button = bench.with<ScreenshotButton>(
      {.name = "shot"}, [&files](std::string_view file) { files.emplace_back(file); });
  button.onClick();
  EXPECT_TRUE(files.empty());
  button.onClick();
  button.onClick();
  EXPECT_EQ(files, (std::vector<std::string>{"Screenshot.png", "Screenshot.png"}));
}

// --- the diagnostics scene ---

template <typename T>
int copiesOf(World& world) {
  int n = 0;
  world.forEach([&n](const Object& object) {
    if (object.find<T>() != nullptr) ++n;
  });
  return n;
}

TEST(Diagnostics, ReloadsKeepOneOverlayMirrorAndCounter) {
  Play play("diagnostics");
  play.step(60);
  for (int load = 0; load < 2; ++load) {
    play.world().loadScene("diagnostics");
    play.step(60);
  }
  World& w = play.world();
  EXPECT_EQ(copiesOf<keisoku>(w), 1);
  EXPECT_EQ(copiesOf<over>(w), 1);
  EXPECT_EQ(copiesOf<duration>(w), 1);
  // One second before the reloads and one after each make 3 s; a second counter would run ahead of
  // that. The tolerance of three frames covers those spent on loading.
  EXPECT_NEAR(w.findBehaviour<duration>()->durationcount(), 3.0, 0.05)
      << "counts at the speed of the clock, once";
  EXPECT_NEAR(w.findBehaviour<zikankeisoku>()->mTime(), 1.0, 0.05) << "this scene's own";

  play.state().round(Theme::Pop).feaverappear[Slot{4}] = 1;
  play.world().loadScene("STARTpop");
  play.step(2);
  EXPECT_EQ(copiesOf<keisoku>(w), 1) << "the overlay goes on over the title";
  EXPECT_EQ(w.findBehaviour<over>()->feaverappear()[Slot{4}], 1);
  EXPECT_EQ(w.faults(), 0);
}

TEST(Diagnostics, SceneRunsItsSmallBehaviours) {
  Play play("diagnostics");
  // 62 frames are past the one second of parent and can be read off the values below: the pitch
  // gains 0.0001 a frame, 1 to 1.0062, and the opacity loses 0.01 a frame from 100/255, ending
  // near -0.23 without a clamp.
  play.step(62);
  World& w = play.world();
  EXPECT_EQ(w.targetFrameRate(), fps::kFrameRate);
  EXPECT_NEAR(w.findBehaviour<bgm>()->PitchF(), 1.0062F, 1e-5);
  EXPECT_NEAR(w.findBehaviour<VideoHighlight>()->enalpha(), 100.0F / 255 - 0.62F, 1e-5);
  EXPECT_EQ(play.find("parent"), nullptr) << "gone after its second";
  ASSERT_TRUE(play.tap("scho"));
  play.step();
  ASSERT_TRUE(play.tap("scho"));
  play.step();
  EXPECT_EQ(w.findBehaviour<ScreenshotButton>()->presses(), 2);
  EXPECT_EQ(device::languageName("ja"), "Japanese");
  EXPECT_EQ(device::languageName("xx"), "xx");
  ASSERT_TRUE(play.tap("load"));
  play.step(2);
  EXPECT_EQ(w.sceneName(), "piano_main");
  EXPECT_EQ(w.faults(), 0);
}

}  // namespace
}  // namespace crosstap::testing
