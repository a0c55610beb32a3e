#pragma once

// The ball script of the prototype rounds that came without one, and how it shows its slot.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/behaviour.h"
#include "round/slot_overlap.h"
#include "shared/game_state.h"

namespace crosstap {

/// How a prototype half shows its slot and the overlap.
struct PrototypeBallLook {
  /// Parts in the slot colour, keeping their own alpha; "" is the half itself. A sprite takes
  /// the colour, a particle system its new particles' colour.
  std::vector<std::string> tinted;
  /// Parts tinted so once, when the half starts, and left alone by the overlap.
  std::vector<std::string> startTinted;
  /// A part shown only while the pair overlaps; without one the tinted sprites turn black.
  std::string mark;
};

/// The ball script of a prototype round that came without one: tints its half, marks the
/// overlap, and for a press on either half while the pair overlaps takes both halves away and
/// hands the clear to its round, once a pair however many halves judge the press.
class PrototypeBall final : public Behaviour {
 public:
  using Clear = std::function<void(World&)>;

  /// `colour` is the slot colour; when `drawsColour`, every new half draws it afresh, so both
  /// halves of a pair show the one drawn last.
  PrototypeBall(Slot slot, Colour& colour, bool drawsColour, const PrototypeBallLook& look,
                Clear clear)
      : slot_(slot),
        colour_(&colour),
        drawsColour_(drawsColour),
        look_(&look),
        clear_(std::move(clear)) {}

  void awake() override;
  void start() override;
  void update() override;
  void onTriggerEnter(Object& other) override;
  void onTriggerExit(Object& other) override;

  [[nodiscard]] bool touching() const { return touch1_.touching(); }

 private:
  void paint(const std::vector<std::string>& parts, bool overlapping);

  Slot slot_;
  Colour* colour_;
  bool drawsColour_;
  const PrototypeBallLook* look_;
  Clear clear_;
  SlotOverlap touch1_{slot_};
};

}  // namespace crosstap
