#pragma once

// Small behaviours that dress the scenes: blinking labels, text outlines, texts that come forward,
// rising-sprite fields, spinners, green emission and objects that remove themselves.

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/behaviour.h"
#include "engine/colour.h"
#include "engine/handle.h"
#include "engine/template.h"

namespace crosstap {

/// Blinking label: fades its text in and out by 0.02 a frame, a cycle of 103 frames from
/// opacity 0. The two kinds below differ only in their ink.
class BlinkingLabel : public Behaviour {
 public:
  static constexpr float kStep = 0.02F;
  enum class Blink : std::uint8_t { FadingIn, FadingOut, Stopped };

  void update() override;

  [[nodiscard]] float alpha() const { return alpha_; }
  [[nodiscard]] Blink change() const { return change_; }
  /// Stopped holds the label at its present opacity.
  void setChange(Blink change) { change_ = change; }

 protected:
  BlinkingLabel(Colour ink, float alpha) : ink_(ink), alpha_(alpha) {}

 private:
  Colour ink_;
  float alpha_;
  Blink change_ = Blink::FadingIn;
};

/// `taptostart`: blinks in black, for a light ground.
class taptostart final : public BlinkingLabel {
 public:
  explicit taptostart(float alpha = 0) : BlinkingLabel(kBlack, alpha) {}
};

/// `taptostartblack`: blinks in white, for a dark ground.
class taptostartblack final : public BlinkingLabel {
 public:
  explicit taptostartblack(float alpha = 0) : BlinkingLabel(kWhite, alpha) {}
};

/// Text outline: keeps dark copies of a text a little way round it, drawn behind it, so that a
/// light text reads on a bright ground. The copies follow the text's words, size, place and
/// opacity every frame; the behaviour must run after whatever moves the text.
class TextOutline final : public Behaviour {
 public:
  static constexpr std::size_t kCopies = 8;  // one each way round the compass
  static constexpr float kWidth = 4;         // how far out the copies stand, in canvas units

  TextOutline(ObjectId source, std::array<ObjectId, kCopies> copies, Colour ink)
      : source_(source), copies_(copies), ink_(ink) {}
  void update() override;

 private:
  ObjectId source_;
  std::array<ObjectId, kCopies> copies_;
  Colour ink_;
};

/// Brings interface texts in front of the world once a group is switched off: a locked title's
/// scores stay behind with all that the lock dims, and once the lock breaks they stand in front
/// of the emblem's glow or gem, as on an open title.
class ComesForward final : public Behaviour {
 public:
  ComesForward(ObjectId group, std::vector<ObjectId> texts)
      : group_(group), texts_(std::move(texts)) {}
  void update() override;

 private:
  ObjectId group_;
  std::vector<ObjectId> texts_;
};

/// How one rising-sprite field differs from the other.
struct RisingFieldRules {
  static constexpr int kSlots = 20;
  struct SlotRule {
    float lowB, lowPlus;  // height bound one: lowB × B + lowPlus (B the bottom edge's y)
    float highB;          // height bound two: highB × B
    bool doubled;         // the spawn y is twice the drawn height
    float fadeStep;       // opacity lost a frame
  };
  float widthDivisor;           // rising speed = screen width in pixels / this, a second
  float scaleXLow, scaleXHigh;  // the drawn x scale
  float scaleYLow, scaleYHigh;  // the drawn y scale
  bool turns;                   // each copy is turned about z by a drawn 1 to 360 degrees
  std::array<SlotRule, kSlots> slots;
};

/// `classic`: wide, flat sprites that rise fast.
extern const RisingFieldRules kClassicField;
/// `ROTATEARI`: small turned sprites that rise at half that speed.
extern const RisingFieldRules kRotateariField;

/// Rising-sprite field (`classic`, `ROTATEARI`): keeps twenty sprites alive, each copied from
/// its slot's template at a random point below the screen, rising at a speed set by the screen
/// width, fading to black nothing at its slot's own rate and copied again the frame after.
class RisingField final : public Behaviour {
 public:
  using Templates = std::array<Template*, RisingFieldRules::kSlots>;

  RisingField(const RisingFieldRules& rules, Templates eff) : rules_(&rules), eff_(eff) {}
  void start() override;
  void update() override;

  [[nodiscard]] float yplus() const { return yplus_; }
  /// Slot n's live copy (n from 1), empty between a fade-out and the next spawn.
  [[nodiscard]] ObjectId effno(int n) const { return slots_[static_cast<std::size_t>(n - 1)].copy; }
  [[nodiscard]] float alpha(int n) const { return slots_[static_cast<std::size_t>(n - 1)].alpha; }

 private:
  struct Slot {
    ObjectId copy;
    bool alive = false;  // false: the next frame copies the template
    float alpha = 1;
  };
  void spawn(std::size_t index);

  const RisingFieldRules* rules_;
  Templates eff_;
  std::array<Slot, RisingFieldRules::kSlots> slots_{};
  float yplus_ = 0;
};

/// Which way and how fast a spinner turns.
struct SpinnerRules {
  enum class Axis : std::uint8_t { X, Y, Z };
  Axis axis;
  float degreesPerFrame;
};
inline constexpr SpinnerRules kHaguruma{SpinnerRules::Axis::Z, -0.5F};  // `haguruma`: a gear
inline constexpr SpinnerRules kRotate{SpinnerRules::Axis::Z, -4};       // `rotate`
inline constexpr SpinnerRules kRotatex{SpinnerRules::Axis::X, 4};       // `rotatex`
inline constexpr SpinnerRules kRotatey{SpinnerRules::Axis::Y, 4};       // `rotatey`
inline constexpr SpinnerRules kRotatez{SpinnerRules::Axis::Z, 8};       // `rotatez`

/// Spinner (`haguruma`, `rotate`, `rotatex`, `rotatey`, `rotatez`): turns its object about one
/// of its own axes by a fixed angle every frame, whatever the frame rate.
class Spinner final : public Behaviour {
 public:
  explicit Spinner(SpinnerRules rules) : rules_(rules) {}
  void update() override;

 private:
  SpinnerRules rules_;
};

/// `Emission`: makes its object's sprite or picture give off green light.
class Emission final : public Behaviour {
 public:
  static constexpr Colour kEmissionColor{0, 1, 0, 1};
  void start() override;
};

/// `parent`: removes its own object one second after it starts.
class parent final : public Behaviour {
 public:
  static constexpr double kLifeSeconds = 1;
  void start() override;

 private:
  void DelayMethod();
};

}  // namespace crosstap
