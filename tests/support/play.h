#pragma once

// A whole game on a manual clock for tests: the real scenes and services, silent sound, a save
// in memory, and the driver's way of pressing.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "app/game.h"
#include "engine/prefs.h"
#include "round/round.h"
#include "shared/names.h"

namespace crosstap::testing {

class NoLinks final : public LinkOpener {
 public:
  void open(const std::string& url) override { opened.push_back(url); }
  std::vector<std::string> opened;
};

inline Settings settingsFor(std::string scene, std::uint64_t seed = 1) {
  Settings settings;
  settings.scene = std::move(scene);
  settings.seed = seed;
  settings.assetDir = CROSSTAP_SOURCE_DIR "/assets";
  return settings;
}

/// A tablet, whose wider screen the rounds size their halves for.
inline DeviceInfo aTablet() {
  DeviceInfo tablet;
  tablet.model = "iPad13,4";
  return tablet;
}

class Play {
 public:
  static constexpr double kFrameMs = 1000.0 / 60.0;

  explicit Play(Settings settings, DeviceInfo device = {})
      : Play(std::move(settings), std::move(device), nullptr) {}
  /// The same game heard through `audio` instead of the silent device.
  Play(Settings settings, AudioBackend& audio) : Play(std::move(settings), {}, &audio) {}
  /// The game as the window plays it, through `audio`: it keeps no record of the sounds it
  /// starts, which the other games keep for the tests to read.
  struct AsTheWindow {};
  Play(Settings settings, AudioBackend& audio, AsTheWindow /*unused*/)
      : Play(std::move(settings), {}, &audio, /*recordStarts=*/false) {}
  explicit Play(const std::string& scene = "Main_pop", std::uint64_t seed = 1)
      : Play(settingsFor(scene, seed)) {}

  /// The theme whose play scene or title is on now; pop before any is.
  Theme theme() {
    for (Theme theme : kThemes) {
      const ThemeScenes scenes = scenesOf(theme);
      if (world().sceneName() == scenes.play || world().sceneName() == scenes.title) return theme;
    }
    return Theme::Pop;
  }
  /// The round state of the theme on now.
  RoundState& rounds() { return game_.state().round(theme()); }

  Game& game() { return game_; }
  World& world() { return game_.world(); }
  GameState& state() { return game_.state(); }
  RoundState& pop() { return game_.state().round(Theme::Pop); }
  Prefs& prefs() { return game_.prefs(); }
  MemoryStore& store() { return store_; }
  NoLinks& links() { return links_; }

  /// Runs frames; a press waits for the next frame.
  void step(int frames = 1, double ms = kFrameMs) {
    for (int i = 0; i < frames; ++i) {
      game_.frame(static_cast<float>(ms / 1000.0), press_);
      press_.reset();
    }
  }
  /// Runs until `done` holds, at most `limit` frames; says whether it held.
  bool runUntil(const std::function<bool()>& done, int limit = 60 * 60, double ms = kFrameMs) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      step(1, ms);
    }
    return done();
  }
  void pressWorld(glm::vec2 point, bool secondary = false) {
    press_ = Press{world().camera().worldToScreen(point), secondary};
  }
  /// A press on the named object, as the driver's `tap` does; false when there is none.
  bool tap(const std::string& name) {
    const auto point = game_.pointOf(name);
    if (!point) return false;
    pressWorld(*point);
    return true;
  }
  Object* find(const std::string& name) { return world().findByName(name); }
  Round& round() { return world().behaviourOn<Round>(names::kController); }

  /// A half of a slot's live pair (1 horizontal, 2 vertical), if it is on screen.
  Object* half(Slot slot, int which = 1) { return find(names::halfClone(slot, which)); }
  /// Whether the slot's two halves overlap now.
  bool overlapping(Slot slot) {
    Object* h = half(slot, 1);
    Object* v = half(slot, 2);
    if (h == nullptr || v == nullptr) return false;
    const glm::vec2 d{h->transform.position.x - v->transform.position.x,
                      h->transform.position.y - v->transform.position.y};
    const float reach = radiusOf(*h) + radiusOf(*v);
    return d.x * d.x + d.y * d.y < reach * reach * 0.8F;  // well inside, not grazing
  }
  /// A live slot whose pair overlaps now, if any.
  std::optional<Slot> anyOverlap() {
    for (Slot slot : kSlots) {
      if (rounds().tamadraw[slot] && overlapping(slot)) return slot;
    }
    return std::nullopt;
  }
  /// Whether the fever pair is on screen with its halves well inside each other.
  std::optional<glm::vec2> feverOverlap() {
    Object* h = find("feaverball1(Clone)");
    Object* v = find("feaverball2(Clone)");
    if (h == nullptr || v == nullptr) return std::nullopt;
    const glm::vec2 d{h->transform.position.x - v->transform.position.x,
                      h->transform.position.y - v->transform.position.y};
    if (d.x * d.x + d.y * d.y >= 4 * radiusOf(*h) * radiusOf(*h) * 0.6F) {
      return std::nullopt;
    }
    return glm::vec2{h->transform.position.x, h->transform.position.y};
  }
  /// Plays a frame as a perfect player: taps whatever pair overlaps, the fever pair too when
  /// `catchFever`.
  void playPerfectly(int frames = 1, bool catchFever = true) {
    for (int i = 0; i < frames; ++i) {
      if (rounds().feaver == FeverState::Normal) {
        if (const auto slot = anyOverlap()) {
          tapHalf(*slot);
        } else if (const auto fever = feverOverlap(); fever && catchFever) {
          pressWorld(*fever);
        }
      }
      step();
    }
  }
  /// Plays perfectly, leaving fever pairs alone, until a fever pair overlaps; false when the
  /// round ends first or none comes within `limit` frames.
  bool runToFeverOverlap(int limit = 60 * 150) {
    for (int i = 0; i < limit; ++i) {
      if (feverOverlap()) return true;
      playPerfectly(1, /*catchFever=*/false);
      if (!find(names::kController)) return false;
    }
    return false;
  }
  /// Halves on screen that belong to no live pair: what a fever must never leave behind.
  /// A half is a copy named "circle", a slot number, and its half, "(1)" or "(2)" (or no half
  /// for the fever run's second wave, numbered past the slots); trail dots and other copies
  /// whose names start alike are none.
  int strayHalves() {
    int stray = 0;
    world().forEach([&](const Object& object) {
      constexpr std::string_view kStem = "circle";
      const std::string_view name = object.name;
      if (!name.starts_with(kStem) || !name.ends_with("(Clone)")) return;
      const std::size_t digits = name.find_first_not_of("0123456789", kStem.size());
      if (digits == kStem.size() || digits == std::string_view::npos) return;
      const std::string_view rest = name.substr(digits);
      if (rest != "(1)(Clone)" && rest != "(2)(Clone)" && rest != "(Clone)") return;
      const int slot = std::stoi(std::string(name.substr(kStem.size(), digits - kStem.size())));
      if (slot > Slot::kCount || !rounds().tamadraw[Slot{slot}]) ++stray;
    });
    return stray;
  }
  /// Presses a half of the slot's pair (1 horizontal, 2 vertical) where it is now.
  void tapHalf(Slot slot, int which = 1) {
    Object* h = half(slot, which);
    ASSERT_NE(h, nullptr);
    pressWorld({h->transform.position.x, h->transform.position.y});
  }

 private:
  /// A half's reach on screen: its collider at its scale.
  static float radiusOf(const Object& half) {
    const float radius = half.collider ? half.collider->radius : 0.5F;
    return radius * half.transform.scale.x;
  }
  static DeviceInfo withOffline(DeviceInfo device, bool offline) {
    if (offline) device.networkReachable = false;
    return device;
  }

  Play(Settings settings, DeviceInfo device, AudioBackend* audio, bool recordStarts = true)
      : settings_(std::move(settings)),
        game_(settings_, audio != nullptr ? *audio : audio_, store_, links_,
              withOffline(std::move(device), settings_.offline)) {
    if (recordStarts) game_.audio().recordStarts(true);
    std::string error;
    started_ = game_.start(error);
    EXPECT_TRUE(started_) << error;
  }

  Settings settings_;
  SilentAudio audio_;
  MemoryStore store_;
  NoLinks links_;
  Game game_;
  bool started_ = false;
  std::optional<Press> press_;
};

}  // namespace crosstap::testing
