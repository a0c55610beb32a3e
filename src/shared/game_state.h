#pragma once

// The state that outlives a scene: each theme's round, ball slots and fever-pair memory, the
// earlier rounds, the glass backdrop's colour and the services' settings.

#include <array>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/colour.h"
#include "engine/handle.h"
#include "shared/slot.h"
#include "shared/theme.h"

namespace crosstap {

/// Where a round is in its fever.
enum class FeverState : std::uint8_t {
  Normal,  // pairs come on the schedules
  Intro,   // the fever pair was caught; the ring grows and nothing moves
  Run,     // twenty self-clearing pairs
};

/// The score text's pulse after a point.
enum class ScorePulse : std::uint8_t { Idle, Growing, Shrinking };

/// What a theme's round keeps between frames and over scene loads: the score, the fever, which
/// slots hold a live pair, and what the title screen and a continued round read back.
struct RoundState {
  int count = 0;                           // the round's score
  double mTime = 0;                        // the round clock, ms of game time
  double feaverstarttime = 0;              // clock when the fever run began
  PerSlot<bool> tamadraw;                  // slot holds a live pair
  FeverState feaver = FeverState::Normal;  // fever state
  /// Fever draw of each slot: 1 when its latest pair is the fever pair, 2 to 11 a normal pair,
  /// 0 never drawn. Never reset, so a drawn 1 blocks the others for as long as it stands.
  PerSlot<int> feaverappear;
  ScorePulse scoreup = ScorePulse::Idle;
  glm::vec3 aTapPoint{0, 0, 0};  // where the fever run's last self-clear happened
  /// Colour drawn for each slot's latest pair, where the round draws it (cyber, digital, neon).
  PerSlot<Colour> slotColour;
  PerSlot<bool> over;  // the slot's pair once went too far; never reset
  /// Clock at the end of the last fever of this round; fixed entries at or before it are skipped.
  std::optional<double> feaverendTime;
  bool newbestscore = false;  // the last game raised the best score; the title shows it
  bool pointget = false;      // points are pending for the title screen
  float pluscount = 0;        // 10 ms cuts of the dynamic interval in this run
  double durationtime = 0;    // clock time from the round's start to its game over
};

/// A slot's colour and last tap point, as its ball script left them. The clear effects of the
/// slot read the colour, so they show the slot's most recent pair.
struct BallSlot {
  Colour colour{0, 0, 0, 1};
  glm::vec3 aTapPoint{0, 0, 0};
};

/// The fever-pair script's own memory: its last tap point and, in pop, the colour a fever half
/// takes when the overlap ends.
struct FeverPairState {
  glm::vec3 aTapPoint{0, 0, 0};
  Colour colour{0, 0, 0, 1};
};

/// What a theme's round-end keeps over the reload of a continued game.
struct RoundEndState {
  bool continueOn = false;  // the continue offer has been shown in this run
  /// Where the halves of each swept pair were: [0] the horizontal half, [1] the vertical one.
  PerSlot<std::array<glm::vec3, 2>> posfea;
};

/// The ten-slot prototype round. It begins with its score and flags cleared; what is left when
/// it ends is what the game-over scene and the ring tint read.
struct TenSlotState {
  int count = 0;               // `cybercreate`'s score
  PerSlot<bool> tamadraw;      // slot holds a live pair
  PerSlot<Colour> slotColour;  // drawn at each spawn of the slot; the ring tint reads slot 1's
};

/// A three-slot prototype round: its score and, per slot, whether its pair went too far.
struct ThreeSlotState {
  int count = 0;
  std::array<bool, 3> destroy{};  // slot 1 to 3's pair went too far; it moves no more
};

/// The earlier play code's rounds, each in a scene of its own.
struct LegacyState {
  TenSlotState cyber;      // `cybercreate`
  ThreeSlotState circle;   // `circlecreate`
  ThreeSlotState degital;  // `degitalcreate`
  /// The three-slot ball scripts' slot colours and tap points, read by their bursts.
  std::array<BallSlot, 3> degitalSlots;
  /// The colour each burst of `degitalclash` hands its fragments.
  std::array<Colour, 3> degitalclashColour{};
  int lastScore = 0;  // the score of the last earlier round to end, shown by "GAMEOVER"
  /// The earlier ball scripts of the pop and digital rounds: each family's slot colours and tap
  /// points, which their bursts, rings and fragments read.
  PerSlot<BallSlot> cyberSlots;    // `cybersyoutotu`
  PerSlot<BallSlot> digitalSlots;  // `digitalsyoutotu`
  PerSlot<BallSlot> pianoSlots;    // `pianosyoutotu`
  PerSlot<Colour> pianoRing;       // each `pianoclash`'s last ring colour, read as its ring starts
  Colour triangleColour{0, 0, 0, 1};  // `triangleclash`'s last colour, read as its pieces start
};

/// The glass background's colour in a run: its backdrop draws it, and the fever-end pane that
/// shatters over it takes it. It stays over a continue.
struct GlassBackdrop {
  Colour run = kClear;
  Colour cycle = kClear;  // the hue that every colour cycle of a scene steps in turn
};

/// Settings that reach the game's services: advertising units and store links.
struct GameConfig {
  std::string interstitialUnit = "standin-interstitial";
  std::string rewardedUnit = "standin-rewarded";
  std::string androidListing;  // the game in the Android store; empty opens nothing
  std::string iosRating;       // its rating page in the iOS store
  std::string iosPage;         // its page in the iOS store
};

/// Everything that outlives a scene, owned by the application, so that each test starts clean.
struct GameState {
  std::array<RoundState, kThemes.size()> rounds;
  std::array<RoundEndState, kThemes.size()> roundEnds;
  std::array<FeverPairState, kThemes.size()> feverPairs;
  std::array<PerSlot<BallSlot>, kThemes.size()> ballSlots;
  std::array<bool, kThemes.size()> musicOn{};  // that theme's title music was started
  LegacyState legacy;                          // the earlier play code's rounds
  GlassBackdrop glassBackdrop;                 // the glass background's colour in a run
  ObjectId videoManager;                       // the one rewarded-video manager
  GameConfig config;

  RoundState& round(Theme theme) { return rounds[indexOf(theme)]; }
  RoundEndState& roundEnd(Theme theme) { return roundEnds[indexOf(theme)]; }
  FeverPairState& feverPair(Theme theme) { return feverPairs[indexOf(theme)]; }
  BallSlot& ballSlot(Theme theme, Slot slot) { return ballSlots[indexOf(theme)][slot]; }
};

}  // namespace crosstap
