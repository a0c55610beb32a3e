// Game time in the world: delayed calls, timed routines and scale tweens, and running those
// that are due each frame.

#include <algorithm>

#include "engine/world.h"

namespace crosstap {

// Keeps two lists against the world's clock: timers, each with a call and an absolute due time,
// and scale tweens. One-shot and repeating calls enter through the same append, where a period of
// 0 marks a one-shot. Running the timers fires what is due and drops what is spent; running the
// tweens works out each scale from the time elapsed. Both lists name their objects by id, so an
// entry whose object is gone is dropped.
void World::addTimer(ObjectId owner, double seconds, double period, std::function<void()> fn) {
  timers_.push_back({owner, time_.now + seconds, period, timerSequence_++, std::move(fn)});
}

void World::invoke(ObjectId owner, double seconds, std::function<void()> fn) {
  addTimer(owner, seconds, 0, std::move(fn));
}

void World::every(ObjectId owner, double seconds, std::function<void()> fn) {
  addTimer(owner, seconds, seconds, std::move(fn));
}

void World::runTimers() {
  // Timers added while these run wait for the next frame.
  std::vector<std::size_t> due;
  // Indices stay good through the calls below: new timers go on the end, and nothing is erased
  // until the loop is over.
  for (std::size_t i = 0; i < timers_.size(); ++i) {
    if (timers_[i].due <= time_.now + 1e-9) due.push_back(i);
  }
  std::sort(due.begin(), due.end(), [this](std::size_t a, std::size_t b) {
    if (timers_[a].due != timers_[b].due) return timers_[a].due < timers_[b].due;
    // std::sort is not stable, so equal due times are settled by order of creation.
    return timers_[a].sequence < timers_[b].sequence;
  });
  std::vector<std::uint64_t> finished;
  for (std::size_t i : due) {
    Timer& timer = timers_[i];
    const std::uint64_t sequence = timer.sequence;
    // Looked up just before the call, so a timer is skipped if an earlier call this frame removed
    // its owner.
    if (get(timer.owner) == nullptr) {
      finished.push_back(sequence);
      continue;
    }
    auto fn = timer.fn;  // the call may add timers and move the vector
    if (timers_[i].period > 0) {
      // Counts on from the due time, not from now, so lateness does not add up: due at 1.0 with
      // period 0.5 and run at 1.02, it is next due at 1.5. A timer far behind still fires once a
      // frame.
      timers_[i].due += timers_[i].period;
    } else {
      finished.push_back(sequence);
    }
    guarded("timer", fn);
  }
  std::erase_if(timers_, [&](const Timer& t) {
    return get(t.owner) == nullptr ||
           std::find(finished.begin(), finished.end(), t.sequence) != finished.end();
  });
}

void World::tweenScale(ObjectId id, glm::vec3 target, double seconds, Ease ease) {
  // An object has one tween at a time; a new one starts from the scale reached so far.
  std::erase_if(tweens_, [id](const Tween& t) { return t.id == id; });
  tweens_.push_back({id, at(id).transform.scale, target, time_.now, seconds, ease});
}

void World::runTweens() {
  for (const Tween& tween : tweens_) {
    Object* object = get(tween.id);
    if (object == nullptr) continue;
    // A duration of 0 or less goes straight to the end and avoids the division.
    const double progress =
        tween.seconds <= 0 ? 1.0 : std::clamp((time_.now - tween.start) / tween.seconds, 0.0, 1.0);
    auto eased = static_cast<float>(progress);
    switch (tween.ease) {
      case Ease::Linear:
        break;
      case Ease::OutQuad:
        eased = 1 - (1 - eased) * (1 - eased);
        break;
    }
    object->transform.scale = tween.from + (tween.to - tween.from) * eased;
  }
  // Erased after the loop above, so a finished tween has already written its scale at progress 1.
  std::erase_if(tweens_, [this](const Tween& t) {
    return get(t.id) == nullptr || time_.now - t.start >= t.seconds;
  });
}

}  // namespace crosstap
