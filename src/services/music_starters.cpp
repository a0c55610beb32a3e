// Starting a theme's title or play music, and counting the round starts the review prompt
// reads.

#include "services/music_starters.h"

#include <array>

#include "engine/world.h"
#include "services/sound_manager.h"
#include "shared/keys.h"

namespace crosstap {

namespace {

/// The other themes whose music a title starter stops, in the order it stops them.
std::array<Theme, 4> othersOf(Theme theme) {
  switch (theme) {
    case Theme::Pop:
      return {Theme::Glass, Theme::Neon, Theme::Digital, Theme::Cyber};
    case Theme::Glass:
      return {Theme::Pop, Theme::Neon, Theme::Digital, Theme::Cyber};
    case Theme::Cyber:
      return {Theme::Pop, Theme::Glass, Theme::Neon, Theme::Digital};
    case Theme::Digital:
      return {Theme::Pop, Theme::Glass, Theme::Neon, Theme::Cyber};
    case Theme::Neon:
      return {Theme::Pop, Theme::Glass, Theme::Digital, Theme::Cyber};
  }
  return {};
}

}  // namespace

void bgmstart::start() {
  World& w = world();
  for (Theme other : othersOf(theme_)) {
    if (!game_->musicOn[indexOf(other)]) continue;
    SoundManager* service = SoundManager::Instance(w, other);
    if (service == nullptr) return;
    service->StopBGM();
    game_->musicOn[indexOf(other)] = false;
  }
  SoundManager* own = SoundManager::Instance(w, theme_);
  if (own == nullptr) return;
  own->PlayBGM(0);
  game_->musicOn[indexOf(theme_)] = true;
}

void bgmmain::start() {
  World& w = world();
  SoundManager* service = SoundManager::Instance(w, theme_);
  if (service == nullptr) return;  // and the start is not counted
  service->PlayBGM(1);
  const char* count = theme_ == Theme::Glass     ? keys::kGlassPlays
                      : theme_ == Theme::Cyber   ? keys::kCyberPlays
                      : theme_ == Theme::Digital ? keys::kDigitalPlays
                                                 : nullptr;
  if (count != nullptr) w.prefs().addInt(count, 1);
}

}  // namespace crosstap
