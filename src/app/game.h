#pragma once

// The game as the window and the headless driver both run it, with the object report the
// driver prints.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/settings.h"
#include "engine/audio.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/world.h"
#include "platform/standin_ads.h"
#include "shared/game_state.h"

namespace crosstap {

/// An object as the driver reports it.
struct ObjectReport {
  std::uint64_t id = 0;
  std::string name;
  glm::vec2 world{0, 0};
  std::optional<std::string> text;
};

/// The whole game, with its scenes and services, on whatever clock, input, sound and store the
/// host gives it: the window and the headless driver run this same game.
class Game {
 public:
  Game(const Settings& settings, AudioBackend& audio, StoreBackend& store, LinkOpener& links,
       DeviceInfo device);
  /// Gives what is not yet saved one last try, and says whether it was saved.
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  /// Builds the first scene. A missing asset ends it with a one-line reason.
  bool start(std::string& error);
  /// One frame of `deltaTime` seconds with at most one press.
  void frame(float deltaTime, std::optional<Press> press);
  /// Whether the present frame is fit to be drawn: a scene left in its first frame never is,
  /// but an advertisement card always is.
  [[nodiscard]] bool drawable() const;
  /// The present frame, and the card over it while one is up. Until a scene that came with a
  /// card has run a frame, the card covers the last frame of the scene it replaced.
  [[nodiscard]] DrawList drawList() const;

  [[nodiscard]] World& world() { return *world_; }
  [[nodiscard]] const World& world() const { return *world_; }
  [[nodiscard]] GameState& state() { return state_; }
  [[nodiscard]] StandinAds& ads() { return ads_; }
  [[nodiscard]] AudioService& audio() { return audio_; }
  [[nodiscard]] Prefs& prefs() { return prefs_; }

  /// Every active object and interface element, and the advertisement's close button while it
  /// shows.
  [[nodiscard]] std::vector<ObjectReport> objects() const;
  /// The world point of the active object or element of that name, for a tap on it.
  [[nodiscard]] std::optional<glm::vec2> pointOf(const std::string& name) const;

 private:
  GameState state_;
  Random random_;
  StandinAds ads_;
  AudioService audio_;
  Prefs prefs_;
  std::unique_ptr<World> world_;
  std::string firstScene_;
  bool saveBehind_ = false;  // the last commit was refused: some play is not yet saved
  bool suspendedForAd_ = false;
  // The last frame of the scene that a card's scene change left, shown behind the card until
  // the new scene has run a frame of its own.
  std::optional<DrawList> behindCard_;
};

}  // namespace crosstap
