// The clear effects, the background, the plus-shaped flash and the spinners: the colours they
// take from the slot colour by its channel order, and how long they live.

#include "board.h"
#include "trioballs/plus_flash.h"
#include "trioballs/spinner.h"

namespace crosstap::testing {
namespace {

using enum Channel;

// An order holds when no channel in it is brighter than the one before it. With equal channels
// more than one order holds, so the table pins which one wins. For 0.6, 0.6, 0.2 both
// red-green-blue and green-red-blue hold, and the second is expected. The ties matter because the
// other colour rules change the leading or second channel, so another winner would tint another
// channel.
TEST(ChannelOrder, TheLastOrderThatHoldsLeads) {
  const std::pair<Colour, ChannelOrder> cases[] = {
      {{0.4F, 0.2F, 0.1F}, {Red, Green, Blue}},
      {{0.8F, 0.2F, 0.4F}, {Red, Blue, Green}},
      {{0.2F, 0.8F, 0.6F}, {Green, Blue, Red}},
      {{0.6F, 0.6F, 0.2F}, {Green, Red, Blue}},  // red and green equal: green leads
      {{0.2F, 0.8F, 0.2F}, {Green, Blue, Red}},  // blue and red equal: blue comes second
      {{0.2F, 0.6F, 0.6F}, {Blue, Green, Red}},  // green and blue equal: blue leads
      {{0.5F, 0.2F, 0.5F}, {Blue, Red, Green}},  // red and blue equal: blue leads
      {{0.4F, 0.4F, 0.4F}, {Blue, Red, Green}},  // all equal: the last order
      {{0, 0, 0}, {Blue, Red, Green}},
  };
  for (const auto& [colour, order] : cases) {
    EXPECT_EQ(channelOrder(colour), order) << colour.r << " " << colour.g << " " << colour.b;
  }
}

TEST(ChannelOrder, CyberRingAndPlasmaColours) {
  // Turns a colour byte from 0 to 255 into the 0 to 1 range that Colour uses.
  constexpr float k = 1.0F / 255;
  struct Case {
    Colour slot;
    Colour ring;
    Colour plasma;
  };
  // The leading channel is kept and the others are shares of it. In the ring both get 60/255: 0.8
  // * 60 = 48, 0.6 * 60 = 36. In the plasma one gets 200/255 and the other 175/255, so 0.6 gives
  // 120 and 105. With green or blue leading, the second channel takes the larger share. With red
  // leading, blue takes it even where green is second, which is why the first two rows expect the
  // same plasma.
  const Case cases[] = {
      {{0.8F, 0.4F, 0.2F}, {0.8F, 48 * k, 48 * k}, {0.8F, 140 * k, 160 * k}},
      {{0.8F, 0.2F, 0.4F}, {0.8F, 48 * k, 48 * k}, {0.8F, 140 * k, 160 * k}},
      {{0.2F, 0.8F, 0.6F}, {48 * k, 0.8F, 48 * k}, {140 * k, 0.8F, 160 * k}},
      {{0.6F, 0.6F, 0.2F}, {36 * k, 0.6F, 36 * k}, {120 * k, 0.6F, 105 * k}},
      {{0.2F, 0.8F, 0.2F}, {48 * k, 0.8F, 48 * k}, {140 * k, 0.8F, 160 * k}},
      {{0.4F, 0.4F, 0.4F}, {24 * k, 24 * k, 0.4F}, {80 * k, 70 * k, 0.4F}},
      {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    const Colour ring = ringColour(c.slot);
    const Colour plasma = plasmaColour(c.slot);
    for (auto [got, want] : {std::pair{ring, c.ring}, {plasma, c.plasma}}) {
      EXPECT_NEAR(got.r, want.r, 1e-6F) << c.slot.r << " " << c.slot.g << " " << c.slot.b;
      EXPECT_NEAR(got.g, want.g, 1e-6F) << c.slot.r << " " << c.slot.g << " " << c.slot.b;
      EXPECT_NEAR(got.b, want.b, 1e-6F) << c.slot.r << " " << c.slot.g << " " << c.slot.b;
    }
  }
}

/// An effect copy in a world where its slot's ball script left `colour`.
struct EffectBench {
  // The slot colour is written before the template is made and the copy runs. One frame is run
  // here, so a test that counts frames must count this one too.
  EffectBench(const ClearEffectRules& rules, Slot slot, Colour colour) {
    game.ballSlot(rules.theme, slot).colour = colour;
    effect = &bare.world.addTemplate(effectTemplate("effect", rules, slot, game));
    // The id is kept rather than a reference because the copy removes itself; afterwards the id
    // can still be looked up and gives null.
    copy = bare.world.instantiate(*effect, {0, 0, 10}).id();
    bare.run();
  }
  /// The animation of the named part, or of the copy itself.
  const ColourAnimation& animation(const char* part = nullptr) {
    Object& own = bare.world.at(copy);
    // A null part means the effect carries its particles itself. The holder must have both
    // particles and a colour animation, since neither is checked before it is read.
    Object& holder = part == nullptr ? own : *bare.world.findChild(own, part);
    return *holder.particles->colorAnimation;
  }
  BareWorld bare;
  GameState game;
  Template* effect = nullptr;
  ObjectId copy;
};

// Only entries 1 to 3 of the five-entry animation are recoloured, from the slot colour and its
// channel order. Rows with equal channels show that the tie rule of channelOrder decides which
// channel is scaled.
TEST(ClearEffect, EntriesOneToThreeFollowTheSlotColour) {
  constexpr float k = 1.0F / 255;
  struct Case {
    const char* what;
    const ClearEffectRules* rules;
    Slot slot;
    Colour colour;
    // Held from the highest index down, so the first colour after the slot colour in each row is
    // for entry 3.
    Colour entry3, entry2, entry1;
  };
  // Cyber scales the second channel by 1, 1.5 and 2.2 in entries 3, 2 and 1, without a cap: 0.6
  // becomes 0.9, then 1.32. The other rules scale the second channel by 150/255 in entry 3, leave
  // entry 2 as the slot colour, and scale the leading channel by 100/255 in entry 1. For grey 0.3
  // blue leads and red is second, so entry 3 dims red and entry 1 dims blue. Alpha comes from the
  // rule, and for the neon shapes also from the slot.
  const Case cases[] = {
      {"cyber, red leads",
       &cyberparticle,
       Slot{1},
       {0.4F, 0.2F, 0.1F},
       {0.4F, 0.2F, 0.1F, 1},
       {0.4F, 0.3F, 0.1F, 1},
       {0.4F, 0.44F, 0.1F, 1}},
      {"cyber, brighter than 1",
       &cyberparticle,
       Slot{2},
       {0.8F, 0.6F, 0.2F},
       {0.8F, 0.6F, 0.2F, 1},
       {0.8F, 0.9F, 0.2F, 1},
       {0.8F, 1.32F, 0.2F, 1}},
      {"cyber, red equals green",
       &cyberparticle,
       Slot{3},
       {0.5F, 0.5F, 0.2F},
       {0.5F, 0.5F, 0.2F, 1},
       {0.75F, 0.5F, 0.2F, 1},
       {1.1F, 0.5F, 0.2F, 1}},
      {"cyber, grey",
       &cyberparticle,
       Slot{4},
       {0.4F, 0.4F, 0.4F},
       {0.4F, 0.4F, 0.4F, 1},
       {0.6F, 0.4F, 0.4F, 1},
       {0.88F, 0.4F, 0.4F, 1}},
      {"cyber, black",
       &cyberparticle,
       Slot{5},
       {0, 0, 0},
       {0, 0, 0, 1},
       {0, 0, 0, 1},
       {0, 0, 0, 1}},
      {"number",
       &number,
       Slot{1},
       {0.9F, 0.5F, 0.2F},
       {0.9F, 0.5F * 150 * k, 0.2F, 200 * k},
       {0.9F, 0.5F, 0.2F, 200 * k},
       {0.9F * 100 * k, 0.5F, 0.2F, 100 * k}},
      {"number, red equals green",
       &number,
       Slot{6},
       {0.6F, 0.6F, 0.1F},
       {0.6F * 150 * k, 0.6F, 0.1F, 200 * k},
       {0.6F, 0.6F, 0.1F, 200 * k},
       {0.6F, 0.6F * 100 * k, 0.1F, 100 * k}},
      {"number, black",
       &number,
       Slot{2},
       {0, 0, 0},
       {0, 0, 0, 200 * k},
       {0, 0, 0, 200 * k},
       {0, 0, 0, 100 * k}},
      {"neon shapes",
       &neonparticle,
       Slot{1},
       {0.8F, 0.5F, 0.2F},
       {0.8F, 0.5F * 150 * k, 0.2F, 200 * k},
       {0.8F, 0.5F, 0.2F, 200 * k},
       {0.8F * 100 * k, 0.5F, 0.2F, 1}},
      {"neon shapes, slots 3 to 5 fainter",
       &neonparticle,
       Slot{4},
       {0.8F, 0.5F, 0.2F},
       {0.8F, 0.5F * 150 * k, 0.2F, 200 * k},
       {0.8F, 0.5F, 0.2F, 200 * k},
       {0.8F * 100 * k, 0.5F, 0.2F, 225 * k}},
      {"neon shapes, grey",
       &neonparticle,
       Slot{10},
       {0.3F, 0.3F, 0.3F},
       {0.3F * 150 * k, 0.3F, 0.3F, 200 * k},
       {0.3F, 0.3F, 0.3F, 200 * k},
       {0.3F, 0.3F, 0.3F * 100 * k, 1}},
      {"neon burst, green leads",
       &neonhirogaru,
       Slot{7},
       {0.2F, 0.9F, 0.6F},
       {0.2F, 0.9F, 0.6F * 150 * k, 50 * k},
       {0.2F, 0.9F, 0.6F, 100 * k},
       {0.2F, 0.9F * 100 * k, 0.6F, 50 * k}},
      {"digital burst, the same",
       &digitalhirogaru,
       Slot{7},
       {0.2F, 0.9F, 0.6F},
       {0.2F, 0.9F, 0.6F * 150 * k, 50 * k},
       {0.2F, 0.9F, 0.6F, 100 * k},
       {0.2F, 0.9F * 100 * k, 0.6F, 50 * k}},
      {"digital burst, blue equals red",
       &digitalhirogaru,
       Slot{8},
       {0.7F, 0.2F, 0.7F},
       {0.7F * 150 * k, 0.2F, 0.7F, 50 * k},
       {0.7F, 0.2F, 0.7F, 100 * k},
       {0.7F, 0.2F, 0.7F * 100 * k, 50 * k}},
  };
  // The expected values are float products, so all four channels, alpha included, are compared
  // within a tolerance.
  const auto near = [](const Colour& got, const Colour& want) {
    return std::abs(got.r - want.r) < 1e-6F && std::abs(got.g - want.g) < 1e-6F &&
           std::abs(got.b - want.b) < 1e-6F && std::abs(got.a - want.a) < 1e-6F;
  };
  for (const Case& c : cases) {
    EffectBench bench(*c.rules, c.slot, c.colour);
    std::vector<const char*> holders;
    // Unused places in the parts list are null and are skipped. If none is left, the null pushed
    // below makes animation() read the effect itself.
    for (const char* part : c.rules->parts) {
      if (part != nullptr) holders.push_back(part);
    }
    if (holders.empty()) holders.push_back(nullptr);
    for (const char* holder : holders) {
      const ColourAnimation& got = bench.animation(holder);
      EXPECT_TRUE(near(got[3], c.entry3)) << c.what << " entry 3";
      EXPECT_TRUE(near(got[2], c.entry2)) << c.what << " entry 2";
      EXPECT_TRUE(near(got[1], c.entry1)) << c.what << " entry 1";
      // The first and last entries must stay exactly as the template has them, so they are
      // compared without a tolerance.
      EXPECT_EQ(got[0], kTemplateAnimation[0]) << c.what;
      EXPECT_EQ(got[4], kTemplateAnimation[4]) << c.what;
    }
  }
}

TEST(ClearEffect, GoesWithItsPartsHalfASecondAfterItStarts) {
  for (const ClearEffectRules* rules : {&cyberparticle, &number, &neonparticle, &neonhirogaru}) {
    EffectBench bench(*rules, Slot{1}, {0.5F, 0.5F, 0.5F});
    // Half a second is 30 frames at 60 a second. With the frame run by the bench this makes 29, so
    // the effect must still be there; two more make 31, when it must be gone.
    bench.bare.run(28);
    ASSERT_NE(bench.bare.world.get(bench.copy), nullptr);
    bench.bare.run(2);
    EXPECT_EQ(bench.bare.world.get(bench.copy), nullptr);
    // The bench puts nothing but the effect in its world, so any object counted here would be a
    // part left behind.
    int left = 0;
    bench.bare.world.forEach([&](const Object&) { ++left; });
    EXPECT_EQ(left, 0) << "its parts go with it";
  }
}

TEST(ClearEffect, ATemplateShortOfAPartStillGoes) {
  BareWorld bare;
  GameState game;
  Template& bare_effect =
      bare.world.addTemplate(effectTemplate("effect", neonhirogaru, Slot{1}, game));
  // This effect has no separate parts, so without its own particles there is nothing to colour.
  // Its removal must not depend on the colouring having worked.
  bare_effect.def.particles.reset();
  const ObjectId copy = bare.world.instantiate(bare_effect, {}).id();
  bare.run(31);
  EXPECT_EQ(bare.world.get(copy), nullptr);
  // Exactly one fault after 31 frames also shows that the failed colouring is not tried again each
  // frame.
  EXPECT_EQ(bare.world.faults(), 1) << "the scene's fault is told";
}

// Both parts and their colour animations are found before either is written: a template whose
// second part cannot be coloured shows its first part as the template has it.
TEST(ClearEffect, ATemplateShortOfItsSecondPartColoursNeither) {
  // Only rules with two parts are used; the burst has its particles on the effect itself.
  for (const ClearEffectRules* rules : {&cyberparticle, &number, &neonparticle}) {
    BareWorld bare;
    GameState game;
    game.ballSlot(rules->theme, Slot{2}).colour = {0.8F, 0.5F, 0.2F, 1};
    Template t = effectTemplate("effect", *rules, Slot{2}, game);
    // The second part keeps its particles and loses only the animation, so finding the part
    // succeeds and finding its animation does not.
    t.children[1].def.particles->colorAnimation.reset();
    const ObjectId copy = bare.world.instantiate(bare.world.addTemplate(std::move(t)), {}).id();
    bare.run();
    const Object& first = *bare.world.findChild(bare.world.at(copy), rules->parts[0]);
    EXPECT_EQ(*first.particles->colorAnimation, kTemplateAnimation) << rules->parts[0];
    EXPECT_EQ(bare.world.faults(), 1) << rules->parts[0];
  }
}

/// The background of a neon or digital scene, with its recolouring.
struct BackgroundBench {
  explicit BackgroundBench(Theme theme) : theme(theme) {
    Object& back = bare.world.spawn({.name = "neonback", .particles = ParticleSystem{}});
    back.particles->colorAnimation = kTemplateAnimation;
    neonback = back.id();
    Object& holder = bare.world.spawn({.name = haikeichange::kObjectName});
    // The changer is handed the background's id, so the background has to be spawned first.
    changer = &bare.world.add<haikeichange>(holder, theme, game, neonback);
    bare.run();
  }
  const ColourAnimation& animation() { return *bare.world.at(neonback).particles->colorAnimation; }
  void colourSlot(Slot slot, Colour colour) { game.ballSlot(theme, slot).colour = colour; }
  Theme theme;
  BareWorld bare;
  GameState game;
  ObjectId neonback;
  haikeichange* changer = nullptr;
};

TEST(Background, TakesTheSlotColourHalfASecondLater) {
  for (Theme theme : {Theme::Neon, Theme::Digital}) {
    BackgroundBench bench(theme);
    // The other theme's slot 4 holds another colour; only the scene's own counts.
    bench.game.ballSlot(theme == Theme::Neon ? Theme::Digital : Theme::Neon, Slot{4}).colour =
        kWhite;
    // The alpha of 0.5 is there to show that it is not carried over: the animation entries are
    // expected with alpha 1.
    bench.colourSlot(Slot{4}, {0.2F, 0.4F, 0.6F, 0.5F});
    bench.changer->change(Slot{4});
    // 29 frames are one short of half a second, so the animation must still be untouched; the next
    // frame is the 30th and recolours it.
    bench.bare.run(29);
    EXPECT_EQ(bench.animation(), kTemplateAnimation);
    bench.bare.run(1);
    const ColourAnimation& got = bench.animation();
    const Colour opaque{0.2F, 0.4F, 0.6F, 1};
    EXPECT_EQ(got[1], opaque);
    EXPECT_EQ(got[2], opaque);
    EXPECT_EQ(got[3], opaque);
    EXPECT_EQ(got[0], kTemplateAnimation[0]);
    EXPECT_EQ(got[4], kTemplateAnimation[4]);
  }
}

// Each change keeps its own half-second wait. Slot 2 is asked for at frame 0 and slot 7 at frame
// 10, so they show at frames 30 and 40. The second call neither cancels nor delays the first.
TEST(Background, EachClearRunsAndTheLatestColourStands) {
  BackgroundBench bench(Theme::Neon);
  bench.colourSlot(Slot{2}, {0.1F, 0.1F, 0.1F, 1});
  bench.colourSlot(Slot{7}, {0.7F, 0.7F, 0.7F, 1});
  bench.changer->change(Slot{2});
  bench.bare.run(10);
  bench.changer->change(Slot{7});
  bench.bare.run(20);
  EXPECT_EQ(bench.animation()[2], (Colour{0.1F, 0.1F, 0.1F, 1}));
  // Slot 7 has a new pair before its run: the run shows the new pair's colour.
  bench.colourSlot(Slot{7}, {0.9F, 0.3F, 0.6F, 1});
  // The colour is read from the slot when the wait ends, not when change is called, so 0.9, 0.3,
  // 0.6 shows and the earlier 0.7 never does.
  bench.bare.run(10);
  EXPECT_EQ(bench.animation()[2], (Colour{0.9F, 0.3F, 0.6F, 1}));
  EXPECT_EQ(bench.changer->colour(), (Colour{0.9F, 0.3F, 0.6F, 1}));
}

TEST(Background, WithoutAnAnimationIsLeftAlone) {
  BackgroundBench bench(Theme::Digital);
  bench.bare.world.at(bench.neonback).particles->colorAnimation.reset();
  bench.colourSlot(Slot{1}, {0.5F, 0.5F, 0.5F, 1});
  bench.changer->change(Slot{1});
  bench.bare.run(31);
  // The missing animation is not created, yet colour() below still takes the slot's colour.
  EXPECT_FALSE(bench.bare.world.at(bench.neonback).particles->colorAnimation);
  EXPECT_EQ(bench.changer->colour(), (Colour{0.5F, 0.5F, 0.5F, 1}));
}

/// The plus-shaped flash with its two bars.
struct FlashBench {
  FlashBench() {
    World& w = bare.world;
    for (const char* name : {"circleno1", "circleno2"}) {
      Template t;
      t.def.name = name;
      t.def.sprite = SpriteLook{.shape = Shape::Square};
      bars.push_back(&w.addTemplate(std::move(t)));
    }
    Object& holder = w.spawn({.name = "clashneon"});
    flash = &w.add<clashneon>(holder, game, kClearSound, bars[0], bars[1]);
    bare.run();
  }
  int copies() {
    int n = 0;
    // Matching by prefix counts copies of both bars whatever follows in their names. The templates
    // are not visited, or the count could not reach 0.
    bare.world.forEach([&](const Object& o) { n += o.name.starts_with("circleno") ? 1 : 0; });
    return n;
  }
  BareWorld bare;
  GameState game;
  std::vector<Template*> bars;
  clashneon* flash = nullptr;
};

TEST(PlusFlash, BarsStretchAndFadeFor101FramesThenGo) {
  FlashBench bench;
  BallSlot& pop = bench.game.ballSlot(Theme::Pop, Slot{1});
  pop.colour = {0.9F, 0.2F, 0.4F, 1};
  // Only x and y of the tap point are used; the bars are placed at z 1, not 7.
  pop.aTapPoint = {1.5F, -2, 7};
  bench.flash->balleight();
  EXPECT_EQ(bench.bare.audio.takeStarted(), std::vector<std::string>{kClearSound});
  const Object& across = bench.bare.world.at(bench.flash->clash1());
  const Object& down = bench.bare.world.at(bench.flash->clash2());
  EXPECT_EQ(across.transform.position, (glm::vec3{1.5F, -2, 1}));
  bench.bare.run(100);
  // Each bar grows by 1 a frame along its own axis from a scale of 1, so 100 frames give 101.
  EXPECT_EQ(across.transform.scale, (glm::vec3{101, 1, 1}));
  EXPECT_EQ(down.transform.scale, (glm::vec3{1, 101, 1}));
  EXPECT_EQ(across.sprite->colour.r, 0.9F);
  EXPECT_GT(bench.flash->alpha(), 0) << "float steps of 0.01 miss 0 in the 100th frame";
  EXPECT_EQ(bench.flash->state(), clashneon::Flash::Flashing);
  // Calling update directly runs the step without a whole frame, so the bars can still be read
  // below; the run that follows clears them.
  bench.flash->update();  // the 101st step, as the frame would run it
  // The last step goes below 0 and is not clamped, and it still stretches the bars, to 102.
  EXPECT_NEAR(bench.flash->alpha(), -0.01F, 1e-4F);
  EXPECT_EQ(across.transform.scale.x, 102);
  EXPECT_EQ(bench.flash->state(), clashneon::Flash::Idle);
  bench.bare.run();
  EXPECT_EQ(bench.copies(), 0);
}

TEST(PlusFlash, AFlashOverARunningOneLeavesNoBarsBehind) {
  FlashBench bench;
  bench.flash->balleight();
  bench.bare.run(40);
  bench.flash->balleight();
  bench.bare.run();
  EXPECT_EQ(bench.copies(), 2) << "the earlier bars went at once";
  // A scale of 2 after one frame shows that clash1() now names a new bar; the earlier one had
  // grown for 40 frames.
  EXPECT_EQ(bench.bare.world.at(bench.flash->clash1()).transform.scale.x, 2);
  bench.bare.run(101);
  EXPECT_EQ(bench.copies(), 0);
  EXPECT_EQ(bench.bare.world.faults(), 0);
}

TEST(PlusFlash, BeforeAnyPopPairItFlashesBlackAtTheCentre) {
  FlashBench bench;
  bench.flash->balleight();
  // No frame is run first: balleight itself places and colours the bars.
  const Object& across = bench.bare.world.at(bench.flash->clash1());
  EXPECT_EQ(across.transform.position, (glm::vec3{0, 0, 1}));
  EXPECT_EQ(across.sprite->colour, kBlack);
}

TEST(Spinner, TurnsThreeHundredDegreesASecondUnwrapped) {
  BareWorld bare;
  Object& up = bare.world.spawn({.name = "saiba", .transform = {.euler = {30, 40, 0}}});
  Object& down = bare.world.spawn({.name = "saiba2"});
  bare.world.add<saiba>(up, saiba::Turn::Growing);
  bare.world.add<saiba>(down, saiba::Turn::Falling);
  // 90 frames are 1.5 seconds, and 300 degrees a second gives 450. A wrapped angle would read 90.
  // The tolerance allows for rounding summed over the frames.
  bare.run(90);
  EXPECT_NEAR(up.transform.euler.z, 450, 1e-2F);
  EXPECT_NEAR(down.transform.euler.z, -450, 1e-2F);
  EXPECT_EQ(up.transform.euler.x, 0) << "the rotation is set whole";
}

}  // namespace
}  // namespace crosstap::testing
