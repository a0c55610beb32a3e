// The lock sequence: shaking the padlock, breaking it with the lock sound, hiding the lock
// canvas and storing the theme's release.

#include "front/lock_script.h"

#include <cmath>

#include "engine/world.h"
#include "front/unlock.h"
#include "services/sound_manager.h"

namespace crosstap {

void hyousiexplode::start() { world().setTargetFrameRate(60); }

void hyousiexplode::Kagi() {
  buruburu_ = true;
  world().invoke(selfId(), kBreakDelay, [this] { kagidestroy(); });
}

void hyousiexplode::update() {
  World& w = world();
  // On the glass and digital titles a tap breaks whatever breakable thing it lands on.
  const Pointer& pointer = w.pointer();
  if ((theme_ == Theme::Glass || theme_ == Theme::Digital) &&
      (pointer.primaryPressed || pointer.secondaryPressed)) {
    Object* hit = w.raycast(pointer.screen);
    if (hit != nullptr && hit->tag == kBreakableTag && pointer.primaryPressed) {
      w.fracture().explode(w, hit->id());
    }
  }
  if (!buruburu_) return;
  Object* kagi = w.get(kagi_);
  if (kagi == nullptr) return;
  // Back and forth along x, one swing every 0.16 s.
  const double t = std::fmod(world().time().now, 2.0 * kShake);
  const auto x = static_cast<float>(t < kShake ? t : 2.0 * kShake - t);
  kagi->transform.position = {x, self().transform.position.x, 1};
}

void hyousiexplode::kagidestroy() {
  World& w = world();
  Fracture& shatterer = w.fracture();
  if (theme_ == Theme::Glass) {
    shatterer.settings.radius = 3.0F;
    shatterer.settings.force = 20.0F;
    shatterer.settings.fragments = 50;
  }
  shatterer.explode(w, kagi_);
  if (theme_ == Theme::Glass) {
    shatterer.settings.radius = 3.0F;
    shatterer.settings.force = 10.0F;
    shatterer.settings.fragments = 16;
  }
  w.setActive(canvas_, false);
  if (SoundManager* sounds = SoundManager::Instance(w, Theme::Pop)) {
    sounds->PlaySE(static_cast<int>(TitleEffect::LockBreak));
  }
  w.prefs().setInt(releaseKey(theme_), 1);
}

void hyousiexplode::glassexplode() { world().fracture().explode(world(), glasscircle_); }

}  // namespace crosstap
