#pragma once

// The round end (`feaverafter`) and each theme's row for it: the sweeps, the one continue of a
// run, and the title return with its interstitial cadence.

#include <string_view>

#include "engine/ads.h"
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/template.h"
#include "round/title_return.h"
#include "shared/game_state.h"

namespace crosstap {

/// When a title return shows an interstitial, by the game count at the play scene's start.
enum class Cadence : std::uint8_t {
  EveryThird,         // a positive multiple of 3
  EveryFourthInJapan  // a positive multiple of 4 in Japanese, of 3 in any other language
};

[[nodiscard]] bool cadenceHolds(Cadence cadence, int playcou, std::string_view language);

/// How a swept pair leaves: pop's confetti from the slot's sweep burst, or the theme's clear
/// effect copied at both halves, or (glass) at the horizontal half only, with one clear sound.
enum class SweepEffect : std::uint8_t { PopBurst, CopyEffect, CopyEffectAtHorizontal };

/// What one theme's round end does its own way.
struct RoundEndRules {
  Theme theme = Theme::Pop;
  Cadence toHyousi = Cadence::EveryThird;
  Cadence skipToHyousi = Cadence::EveryFourthInJapan;
  SweepEffect sweep = SweepEffect::PopBurst;
  std::string_view soundObject = "sound";  // carries the clear-sound player of themed sweeps
  bool keepsInterstitial = false;          // it can request an interstitial of its own
};

inline constexpr RoundEndRules kPopRoundEnd{};
inline constexpr RoundEndRules kCyberRoundEnd{
    .theme = Theme::Cyber, .sweep = SweepEffect::CopyEffect, .keepsInterstitial = true};
inline constexpr RoundEndRules kDigitalRoundEnd{
    .theme = Theme::Digital, .sweep = SweepEffect::CopyEffect, .keepsInterstitial = true};
inline constexpr RoundEndRules kNeonRoundEnd{.theme = Theme::Neon,
                                             .toHyousi = Cadence::EveryFourthInJapan,
                                             .skipToHyousi = Cadence::EveryThird,
                                             .sweep = SweepEffect::CopyEffect,
                                             .keepsInterstitial = true};
/// Glass's round end lives on its round controller's object, which also plays its clear sounds.
inline constexpr RoundEndRules kGlassRoundEnd{.theme = Theme::Glass,
                                              .toHyousi = Cadence::EveryFourthInJapan,
                                              .skipToHyousi = Cadence::EveryThird,
                                              .sweep = SweepEffect::CopyEffectAtHorizontal,
                                              .soundObject = scenesOf(Theme::Glass).roundEnd};

/// The round-end row of a theme.
constexpr const RoundEndRules& roundEndRulesOf(Theme theme) {
  switch (theme) {
    case Theme::Glass:
      return kGlassRoundEnd;
    case Theme::Cyber:
      return kCyberRoundEnd;
    case Theme::Digital:
      return kDigitalRoundEnd;
    case Theme::Neon:
      return kNeonRoundEnd;
    default:
      return kPopRoundEnd;
  }
}

/// The clear effects a themed sweep copies, one per slot (`neonpa1` … `neonpa10`).
using SlotEffects = PerSlot<Template*>;

/// The round end (`feaverafter` in pop, `feaveraftercyber`, `feaverafterdigital`,
/// `feaverafterneon`): sweeps the board at a catch and at the game over, offers the one continue
/// of a run, and returns to the title.
class feaverafter final : public Behaviour, public TitleReturn {
 public:
  static constexpr double kChoiceDelay = 0.5;  // s from the game over to the continue choice

  feaverafter(const RoundEndRules& rules, GameState& game, ObjectId continueCanvas,
              SlotEffects neonpa = {}, ObjectId countCanvas = {})
      : rules_(&rules),
        game_(&game),
        ContinueCanvas_(continueCanvas),
        neonpa_(neonpa),
        CountCanvas_(countCanvas) {}

  void start() override;

  /// The catch sweep: every other live pair goes, with its burst, for no points.
  void feaafter();
  /// The game-over sweep; half a second later the continue choice.
  void gameover();
  /// The title return of a finished run.
  void ToHyousi() override;
  /// The title return from the offer's "skip".
  void SkipToHyousi() override;
  /// A continue without a video: the countdown straight away (all but pop).
  void ContinueToMain();
  /// Creates and loads an interstitial of the round end's own (cyber, digital, neon), first
  /// destroying the one it holds if that has been reported closed. The title returns show theirs
  /// through the interstitial service instead, so the game itself never asks for one here.
  void RequestInterstitial();
  /// Notes that the round end's own interstitial has closed; no advertisement reports it.
  void HandleAdClosed() { is_close_interstitial_ = true; }
  /// Takes a pair off the board as the themed sweeps do: the clear effect copied where the rules
  /// say, then both halves destroyed. Glass's fever-run pairs leave this way too.
  void takePair(Object& horizontal, Object& vertical, Template* effect);

  [[nodiscard]] int playcou() const { return playcou_; }

 private:
  void tohyoushi();
  void sweepSlot(Slot slot);
  void clearSound();
  [[nodiscard]] bool soundsEachPair() const { return rules_->sweep != SweepEffect::PopBurst; }
  void showInterstitialIf(Cadence cadence);
  [[nodiscard]] RoundState& round() const { return game_->round(rules_->theme); }
  [[nodiscard]] RoundEndState& state() const { return game_->roundEnd(rules_->theme); }

  const RoundEndRules* rules_;
  GameState* game_;
  ObjectId ContinueCanvas_;
  SlotEffects neonpa_;
  ObjectId CountCanvas_;
  ObjectId Adobj_;
  ObjectId effectsound_;
  int playcou_ = 0;
  InterstitialId interstitial_ = -1;
  bool is_close_interstitial_ = false;
};

}  // namespace crosstap
