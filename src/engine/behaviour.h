#pragma once

// Behaviours: the game logic attached to objects, called by the world each frame and on
// trigger overlaps.

#include "engine/handle.h"

namespace crosstap {

class Object;
class World;

/// A piece of game logic attached to an object. The world calls `awake` when the object is
/// created, `start` before its first frame, `update` every frame while the object is active, and
/// the trigger callbacks when another 2D trigger begins, goes on or stops overlapping its own,
/// and the 3D ones when another 3D trigger begins or stops overlapping its own. A partner that is
/// destroyed or switched off stops overlapping in the frame it goes.
class Behaviour {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour&) = delete;
  Behaviour& operator=(const Behaviour&) = delete;
  virtual ~Behaviour() = default;

  virtual void awake() {}
  virtual void start() {}
  virtual void update() {}
  virtual void onTriggerEnter(Object& /*other*/) {}
  virtual void onTriggerStay(Object& /*other*/) {}
  virtual void onTriggerExit(Object& /*other*/) {}
  virtual void onTriggerEnter3D(Object& /*other*/) {}
  virtual void onTriggerExit3D(Object& /*other*/) {}

  bool enabled = true;

 protected:
  [[nodiscard]] World& world() const { return *world_; }
  [[nodiscard]] Object& self() const;
  [[nodiscard]] ObjectId selfId() const { return owner_; }

 private:
  friend class World;
  World* world_ = nullptr;
  ObjectId owner_;
  bool started_ = false;
};

}  // namespace crosstap
