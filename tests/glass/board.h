#pragma once

// A bare glass board: the round on "circlegenerate" (held still unless a test plays it), the
// glass round controller on "Demo", the score text, the continue offer and countdown, the
// interstitial service, and templates for the halves, the fever pair, the clear effects, the
// ring and the fever-end pane. Each frame opens a new frame for the sound limit, as the game's
// frame does.

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/meshes.h"
#include "fever/fever_pair.h"
#include "glass/ball_script.h"
#include "glass/glass_round.h"
#include "glass/round_controller.h"
#include "round/round.h"
#include "services/interstitial_manager.h"
#include "shared/names.h"
#include "support/bare_world.h"
#include "support/test_meshes.h"

namespace crosstap::testing {

inline const std::array<std::string, 3> kGlassClips{
    assetSound("glass_clear.ogg"), assetSound("neon_clear.ogg"), assetSound("digital_clear.ogg")};

/// Counts the interstitials shown.
class CountingAds final : public Advertising {
 public:
  InterstitialId createInterstitial(const std::string& /*adUnit*/) override { return ++made; }
  void loadInterstitial(InterstitialId /*ad*/) override {}
  void showInterstitial(InterstitialId /*ad*/) override { ++shown; }
  void destroyInterstitial(InterstitialId /*ad*/) override {}
  void loadRewarded(const std::string& /*adUnit*/) override {}
  [[nodiscard]] bool rewardedLoaded() const override { return false; }
  void showRewarded() override {}
  void addListener(RewardedListener* /*listener*/) override {}
  void removeListener(RewardedListener* /*listener*/) override {}
  int made = 0;
  int shown = 0;
};

struct BoardOptions {
  bool playsRound = false;  // the round runs its schedules; otherwise only its state is used
  std::string language = "en";
  int playcount = 0;  // stored before the play scene starts
};

struct GlassBoard {
  explicit GlassBoard(const BoardOptions& options = {})
      : device{.language = options.language},
        world{Services{&random, &prefs, &audio, device, &links, &ads}, Camera{540, 960}} {
    audio.recordStarts(true);
    prefs.setInt("playcount", options.playcount);
    World& w = world;
    w.beginScene("Main_glass4");
    w.spawn({.name = "count", .tag = names::kScoreTag, .space = Space::Canvas, .text = Text{}});
    w.spawn({.name = "AdManager", .tag = InterstitialManager::kTag},
            behaviours(std::make_unique<InterstitialManager>("test-unit")));
    offer = w.spawn({.name = "ContinueCanvas", .active = false}).id();
    countdown = w.spawn({.name = "CountCanvas", .active = false}).id();

    RayDef def{.ContinueCanvas = offer, .CountCanvas = countdown};
    def.clips = kGlassClips;
    for (Slot slot : kSlots) {
      def.glasseffect[slot] = plain("glasseffect" + std::to_string(slot.number));
      def.secondWave[slot] = plain("glasseffect" + std::to_string(slot.number + 10));
    }
    def.clashfeaverball = &w.addTemplate({.def = gem("clashfeaverball")});
    Template pane{.def = gem("warerusource")};
    pane.def.mesh->mesh = std::make_shared<const Mesh>(testing::cube());
    def.warerusource = &w.addTemplate(std::move(pane));

    RoundTemplates templates;
    for (Slot slot : kSlots) {
      for (int half = 1; half <= 2; ++half) {
        Template t{.def = gem(names::halfTemplate(slot, half), names::slotTag(slot))};
        Template* effect = def.glasseffect[slot];
        t.behaviours.push_back(
            [this, slot, effect] { return std::make_unique<glasssyoutotu>(slot, game, effect); });
        templates.halves[slot][half - 1] = &w.addTemplate(std::move(t));
        templates.secondWave[slot][half - 1] =
            &w.addTemplate({.def = gem(names::secondWaveTemplate(slot, half), "wave")});
      }
    }
    for (int half = 1; half <= 2; ++half) {
      Template t{.def = gem(half == 1 ? names::kFeverHorizontal : names::kFeverVertical, "feaver")};
      t.behaviours.push_back([this, half] {
        return std::make_unique<feaversyoutotu>(Theme::Glass, game, /*judges=*/half == 1);
      });
      templates.feverPair[half - 1] = &w.addTemplate(std::move(t));
    }
    halves = templates.halves;
    feverPair = templates.feverPair;

    // The round starts before "Demo", so that a continued start has set the game count back
    // when the round end reads it.
    Object& controller =
        w.spawn({.name = names::kController},
                behaviours(std::make_unique<Round>(kGlassRules, game, templates,
                                                   std::make_unique<GlassRoundTheme>())));
    round = controller.find<Round>();
    round->enabled = options.playsRound;
    controller_ = &w.add<ray>(w.spawn({.name = "Demo"}), game, std::move(def));
    run();
    audio.takeStarted();
  }

  /// A ring, pane or half: a lit shape with a material, and a trigger.
  static ObjectDef gem(std::string name, std::string tag = {}) {
    ObjectDef def{.name = std::move(name), .tag = std::move(tag)};
    def.mesh = MeshLook{std::make_shared<const Mesh>(), Material{}};
    def.collider = Collider2D{};
    return def;
  }
  Template* plain(std::string name) {
    return &world.addTemplate({.def = {.name = std::move(name)}});
  }
  static std::vector<std::unique_ptr<Behaviour>> behaviours(std::unique_ptr<Behaviour> b) {
    std::vector<std::unique_ptr<Behaviour>> list;
    list.push_back(std::move(b));
    return list;
  }

  /// Runs frames of 1/60 s; a press goes to the first of them.
  void run(int frames = 1, std::optional<Press> press = std::nullopt) {
    for (int i = 0; i < frames; ++i) {
      audio.update();
      world.step(kFrame, i == 0 ? press : std::nullopt);
    }
  }
  void press(glm::vec2 at) { run(1, Press{world.camera().worldToScreen(at)}); }
  void press(const Object& object) {
    press(glm::vec2{object.transform.position.x, object.transform.position.y});
  }

  /// A live pair of `slot`, its halves at `horizontal` and `vertical`, as the round makes it.
  void livePair(Slot slot, glm::vec2 horizontal, glm::vec2 vertical) {
    state().tamadraw[slot] = true;
    world.instantiate(*halves[slot][0], {horizontal.x, horizontal.y, 2});
    world.instantiate(*halves[slot][1], {vertical.x, vertical.y, 2});
  }
  /// The fever pair in `slot`, its halves overlapping at `at`.
  void feverPairAt(Slot slot, glm::vec2 at) {
    state().tamadraw[slot] = true;
    state().feaverappear[slot] = 1;
    world.instantiate(*feverPair[0], {at.x, at.y, 2});
    world.instantiate(*feverPair[1], {at.x + 0.2F, at.y, 2});
  }

  Object* find(const std::string& name) const { return world.findByName(name); }
  /// Copies of the template named `name` made so far, with where each is.
  std::vector<glm::vec3> copies(const std::string& name) const {
    std::vector<glm::vec3> at;
    world.forEach([&](const Object& o) {
      if (o.name == name + "(Clone)") at.push_back(o.transform.position);
    });
    return at;
  }
  /// Halves of normal pairs or of the fever run still in the scene.
  int halvesLeft() const {
    int n = 0;
    world.forEach([&](const Object& o) {
      n += o.name.starts_with("circle") && o.name.ends_with("(Clone)") ? 1 : 0;
    });
    return n;
  }

  RoundState& state() { return game.round(Theme::Glass); }
  ray& controller() { return *controller_; }

  Random random{7};
  MemoryStore store;
  Prefs prefs{store};
  SilentAudio silent;
  AudioService audio{silent, ""};
  QuietLinks links;
  CountingAds ads;
  DeviceInfo device;
  GameState game;
  World world;
  ObjectId offer;
  ObjectId countdown;
  PerSlot<std::array<Template*, 2>> halves;
  std::array<Template*, 2> feverPair{};
  Round* round = nullptr;
  ray* controller_ = nullptr;
};

}  // namespace crosstap::testing
