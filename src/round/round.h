#pragma once

// The one round every theme plays: its ten ball slots, schedules, movement, fever run and game
// over, and the templates it copies its halves from.

#include <array>
#include <cstddef>
#include <memory>

#include <glm/vec2.hpp>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/template.h"
#include "round/round_theme.h"
#include "round/rules.h"
#include "shared/game_state.h"

namespace crosstap {

/// The scale a round gives its halves on this screen and device: a share of half the screen's
/// width, a tenth less on a tablet. Scenes size the parts of their halves by it.
[[nodiscard]] float ballScaleFor(const RoundRules& rules, const World& world);

/// The templates a round copies its halves from.
struct RoundTemplates {
  PerSlot<std::array<Template*, 2>> halves;      // normal pairs and the first fever wave
  PerSlot<std::array<Template*, 2>> secondWave;  // the fever run's second wave
  std::array<Template*, 2> feverPair{};          // "feaverball1", "feaverball2"
};

/// The play controller (`pianocreate` in pop): the clock, ten ball slots, the fixed and dynamic
/// schedules, movement, the miss and the game over, the fever run and the restore of a
/// continued round. Every theme runs this round with its own rules.
class Round final : public Behaviour {
 public:
  static constexpr int kFixedEntries = 32;
  static constexpr int kFeverSteps = 20;
  static constexpr double kFeverStepMs = 100;
  static constexpr int kMaxRedraws = 64;  // a meeting point is redrawn at most this often

  Round(const RoundRules& rules, GameState& game, RoundTemplates templates,
        std::unique_ptr<RoundTheme> theme);

  void start() override;
  void update() override;

  /// The catch: remembers when the fever began.
  void feaver1start() { feaver1starttime_ = state_->mTime; }
  /// The fever run is over: remembers when, and lets a dynamic pair that fell due since the
  /// catch come at once (`a33time`).
  void feaver2end();
  /// If the next dynamic pair fell due between the catch and the fever end, it is due now.
  void a33time();
  /// One more game in the stored game count.
  void playcount();
  /// Generates slot 1's pair, as the schedules do.
  void tamaseisei() { tamaseisei(Slot{1}); }
  /// The ring has grown: the fever run's timeline starts now.
  static void startfeavertime(RoundState& round) { round.feaverstarttime = round.mTime; }
  /// Whether the last game raised the best score; it stays so until the title takes it down.
  [[nodiscard]] static bool getnewbestscore(const RoundState& round) { return round.newbestscore; }
  /// The title has shown the new best.
  static void downnewbestscore(RoundState& round) { round.newbestscore = false; }

  // What tests and the debug overlay read.
  [[nodiscard]] float speed() const { return speed_; }
  [[nodiscard]] float scalesize() const { return scalesize_; }
  [[nodiscard]] double starttime() const { return starttime_; }
  /// When entry 1 ... kFixedEntries of the fixed schedule falls due; throws std::out_of_range
  /// for any other entry.
  [[nodiscard]] double fixedTime(int entry) const {
    return a_.at(static_cast<std::size_t>(entry - 1));
  }
  [[nodiscard]] double a33() const { return a33_; }
  [[nodiscard]] glm::vec2 meetingPoint(Slot slot) const { return slots_[slot].meeting; }
  /// A half of the slot's latest pair of `wave`: 0 the horizontal one, 1 the vertical one.
  [[nodiscard]] ObjectId half(Slot slot, int index, Wave wave = Wave::First) const {
    return slots_[slot].waves[wave == Wave::First ? 0 : 1].halves[index];
  }

 private:
  /// One pair's motion: where its halves started, their velocities and the distance covered.
  struct Motion {
    float widthpos = 0;   // start x of the horizontal half
    float heightpos = 0;  // start y of the vertical half
    float xplus = 0;      // velocity of the horizontal half along x
    float yplus = 0;      // velocity of the vertical half along y
    float kyori = 0;      // distance of the horizontal half from its start
    std::array<ObjectId, 2> halves{};
    bool running = false;  // this fever wave is on its way (the first wave's pending copy aside)
  };
  struct SlotPlay {
    glm::vec2 meeting{0, 0};        // where the halves meet
    bool zahyou = false;            // keep the meeting point at the next generation
    std::array<Motion, 2> waves{};  // [0] the normal pair and first wave, [1] the second wave
    Wave latest = Wave::First;      // the wave generated last: the next slot enters opposite it
    bool gene = false;              // the first wave's copy is still to be made
    [[nodiscard]] const Motion& latestMotion() const {
      return waves[latest == Wave::First ? 0 : 1];
    }
  };

  void clock();
  void fixedSchedule();
  void dynamicSchedule();
  void moveAndMiss(Slot slot);
  void feverTimeline();
  void feverRunMove(Slot slot);
  void DelayMethod();
  void delayfeaver0();
  void storeScore();
  [[nodiscard]] float firstPairSpeed() const;
  void gameclash();
  void restoreContinued();
  void tamaseisei(Slot slot, Wave wave = Wave::First);
  [[nodiscard]] glm::vec2 drawMeetingPoint() const;
  [[nodiscard]] std::optional<Slot> freeSlotFrom(Slot wanted) const;
  [[nodiscard]] bool continued() const;
  void showScore();

  const RoundRules* rules_;
  GameState* game_;
  RoundState* state_;
  RoundTemplates templates_;
  std::unique_ptr<RoundTheme> theme_;

  // Tuning, from the rules.
  float speed_;
  float plusspeed_;
  float fsp_;
  float plus_;
  Slot tamanumber_;

  // Screen geometry.
  float heightsize_ = 0;  // visible height: also a half's distance from the meeting point
  float widthsize_ = 0;   // visible width
  float scalesize_ = 0;   // half scale and the avoid box's half side

  // Clock and schedule.
  double starttime_ = 0;
  std::array<double, kFixedEntries> a_{};      // the fixed schedule
  std::array<bool, kFixedEntries> created_{};  // its done flags
  double a33_ = 0;                             // the next dynamic generation
  double ContinueTime_ = 0;
  std::array<bool, kFeverSteps> f_{};  // fever-run steps done
  double feaver1starttime_ = 0;
  double feaver2endtime_ = 0;

  PerSlot<SlotPlay> slots_;
  bool tamafirst_ = false;  // the round's first slot-1 pair has been made
};

}  // namespace crosstap
