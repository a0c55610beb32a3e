#pragma once

// The title screen every theme shares, with each theme's row of its own ways.

#include <array>
#include <optional>
#include <string>

#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/template.h"
#include "front/title_colours.h"
#include "front/unlock.h"
#include "shared/game_state.h"

namespace crosstap {

/// How a theme's title screen does its own things.
struct TitleRules {
  Theme theme;
  float cycleStep;                 // colour change a frame
  Colour floor;                    // the lows the colour cycle turns at (red, green, blue)
  float lowChannel;                // the other channels of the three start colours
  float riseStep;                  // new best: the best score's rise a frame
  float shrinkStep;                // and its font's shrink a frame
  float riseEnd;                   // the height where the burst comes
  std::array<float, 5> classic;    // tint alpha of the five theme buttons
  float star;                      // of the star button
  std::optional<float> circle;     // of the emblem ("circle"), pop only
  std::optional<float> backimage;  // of the background picture
  std::optional<float> tri;        // of the two triangles
  bool buttonsWaitForLock;         // the buttons do nothing while the lock breaks
};

/// The five titles' rows: pop, glass, cyber, digital, neon.
const TitleRules& titleRulesOf(Theme theme);

/// The elements a title finds and acts on, made by its scene.
struct TitleElements {
  ObjectId besttext, scoretext, pointtext, logotext, thematext, taptostarttext;
  ObjectId unlockcointext;               // the caption on the lock canvas
  ObjectId releasecanvas;                // the lock canvas
  ObjectId kagi;                         // the padlock
  ObjectId Demo;                         // the object with the lock script
  ObjectId glasscircle;                  // glass: the ball
  ObjectId circle;                       // pop: the emblem
  ObjectId reviewcanvas;                 // glass, digital: the review prompt
  ObjectId counttext, count50;           // digital: the game count and its goal, on the lock
  Template* newBestParticles = nullptr;  // cyber, digital, neon: the new-best burst
  std::array<Template*, 8> clashno{};    // pop: the new-best burst's pieces
  std::string newBestSound;
};

/// A title screen (`imagecolor` in pop, `glasshyousi`, `cyberhyousi`, `digitalhyousi`,
/// `neonhyousi`): shows the best and the last score, collects the last game's points, plays the
/// new-best animation, cycles its tint through the hues, lays itself out for tablets, unlocks
/// its theme with the lock sequence and sends the player on to any other pending unlock.
class TitleScreen final : public Behaviour {
 public:
  TitleScreen(Theme theme, GameState& game, TitleElements elements)
      : rules_(&titleRulesOf(theme)), game_(&game), ui_(std::move(elements)), colours_(*rules_) {}

  void awake() override;
  void start() override;
  void update() override;

  /// The play button: the theme's play scene.
  void play();
  /// A theme button: that theme's title, unless it is this one.
  void toTitle(Theme theme);
  /// The button sound of every title.
  void touchsound();

  [[nodiscard]] Colour colour() const { return colours_.colour(); }

 private:
  // The steps of start(), in the order it takes them.
  void askForReview();  // shows the review prompt when its game has come
  void showScores();    // collects the last game's points, writes the scores, lets a new best rise
  void layOutForTablet();  // the larger screen's places and sizes
  void findGlow();         // the glowing emblem and its core, which the tint colours
  void
  lockOrHandOn();  // a locked title's count and break; an open one's hand-on to a pending theme

  void tint();
  void newBestBurst();
  void redirect(const std::vector<Theme>& order);
  [[nodiscard]] bool buttonsHeld() const { return keybreak_ && rules_->buttonsWaitForLock; }

  const TitleRules* rules_;
  GameState* game_;
  TitleElements ui_;
  UnlockState unlock_;
  TitleColours colours_;
  // New best.
  bool scorekousin_ = false;  // the best score rises
  bool draw_ = false;         // the burst plays out
  float y_ = -10;
  float alpha_ = 0;
  bool image1set_ = false;  // pop: the emblem fades back in
  bool imageupok_ = true;
  float image1alpha_ = 0;
  glm::vec2 bestHome_{0, 0};
  std::array<ObjectId, 8> clash_{};
  float transclash_ = 0;
  static constexpr float kClashspeed = 0.05F;  // pop: a burst piece's step a frame, world units
  AudioSource audioSource_;
  ObjectId neonobj_;     // the glowing emblem of cyber, digital and neon
  ObjectId neonchild1_;  // its core
  ObjectId newBestCopy_;
  // Lock sequence.
  bool keybreak_ = false;
  bool kagiclash_ = false;
  float keycount_ = 0;
};

}  // namespace crosstap
