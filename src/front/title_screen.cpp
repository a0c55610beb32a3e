// A title at work: best and last score, the new-best animation, the tint, the tablet layout,
// the lock sequence and the hand-on to any other pending unlock.

#include "front/title_screen.h"

#include <cmath>

#include "engine/particles.h"
#include "engine/world.h"
#include "front/lock_script.h"
#include "round/round.h"
#include "services/sound_manager.h"
#include "shared/eight_way.h"
#include "shared/keys.h"

namespace crosstap {

namespace {

// Lets channels and alphas be written on the 0 to 255 scale: 100 * k255 is about 0.39.
constexpr float k255 = 1.0F / 255.0F;

// The five alphas in braces go to classic1 to classic5 in that order. A std::nullopt leaves its
// picture untinted, because TitleColours::tint passes over it.
constexpr TitleRules kPopTitle{
    Theme::Pop, 0.005F,    {0, 0, 0, 1}, 0,
    4,          7,         89,           {30 * k255, 30 * k255, 30 * k255, 30 * k255, 30 * k255},
    30 * k255,  30 * k255, std::nullopt, std::nullopt,
    false};
constexpr TitleRules kGlassTitle{
    Theme::Glass, 0.005F,    {0, 0, 0, 1}, 0,   7, 6, 180, {1, 1, 1, 1, 1}, 100 * k255,
    std::nullopt, 20 * k255, std::nullopt, true};
// Shared by cyber, digital and neon: red and green turn back at about 0.39, while blue sinks
// almost to nothing.
constexpr Colour kTrioFloor{100 * k255, 100 * k255, 1 * k255, 1};
// Here classic5 is fully opaque and the other four stay faint; digital does the same with classic4
// and neon with classic3.
constexpr TitleRules kCyberTitle{Theme::Cyber,
                                 0.003F,
                                 kTrioFloor,
                                 100 * k255,
                                 7,
                                 6,
                                 190,
                                 {100 * k255, 100 * k255, 100 * k255, 100 * k255, 1},
                                 150 * k255,
                                 std::nullopt,
                                 120 * k255,
                                 20 * k255,
                                 false};
constexpr TitleRules kDigitalTitle{Theme::Digital,
                                   0.003F,
                                   kTrioFloor,
                                   100 * k255,
                                   7,
                                   6,
                                   190,
                                   {100 * k255, 100 * k255, 100 * k255, 1, 100 * k255},
                                   150 * k255,
                                   std::nullopt,
                                   120 * k255,
                                   20 * k255,
                                   true};
constexpr TitleRules kNeonTitle{Theme::Neon, 0.003F,
                                kTrioFloor,  100 * k255,
                                7,           6,
                                190,         {100 * k255, 100 * k255, 1, 100 * k255, 100 * k255},
                                150 * k255,  std::nullopt,
                                120 * k255,  20 * k255,
                                true};

bool isTablet(const DeviceInfo& device) { return isTabletModel(device.model); }

}  // namespace

// The rules are constants that live as long as the program, so a caller may keep the address. A
// value outside the enum falls through the switch to pop's rules.
const TitleRules& titleRulesOf(Theme theme) {
  switch (theme) {
    case Theme::Pop:
      return kPopTitle;
    case Theme::Glass:
      return kGlassTitle;
    case Theme::Cyber:
      return kCyberTitle;
    case Theme::Digital:
      return kDigitalTitle;
    case Theme::Neon:
      return kNeonTitle;
  }
  return kPopTitle;
}

void TitleScreen::awake() {
  // A released theme never shows its lock.
  unlock_ = UnlockState::read(world().prefs());
  if (rules_->theme != Theme::Pop && unlock_.releaseOf(rules_->theme) == 1) {
    world().setActive(ui_.releasecanvas, false);
    world().setActive(ui_.kagi, false);
  }
}

// The order matters. showScores sets bestHome_ and may start the rise before the tablet layout
// shifts both, the colour is begun before it is first painted, and lockOrHandOn comes last because
// it may ask for another scene.
void TitleScreen::start() {
  World& w = world();
  w.setTargetFrameRate(60);
  // Ties the size of pop's burst pieces to the screen's width in world units; newBestBurst uses it
  // as their scale.
  transclash_ = w.camera().screenBottomRight().x / 9;
  audioSource_ = AudioSource(w.audio());
  unlock_ = UnlockState::read(w.prefs());
  askForReview();
  showScores();
  if (isTablet(w.device())) layOutForTablet();
  findGlow();
  colours_.begin(w.random().rangeInclusive(1, 3));
  // The emblem takes its first colour even when a new best is about to rise over it.
  colours_.tint(w, true, w.get(ui_.glasscircle));
  lockOrHandOn();
}

void TitleScreen::askForReview() {
  World& w = world();
  Prefs& prefs = w.prefs();
  const Theme theme = rules_->theme;
  // The review prompt: glass at its sixth game, digital at its first on Android; cyber only
  // remembers its first game.
  if (theme == Theme::Glass && prefs.getInt(keys::kGlassReviewShown) == 0 &&
      prefs.getInt(keys::kGlassPlays) == 6) {
    w.setActive(ui_.reviewcanvas, true);
    // Stored as soon as the prompt opens, so coming back to the title with the count still at 6
    // does not open it again.
    prefs.setInt(keys::kGlassReviewShown, 1);
  }
  if (theme == Theme::Digital && prefs.getInt(keys::kDigitalPlays) == 1 &&
      prefs.getInt(keys::kDigitalReviewShown) == 0 && w.device().platform == Platform::Android) {
    w.setActive(ui_.reviewcanvas, true);
    prefs.setInt(keys::kDigitalReviewShown, 1);
  }
  if (theme == Theme::Cyber && prefs.getInt(keys::kCyberReviewShown) == 0 &&
      prefs.getInt(keys::kCyberPlays) == 1) {
    prefs.setInt(keys::kCyberReviewShown, 1);
  }
}

void TitleScreen::showScores() {
  World& w = world();
  Prefs& prefs = w.prefs();
  const Theme theme = rules_->theme;
  RoundState& round = game_->round(theme);
  // The last game's points: pop adds its score to the points; the others only take the flag.
  const int best = prefs.getInt(keys::kBestScore);
  const int last = prefs.getInt(keys::kScore);
  // The flag is taken down once read, so loading the title again does not add the same score
  // twice.
  if (round.pointget) {
    if (theme == Theme::Pop) prefs.addInt(keys::kPoint, last);
    round.pointget = false;
  }
  const int point = prefs.getInt(keys::kPoint);
  if (theme == Theme::Digital) w.at(ui_.pointtext).text->text = std::to_string(point);
  Object& besttext = w.at(ui_.besttext);
  besttext.text->text = std::to_string(best);
  w.at(ui_.scoretext).text->text = std::to_string(last);
  // The rise ends where the best score rests, so it is measured from below that.
  bestHome_ = {besttext.transform.position.x,
               besttext.transform.position.y - rules_->riseEnd - rules_->riseStep / 2};

  // A new best rises from a large size into its place.
  if (Round::getnewbestscore(round)) {
    // Size and height start together here; update then changes both by a fixed amount a frame
    // until y_ passes riseEnd.
    besttext.text->fontSize = 300;
    y_ = -10;
    besttext.transform.position.y = bestHome_.y + y_;
    scorekousin_ = true;
    Round::downnewbestscore(round);
  }
}

void TitleScreen::layOutForTablet() {
  World& w = world();
  const Theme theme = rules_->theme;
  w.at(ui_.logotext).transform.position.y = 333;
  w.at(ui_.thematext).transform.position.y = 230;
  w.at(ui_.taptostarttext).transform.position.y = -330;
  // The emblem moves down (pop also shrinks it); what it holds moves with it.
  if (Object* circle = w.get(ui_.circle)) {
    // The old height is read before anything moves, since every part shifts by the difference. On
    // a theme other than pop, an emblem at 10 goes to -82 and its parts each move by -92.
    const float from = circle->transform.position.y;
    const float to = theme == Theme::Pop ? 20.0F : -82.0F;
    if (theme == Theme::Pop && circle->image) circle->image->size = {350, 350};
    for (const char* name : {"circle rim", "backimage", "haguruma", "rotate", "best label",
                             "besttext", "last label", "scoretext"}) {
      if (Object* part = w.findByName(name)) part->transform.position.y += to - from;
    }
    if (Object* rim = w.findByName("circle rim"); rim && rim->image && theme == Theme::Pop) {
      // 12 more than the emblem's 350, which leaves a rim of 6 on each side when the two share a
      // centre.
      rim->image->size = {362, 362};
    }
    circle->transform.position.y = to;
    // update places the best score from bestHome_ each frame of the rise, so without this shift
    // the text would jump back to its old height.
    bestHome_.y += to - from;
    // The glow, and glass's ball, stay with the emblem they light.
    const float emblemWorldY = w.camera().canvasToWorld({0, to}).y;
    if (Object* glow = w.findByName("neoncircle")) {
      glow->transform.position.y = emblemWorldY;
      if (Object* core = w.findChild(*glow, "paren"))
        core->transform.position.y = glow->transform.position.y;
    }
    if (Object* ball = w.get(ui_.glasscircle)) ball->transform.position.y = emblemWorldY;
  }
  // Pop and glass widen their first four theme buttons; the dark themes the second to the
  // fourth, and their first triangle.
  const bool light = theme == Theme::Pop || theme == Theme::Glass;
  for (const char* name : {light ? "classic1" : "tri1", "classic2", "classic3", "classic4"}) {
    if (Object* button = w.findByName(name); button && button->image) {
      button->image->size = {110, 110};
    }
  }
}

// Keeps the ids for the per-frame work in update. On a title without a glow they stay unset, and
// the users check for a null object.
void TitleScreen::findGlow() {
  World& w = world();
  if (Object* glow = w.findByName("neoncircle")) {
    neonobj_ = glow->id();
    if (Object* core = w.findChild(*glow, "paren")) neonchild1_ = core->id();
  }
}

void TitleScreen::lockOrHandOn() {
  World& w = world();
  const Theme theme = rules_->theme;
  // A title still locked never hands on from here; it does so from update, after its own lock has
  // broken.
  if (theme != Theme::Pop && unlock_.releaseOf(theme) == 0) {
    if (Object* count = w.get(ui_.counttext); count && count->text)
      count->text->text = std::to_string(unlock_.playcount);
    if (unlock_.milestone(theme)) keybreak_ = true;  // the lock breaks from the first frame
    return;
  }
  if (unlock_.releaseOf(theme) == 1) redirect(redirectsBeforeStart(theme));
}

void TitleScreen::redirect(const std::vector<Theme>& order) {
  // The walk does not stop at the first match: loadScene is called for each pending theme, in the
  // order of the list.
  for (Theme other : order) {
    if (unlock_.pending(other)) world().loadScene(std::string(scenesOf(other).title));
  }
}

// A chain of stages joined by flags: the rise (scorekousin_) leads to the burst and its fade
// (draw_), and on pop to the emblem's return (image1set_). The stages stand in that order, so one
// that ends hands over within the same frame. The tint comes after them and leaves the emblem
// alone until they are done.
void TitleScreen::update() {
  World& w = world();
  if (keybreak_) {
    // Kagi must run once only, since each call queues another break. It breaks the lock and stores
    // the release after 0.6 s, so the hand-on at 1.5 s comes about 0.9 s later.
    if (!kagiclash_) {
      w.behaviourOn<hyousiexplode>(w.at(ui_.Demo).name).Kagi();
      kagiclash_ = true;
    }
    keycount_ += w.time().deltaTime;
    if (keycount_ > 1.5F) {
      redirect(redirectsAfterLock(rules_->theme));
      keybreak_ = false;
    }
  }

  if (scorekousin_) {
    Object& besttext = w.at(ui_.besttext);
    // A fixed amount per frame, not scaled by deltaTime, so the length of the rise follows the
    // frame rate that start asks for.
    y_ += rules_->riseStep;
    besttext.text->fontSize -= rules_->shrinkStep;
    besttext.transform.position.y = bestHome_.y + y_;
    if (y_ > rules_->riseEnd) {
      // Called before draw_ goes up, because it sets the alpha_ that the fade on pop counts down
      // from.
      newBestBurst();
      scorekousin_ = false;
      draw_ = true;
    }
  }

  if (draw_) {
    if (rules_->theme == Theme::Pop) {
      // From 30/255, about 0.118, this takes some 118 frames, close to 2 s at 60 frames a second.
      alpha_ -= 0.001F;
      for (std::size_t k = 0; k < 8; ++k) {
        if (Object* piece = w.get(clash_[k])) {
          piece->sprite->colour = colour().withAlpha(alpha_);
          piece->transform.position += eightWayStep(static_cast<int>(k), kClashspeed);
        }
      }
      if (alpha_ < 0) {
        for (ObjectId piece : clash_) w.destroy(piece);
        if (Object* circle = w.get(ui_.circle); circle && circle->image) {
          // The emblem comes back fully transparent, and the image1set_ stage below fades it in
          // from there.
          circle->active = true;
          circle->image->look.colour = colour().withAlpha(0);
        }
        image1alpha_ = 0;
        image1set_ = true;
        draw_ = false;
      }
    } else if (rules_->theme == Theme::Glass) {
      // The ball comes back as a dark gem lit only by its glow, and stays so.
      alpha_ += 0.01F;
      if (Object* ball = w.get(ui_.glasscircle); ball && ball->mesh) {
        ball->active = true;
        ball->mesh->material.set("_Color", {0, 0, 0, alpha_});
      }
      if (alpha_ > 1) draw_ = false;
    } else {
      // The glow comes back and its core brightens to half.
      if (Object* glow = w.get(neonobj_)) glow->active = true;
      // Counted from 0, the core reaches 128/255 in about 126 frames on neon and about 251 on the
      // other themes of this branch.
      alpha_ += rules_->theme == Theme::Neon ? 0.004F : 0.002F;
      if (Object* core = w.get(neonchild1_); core && core->particles) {
        core->particles->settings.startColor = {128 * k255, 128 * k255, 128 * k255, alpha_};
      }
      if (alpha_ >= 128 * k255) draw_ = false;
    }
  }

  if (image1set_) {
    image1alpha_ += 0.001F;
    if (Object* circle = w.get(ui_.circle); circle && circle->image) {
      circle->image->look.colour = colour().withAlpha(image1alpha_);
    }
    // The fade in mirrors the fade out: 0.001 a frame up to 30/255, again about 118 frames.
    // imageupok_ then lets tint colour the emblem once more.
    if (image1alpha_ >= 30 * k255) {
      image1set_ = false;
      imageupok_ = true;
    }
  }

  // The step comes before the painting, so the particles, buttons and lock all show the same
  // colour in a frame.
  colours_.step();
  colours_.tintParticles(w, neonobj_, neonchild1_);
  tint();

  // unlock_ is the state read in start, so this still runs after the lock has broken; the null
  // checks cover objects that are gone by then.
  if (rules_->theme != Theme::Pop && unlock_.releaseOf(rules_->theme) == 0) {
    if (Object* lock = w.get(ui_.kagi); lock && lock->mesh)
      lock->mesh->material.set("_Color", colour());
    // The lock's caption, and on digital the game count beside it, take the colour too.
    for (Object* caption : {w.get(ui_.unlockcointext), w.get(ui_.counttext), w.get(ui_.count50)}) {
      if (caption != nullptr && caption->text)
        caption->text->colour = colour().withAlpha(150 * k255);
    }
  }
}

void TitleScreen::newBestBurst() {
  World& w = world();
  // A title without a sound name skips the sound and still shows its burst.
  if (!ui_.newBestSound.empty()) audioSource_.playOneShot(w.audio().clip(ui_.newBestSound));
  if (rules_->theme == Theme::Pop) {
    if (Object* circle = w.get(ui_.circle)) circle->active = false;
    imageupok_ = false;
    alpha_ = 30 * k255;
    const float top = w.camera().screenTopLeft().y;
    for (std::size_t k = 0; k < 8; ++k) {
      // An empty slot is skipped and its clash_ entry left as it was.
      Template* t = ui_.clashno[k];
      if (t == nullptr) continue;
      // Scale and colour go into the template before instantiate, so the new piece starts with
      // them.
      t->def.transform.scale = {transclash_, transclash_, transclash_};
      if (t->def.sprite) t->def.sprite->colour = colour().withAlpha(alpha_);
      // The ids are kept so that update can move and fade the pieces, then destroy them.
      clash_[k] = w.instantiate(*t, {0, top / 8, 0}).id();
    }
  } else if (rules_->theme == Theme::Glass) {
    w.behaviourOn<hyousiexplode>(w.at(ui_.Demo).name).glassexplode();
  } else if (ui_.newBestParticles != nullptr) {
    if (Object* glow = w.get(neonobj_)) glow->active = false;
    alpha_ = 0;
    const float top = w.camera().screenTopLeft().y;
    Object& burst = w.instantiate(*ui_.newBestParticles, {0, top / 7, 0});
    newBestCopy_ = burst.id();
    if (burst.particles) {
      // Uses the same keys as TitleColours::tintParticles, but the dimmed channels are fixed: red
      // in key 3 and blue in key 1, whatever the colour's order. A red of 1 becomes about 0.59.
      auto animation = burst.particles->colorAnimation.value_or(std::array<Colour, 5>{});
      const Colour c = colour();
      animation[3] = {c.r * 150 * k255, c.g, c.b, 200 * k255};
      animation[2] = c.withAlpha(200 * k255);
      animation[1] = {c.r, c.g, c.b * 100 * k255, 100 * k255};
      burst.particles->colorAnimation = animation;
    }
    // The burst is held by id, not by reference, because the call comes half a second after this
    // method has returned.
    w.invoke(selfId(), 0.5, [this] { world().destroy(newBestCopy_); });
  }
}

void TitleScreen::tint() {
  World& w = world();
  // While the rise, the burst or the fade in is running, update sets the emblem's alpha itself;
  // tinting it here as well would overwrite that with the theme's fixed alpha.
  colours_.tint(w, imageupok_ && !scorekousin_ && !draw_, w.get(ui_.glasscircle));
}

void TitleScreen::play() {
  if (buttonsHeld()) return;
  world().loadScene(std::string(scenesOf(rules_->theme).play));
}

void TitleScreen::toTitle(Theme theme) {
  // Choosing the theme already on screen does nothing, so its scene is not loaded again.
  if (buttonsHeld() || theme == rules_->theme) return;
  world().loadScene(std::string(scenesOf(theme).title));
}

void TitleScreen::touchsound() {
  // TitleEffect numbers the pop service's clips, so the button sound comes from pop on every
  // title. Without that service the tap is silent.
  if (SoundManager* sounds = SoundManager::Instance(world(), Theme::Pop)) {
    sounds->PlaySE(static_cast<int>(TitleEffect::Button));
  }
}

}  // namespace crosstap
