// The review prompt in the device's language, the store links, and the gift box's shake, coins
// and points.

#include "front/store_links.h"

#include <cmath>

#include "engine/world.h"
#include "services/sound_manager.h"
#include "shared/keys.h"

namespace crosstap {

namespace {

// The separators keep other codes out: "ja", "ja-JP" and "ja_JP" match, while a longer code such
// as "jav" does not.
bool japanese(const World& world) {
  const std::string& language = world.device().language;
  return language == "ja" || language.starts_with("ja-") || language.starts_with("ja_");
}

}  // namespace

void canvashyouka::start() {
  World& w = world();
  const bool ja = japanese(w);
  w.at(myText_).text->text =
      ja ? "プレイしていただきありがとうございます。よろしければレビューをお願いします。"
         : "Rate to support this app";
  w.at(reviewText_).text->text = ja ? "レビュー" : "Rate";
  w.at(notreviewText_).text->text = ja ? "しない" : "No,";
}

// The prompt closes first on every platform; on one that is neither Android nor iOS that is all
// that happens.
void canvashyouka::tostore() {
  World& w = world();
  self().active = false;
  const GameConfig& config = game_->config;
  if (w.device().platform == Platform::Android) {
    w.links().open(config.androidListing);
  } else if (w.device().platform == Platform::Ios) {
    w.links().open(config.iosRating);
  }
}

void canvashyouka::notreview() { self().active = false; }

void star::hoshi() {
  World& w = world();
  const GameConfig& config = game_->config;
  if (w.device().platform == Platform::Android) {
    w.links().open(config.androidListing);
  } else if (w.device().platform == Platform::Ios) {
    w.links().open(config.iosPage);
  }
  // Stored whatever the platform, so the click is remembered even where no link was opened.
  w.prefs().setInt(keys::kStarClick, 1);
}

void present::update() {
  World& w = world();
  const Pointer& pointer = w.pointer();
  // touchend_ is set by the first hit and not cleared here, so later taps cannot queue a second
  // opening and a second gift.
  if (!touchend_ && (pointer.primaryPressed || pointer.secondaryPressed)) {
    if (const Object* hit = w.raycast(pointer.screen); hit != nullptr && hit->name == "present1") {
      w.invoke(selfId(), 0.6, [this] { presentdestroy(); });
      touch_ = true;
      touchend_ = true;
    }
  }
  if (touch_) {
    // A triangle wave along x: t runs from 0 to 0.16 s and x climbs to 0.08, then falls back. At t
    // = 0.10, x is 0.06.
    const double t = std::fmod(w.time().now, 0.16);
    const auto x = static_cast<float>(t < 0.08 ? t : 0.16 - t);
    Object& box = self();
    box.transform.position = {x, box.transform.position.y, 1};
  }
}

void present::presentdestroy() {
  World& w = world();
  Object& box = self();
  if (coinpar1_ != nullptr) {
    coinpar2_ = w.instantiate(*coinpar1_, box.transform.position).id();
    // The coins outlive the hidden box by 2.5 s.
    w.destroyAfter(coinpar2_, 2.5);
  }
  // The coins are placed from the box's position above, and only then is the box hidden.
  box.active = false;
  SoundManager* sounds = SoundManager::Instance(w, Theme::Pop);
  if (sounds == nullptr) return;
  sounds->PlaySE(static_cast<int>(TitleEffect::GiftBox));
  w.prefs().addInt(keys::kPoint, kGift);
  // Read back after the addition, so the text shows the new total: 200 stored points become 500.
  const int point = w.prefs().getInt(keys::kPoint);
  if (Object* shown = w.findByName("pointtext"); shown && shown->text)
    shown->text->text = std::to_string(point);
  // With touchend_ still set, clearing this makes opened() true.
  touch_ = false;
}

}  // namespace crosstap
