#pragma once

// The glass look, shared by the glass play scenes: lit, faceted, translucent gems that roll,
// crystal shards, the fever ring and the pane that shatters at the fever end.

#include <string>

#include "engine/behaviour.h"
#include "engine/colour.h"
#include "engine/mesh.h"
#include "engine/template.h"
#include "fever/round_end.h"
#include "scenes/round_ui.h"
#include "shared/game_state.h"

namespace crosstap {

class World;

namespace glasslook {

/// Deep blue-black ground.
inline constexpr Colour kGround = rgb(0x04060E);
/// The quiet score: a soft periwinkle, dim beside the gems yet clear on every run's tint of the
/// ground, whose teal and green swallow a colour only a shade above it, and through the pane of
/// the run's colour that shatters in front of it at the fever end.
inline constexpr Colour kScoreInk = rgb(0x8FA3D4);
/// Ice white, for glints and the overlap mark.
inline constexpr Colour kIce = rgb(0xE8F4FF);
/// The continue offer and countdown in glass colours.
inline constexpr OfferLook kOffer{.backdrop = rgb(0x04060E, 0.86F),
                                  .ink = rgb(0xDCE8FF),
                                  .accent = rgb(0x7FB6FF),
                                  .gauge = rgb(0x9FE6FF),
                                  .count = rgb(0xBFE0FF)};

// --- meshes, each about a unit across, centred on the origin -----------------------------------

/// A faceted ring of `tube` thickness (a share of its width), flat faces that glint as it turns.
[[nodiscard]] Mesh crystalRing(float tube = 0.03F, int segments = 72, int sides = 5);
/// A six-sided double-pointed crystal, long along y.
[[nodiscard]] Mesh crystalShard();
/// A flat pane of uneven triangles facing the camera, each tilted a little so that its pieces
/// catch the light differently as they tumble.
[[nodiscard]] Mesh crackedPane(int across = 10, int down = 14);

// --- templates --------------------------------------------------------------------------------

/// A half of `slot` ("circleN(1)" or "circleN(2)"): a clear faceted gem that rolls as it moves,
/// lit from within by a core in its slot colour (set by its script), with ice-white rings that
/// show while the pair overlaps. `width` is the halves' scale, which its parts are sized from.
/// `glasseffect`: its clear effect; `circlesmall`: its trail dot, for the slots that leave one.
[[nodiscard]] Template gemHalf(GameState& game, Slot slot, int half, float width,
                               Template* glasseffect, Template* circlesmall = nullptr);
/// The same gem for the fever run's second wave ("circle21" ...), tinted by the same script.
[[nodiscard]] Template secondWaveGem(GameState& game, Slot slot, int half, float width);
/// A fever half ("feaverball1" or "feaverball2"): a white-hot core in a rainbow-faceted shell,
/// with a turning ice ring round it; only feaverball1 judges. `circlesmall`, `circlesmall2`: the
/// two trail dots its script can leave, where the scene has them.
[[nodiscard]] Template feverGem(GameState& game, int half, float width,
                                Template* circlesmall = nullptr, Template* circlesmall2 = nullptr);
/// The fever ring "clashfeaverball": a faceted crystal ring that the round controller flashes
/// out from the catch.
[[nodiscard]] Template feverRing();
/// The fever-end pane "warerusource": a cracked sheet of glass the controller tints and breaks.
[[nodiscard]] Template pane();
/// A clear effect of `slot` named `name`: a glint at the press and a burst of crystal shards
/// that fly out in x, y and z, glowing in the slot colour as they fade. Its shard template is
/// added to the world.
[[nodiscard]] Template* addClearEffect(World& world, GameState& game, Slot slot,
                                       const std::string& name);
/// One clear effect for each slot, named `prefix` and the slot number plus `offset`.
[[nodiscard]] SlotEffects addClearEffects(World& world, GameState& game, const std::string& prefix,
                                          int offset = 0);

// --- behaviours -------------------------------------------------------------------------------

/// A gem's shell, which turns with its gem: the round rolls a gem in normal play, and its facets
/// roll with it. The pieces of a copy follow only its place, so the shell takes the turn here.
class TurnWithGem final : public Behaviour {
 public:
  void start() override { update(); }
  void update() override;
};

/// The overlap mark, a part of a half: shown while its half overlaps the other, pulsing.
class OverlapMark final : public Behaviour {
 public:
  explicit OverlapMark(float alpha) : alpha_(alpha) {}
  void update() override;

 private:
  float alpha_;  // the mark's full opacity
  double shownFor_ = 0;
};

/// A clear effect's burst: copies `count` shards at the effect's place as it starts, each turned
/// at random and tumbling.
class ShardBurst final : public Behaviour {
 public:
  ShardBurst(Template* shard, int count) : shard_(shard), count_(count) {}
  void start() override;

 private:
  Template* shard_;
  int count_;
};

/// Tumbles its object about all three axes at a random rate.
class Tumble final : public Behaviour {
 public:
  void start() override;
  void update() override;

 private:
  glm::vec3 spin_{0, 0, 0};  // degrees a second
};

/// A sprite that swells from `from` to `to` times its scale and fades out over `seconds`,
/// tinted with the slot colour of its start when it has a slot.
class Flash final : public Behaviour {
 public:
  Flash(float from, float to, double seconds) : from_(from), to_(to), seconds_(seconds) {}
  void start() override;
  void update() override;

 private:
  float from_;
  float to_;
  double seconds_;
  double age_ = 0;
  glm::vec3 scale_{1, 1, 1};
  float alpha_ = 1;
};

}  // namespace glasslook
}  // namespace crosstap
