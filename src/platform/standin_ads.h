#pragma once

// Advertising with no network behind it: placeholder cards stand in for the videos and the
// interstitials, so every path through an ad can be played on the desktop.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads.h"

namespace crosstap {

/// The built-in advertising service. It reaches no network: a video or an interstitial is a
/// placeholder card that runs for `kCardSeconds` and then closes itself. Offline, every load
/// fails. Events wait for the frame loop to `deliver` them.
class StandinAds final : public Advertising {
 public:
  static constexpr double kCardSeconds = 3.0;

  enum class CardKind : std::uint8_t { Rewarded, Interstitial };
  struct Card {
    CardKind kind = CardKind::Rewarded;
    double elapsed = 0;
    InterstitialId interstitial = -1;
    [[nodiscard]] double progress() const { return elapsed / kCardSeconds; }
  };

  explicit StandinAds(bool offline) : offline_(offline) {}

  InterstitialId createInterstitial(const std::string& adUnit) override;
  void loadInterstitial(InterstitialId ad) override;
  void showInterstitial(InterstitialId ad) override;
  void destroyInterstitial(InterstitialId ad) override;

  void loadRewarded(const std::string& adUnit) override;
  [[nodiscard]] bool rewardedLoaded() const override { return rewardedLoaded_; }
  void showRewarded() override;
  void addListener(RewardedListener* listener) override;
  void removeListener(RewardedListener* listener) override;

  /// The card on screen, if any.
  [[nodiscard]] const std::optional<Card>& card() const { return card_; }
  /// Runs the card for `seconds`; at its end it closes itself (a video then counts as watched).
  void advance(double seconds);
  /// The player closed the card before its end.
  void closeEarly();
  /// Hands the waiting events to their listeners.
  void deliver();
  /// Interstitials created and not yet released.
  [[nodiscard]] std::size_t heldInterstitials() const { return interstitials_.size(); }

 private:
  enum class Event : std::uint8_t { Rewarded, Closed, FailedToLoad };
  void close(bool finished);

  bool offline_;
  bool rewardedLoaded_ = false;
  std::optional<Card> card_;
  std::map<InterstitialId, bool> interstitials_;  // id -> loaded
  InterstitialId nextInterstitial_ = 1;
  std::vector<RewardedListener*> listeners_;
  std::vector<Event> events_;
};

}  // namespace crosstap
