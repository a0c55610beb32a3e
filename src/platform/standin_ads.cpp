// The placeholder cards' life: loading (which fails offline), showing, running out or closed
// early, and the video's events, held until the frame loop hands them on.

#include "platform/standin_ads.h"

#include <algorithm>

namespace crosstap {

InterstitialId StandinAds::createInterstitial(const std::string& /*adUnit*/) {
  const InterstitialId id = nextInterstitial_++;
  interstitials_.emplace(id, false);
  return id;
}

void StandinAds::loadInterstitial(InterstitialId ad) {
  if (auto it = interstitials_.find(ad); it != interstitials_.end()) it->second = !offline_;
}

void StandinAds::showInterstitial(InterstitialId ad) {
  const auto it = interstitials_.find(ad);
  if (it == interstitials_.end()) return;
  if (!it->second || card_) {
    interstitials_.erase(it);  // nothing to show: let it go
    return;
  }
  card_ = Card{CardKind::Interstitial, 0, ad};
}

void StandinAds::destroyInterstitial(InterstitialId ad) { interstitials_.erase(ad); }

void StandinAds::loadRewarded(const std::string& /*adUnit*/) {
  if (offline_) {
    rewardedLoaded_ = false;
    events_.push_back(Event::FailedToLoad);
    return;
  }
  rewardedLoaded_ = true;
}

void StandinAds::showRewarded() {
  if (!rewardedLoaded_ || card_) return;
  rewardedLoaded_ = false;
  card_ = Card{CardKind::Rewarded, 0, -1};
}

void StandinAds::addListener(RewardedListener* listener) { listeners_.push_back(listener); }

void StandinAds::removeListener(RewardedListener* listener) { std::erase(listeners_, listener); }

void StandinAds::advance(double seconds) {
  if (!card_) return;
  card_->elapsed += seconds;
  if (card_->elapsed >= kCardSeconds) close(/*finished=*/true);
}

void StandinAds::closeEarly() {
  if (card_) close(/*finished=*/false);
}

void StandinAds::close(bool finished) {
  const Card card = *card_;
  card_.reset();
  if (card.kind == CardKind::Interstitial) {
    interstitials_.erase(card.interstitial);  // a shown interstitial is released when it closes
    return;
  }
  if (finished) events_.push_back(Event::Rewarded);
  events_.push_back(Event::Closed);
}

void StandinAds::deliver() {
  std::vector<Event> events;
  events.swap(events_);
  for (Event event : events) {
    const auto listeners = listeners_;
    for (RewardedListener* listener : listeners) {
      switch (event) {
        case Event::Rewarded:
          listener->onRewarded();
          break;
        case Event::Closed:
          listener->onClosed();
          break;
        case Event::FailedToLoad:
          listener->onFailedToLoad();
          break;
      }
    }
  }
}

}  // namespace crosstap
