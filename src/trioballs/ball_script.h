#pragma once

// The one ball script of cyber, digital and neon, with a row for each theme's look: which parts
// it tints, what the overlap shows and what a clear asks for.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/behaviour.h"
#include "engine/template.h"
#include "round/slot_overlap.h"
#include "shared/game_state.h"
#include "trioballs/channel_order.h"

namespace crosstap {

/// What a tint sets on one part of a half.
enum class Paint : std::uint8_t {
  StartColour,  // the colour of particles emitted from now on
  Fade,         // every particle keeps the colour and fades to clear over its life
  Sprite,       // the sprite's colour
  Animation,    // entries 1 to 3 of the legacy colour animation, by the colour's channel order
};

/// The colour a tint starts from.
enum class Hue : std::uint8_t {
  Slot,    // the slot colour
  White,   // the overlap mark
  Ring,    // the slot colour's largest channel, the others at 60/255 of it
  Plasma,  // its largest channel, the others at 175/255 and 200/255 of it
};

constexpr PerSlot<float> everySlot(float value) {
  PerSlot<float> all;
  all.values.fill(value);
  return all;
}

/// A part that the overlap shows or hides, and which: shown while the halves overlap, or while
/// they are apart.
struct PartSwitch {
  const char* part = nullptr;
  bool shownInOverlap = false;
};

/// One part of a half and how a tint colours it; a part without a name is no part.
struct PartTint {
  const char* part = nullptr;
  Paint paint = Paint::StartColour;
  Hue hue = Hue::Slot;
  PerSlot<float> alpha = everySlot(1);
  const Recolour* ramp = nullptr;  // for Paint::Animation
};

/// How one theme's halves look and what a clear asks for.
struct BallScriptRules {
  Theme theme = Theme::Neon;
  std::array<PartTint, 3> tint{};         // when the half starts
  std::array<PartTint, 3> overlapTint{};  // when the overlap begins
  std::array<PartTint, 3> apartTint{};    // when it ends
  /// Parts switched when the overlap begins and ends, in this order both times: a part that
  /// cannot be found stops the switch there, so the order decides what a short half shows.
  std::array<PartSwitch, 2> overlapSwitch{};
  /// Slots whose start-up sets those parts as when apart; the others keep the template's.
  PerSlot<bool> apartAtStart{};
  bool recoloursBackground = false;  // the background takes the slot colour after a clear
};

/// Neon: glowing tubes with star dust, white while the halves overlap. The tube's sprite is
/// brighter from start-up until the first overlap ends, fainter after.
inline constexpr BallScriptRules neonsyoutotu{
    .theme = Theme::Neon,
    .tint = {{{"paren", Paint::Fade},
              {"circle", Paint::Sprite, Hue::Slot, everySlot(120.0F / 255)},
              {"Stars", Paint::StartColour}}},
    .overlapTint = {{{"paren", Paint::Fade, Hue::White},
                     {"circle", Paint::Sprite, Hue::White, everySlot(66.0F / 255)},
                     {"Stars", Paint::StartColour, Hue::White}}},
    .apartTint = {{{"paren", Paint::Fade},
                   {"circle", Paint::Sprite, Hue::Slot, everySlot(66.0F / 255)},
                   {"Stars", Paint::StartColour}}},
    .recoloursBackground = true,
};

/// Cyber: an energy ring round a plasma core; the overlap swaps the ring for its marked twin.
/// Slot 1's plasma is denser than the others', and slots 1 and 2 keep the template's rings until
/// their first overlap.
inline constexpr BallScriptRules cyberpar2syoutotu{
    .theme = Theme::Cyber,
    .tint = {{{"ring1", Paint::StartColour, Hue::Ring},
              {"plasma",
               Paint::StartColour,
               Hue::Plasma,
               {{50.0F / 255, 10.0F / 255, 10.0F / 255, 10.0F / 255, 10.0F / 255, 10.0F / 255,
                 10.0F / 255, 10.0F / 255, 10.0F / 255, 10.0F / 255}}}}},
    .overlapSwitch = {{{"ring1", false}, {"ring2", true}}},
    .apartAtStart = {{false, false, true, true, true, true, true, true, true, true}},
};

/// Digital: a pixel disc with orbiting bits and a trail; the overlap lights its marked disc.
inline constexpr BallScriptRules digital3syoutotu{
    .theme = Theme::Digital,
    .tint = {{{"en", Paint::StartColour, Hue::Slot, everySlot(100.0F / 255)},
              {"mawari", Paint::StartColour, Hue::Slot, everySlot(80.0F / 255)},
              {"michi", Paint::Animation, Hue::Slot, everySlot(1), &kBurstRamp}}},
    .overlapSwitch = {{{"en2", true}, {"en", false}}},
    .recoloursBackground = true,
};

/// The cyber ring's colour: the largest channel kept, the other two at 60/255 of it.
[[nodiscard]] Colour ringColour(const Colour& slot);
/// The cyber plasma's colour: the largest channel kept; led by red, green takes 175/255 of it and
/// blue 200/255, whichever is larger; led by green or blue, the middle channel takes 200/255 and
/// the smallest 175/255.
[[nodiscard]] Colour plasmaColour(const Colour& slot);

/// Cyber, digital and neon ball script (`cyberpar2syoutotu`, `digital3syoutotu`,
/// `neonsyoutotu` of a slot): tints its half from the slot colour, marks the overlap, and clears
/// the pair for a point when a press lands on either half in the overlap. Both halves may carry
/// it; a press still clears the pair once.
class syoutotu final : public Behaviour {
 public:
  static constexpr float kEffectDepth = 10;  // z of the tap point, where the clear effects appear

  /// `effects`: the clear-effect templates copied at the tap point (`neonpa` and `neoncir`,
  /// `cypa`, `neonpa` and `digitalcir`).
  syoutotu(const BallScriptRules& rules, Slot slot, GameState& game, std::vector<Template*> effects)
      : rules_(&rules), slot_(slot), game_(&game), effects_(std::move(effects)) {}

  void start() override;
  void update() override;
  void onTriggerEnter(Object& other) override;
  void onTriggerExit(Object& other) override;

  [[nodiscard]] bool touching() const { return touch1_.touching(); }

 private:
  void clearPair();
  void paint(const PartTint& tint) const;
  /// Shows or hides the switched parts as for an overlap, or as for halves apart.
  void switchParts(bool overlapping) const;
  /// Shows the half as overlapping its pair's other half, or apart from it.
  void mark(bool overlapping) const;
  [[nodiscard]] Object& part(const char* name) const;
  [[nodiscard]] RoundState& round() const { return game_->round(rules_->theme); }
  [[nodiscard]] BallSlot& memory() const { return game_->ballSlot(rules_->theme, slot_); }

  const BallScriptRules* rules_;
  Slot slot_;
  GameState* game_;
  std::vector<Template*> effects_;
  SlotOverlap touch1_{slot_};  // the slot's other half overlaps this one
};

}  // namespace crosstap
