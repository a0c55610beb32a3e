#pragma once

#include "engine/handle.h"

namespace crosstap {

class Object;
class World;

/// A piece of game logic attached to an object. The world calls `awake` when the object is
/// created, `start` before its first frame, `update` every frame while the object is active, and
/// the trigger callbacks when another 2D trigger begins, goes on or stops overlapping its own.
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
