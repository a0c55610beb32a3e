#pragma once

// The overlap of a pair's two halves, as the ball script on one half sees it through its
// trigger contacts.

#include <string>
#include <utility>

#include "engine/object.h"
#include "shared/names.h"
#include "shared/slot.h"

namespace crosstap {

/// A half's overlap flag (`touch1`): whether the other half of its slot lies on it now. The ball
/// script hands over its trigger contacts with the cue it shows as the overlap begins or ends;
/// a contact with anything but its slot's other half changes nothing.
class SlotOverlap {
 public:
  explicit SlotOverlap(Slot slot) : tag_(names::slotTag(slot)) {}

  /// The other half came onto this one: `cue` shows the mark, then the overlap holds. A half
  /// whose mark could not be shown (its cue ended on a missing part) takes no press either.
  template <typename Cue>
  void enter(const Object& other, Cue&& cue) {
    if (other.tag != tag_) return;
    std::forward<Cue>(cue)();
    touching_ = true;
  }

  /// The other half has left this one: the overlap ends, then `cue` shows the half apart.
  template <typename Cue>
  void exit(const Object& other, Cue&& cue) {
    if (other.tag != tag_) return;
    touching_ = false;
    std::forward<Cue>(cue)();
  }

  /// A new pair in the slot starts apart.
  void reset() { touching_ = false; }

  [[nodiscard]] bool touching() const { return touching_; }

 private:
  std::string tag_;
  bool touching_ = false;
};

}  // namespace crosstap
