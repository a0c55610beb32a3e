// The world's frame: the clock and the press, starting and running behaviours, interface
// buttons, particles, and the order in which the rest of a frame's steps run.

#include "engine/world.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

namespace crosstap {

World::World(Services services, Camera camera) : services_(std::move(services)), camera_(camera) {}

World::~World() = default;

void World::fault(const char* what, const MissingObject& missing) {
  ++faults_;
  spdlog::warn("{}: {}", what, missing.what());
}

void World::step(float deltaTime, std::optional<Press> press) {
  // 1. The clock and this frame's press.
  time_.deltaTime = deltaTime;
  time_.now += deltaTime;
  ++time_.frame;
  ++sceneFrames_;
  pointer_.primaryPressed = false;
  pointer_.secondaryPressed = false;
  runButtons(press);
  if (press) {
    pointer_.screen = press->screen;
    (press->secondary ? pointer_.secondaryPressed : pointer_.primaryPressed) = true;
  }

  // 2. New behaviours start, then every active behaviour runs, in creation order.
  startNew();
  const std::size_t count = order_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Object* object = get(order_[i]);
    if (object == nullptr || !activeInHierarchy(*object)) continue;
    for (std::size_t b = 0; b < object->behaviours_.size(); ++b) {
      Behaviour& behaviour = *object->behaviours_[b];
      if (!behaviour.enabled || !behaviour.started_) continue;
      guarded("update", [&] { behaviour.update(); });
      if (b + 1 == object->behaviours_.size()) break;
      if (get(order_[i]) == nullptr || !activeInHierarchy(*object)) break;
    }
  }

  // 3. Delayed calls, timed routines and tweens.
  runTimers();
  runTweens();

  // 4. What this frame created starts now, so it is never drawn before it has its look.
  startNew();

  // 5. Particle systems, from where their objects ended up; a template's parts go with it.
  followGroups();
  runParticles(deltaTime);

  // 6. Contacts at the new positions.
  runContacts();
  runContacts3D();

  // 7. Removal.
  removeDestroyed();
}

void World::runButtons(std::optional<Press>& press) {
  if (!press || press->secondary) return;
  const glm::vec3 point = camera_.screenToWorld({press->screen.x, press->screen.y, 0});
  const glm::vec2 canvas = camera_.worldToCanvas({point.x, point.y});
  // The front-most button under the press takes it: the last created is drawn on top.
  for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
    Object* object = get(*it);
    if (object == nullptr || object->destroyed_ || !object->button || !activeInHierarchy(*object)) {
      continue;
    }
    if (object->space != Space::Canvas) continue;
    const glm::vec2 half = object->button->size * 0.5F;
    const glm::vec2 centre{object->transform.position.x, object->transform.position.y};
    if (std::abs(canvas.x - centre.x) <= half.x && std::abs(canvas.y - centre.y) <= half.y) {
      const auto handlers = object->button->onClick;
      for (const auto& handler : handlers) guarded("button", handler);
      press.reset();
      return;
    }
  }
}

void World::startNew() {
  // Only objects with a behaviour yet to start are visited, in creation order. Starting may
  // create objects; they start in the same pass.
  for (startCursor_ = 0; startCursor_ < unstarted_.size(); ++startCursor_) {
    const ObjectId id = unstarted_[startCursor_].id;
    Object* object = get(id);
    if (object == nullptr || !activeInHierarchy(*object)) continue;
    for (std::size_t b = 0; b < object->behaviours_.size(); ++b) {
      Behaviour& behaviour = *object->behaviours_[b];
      if (behaviour.started_ || !behaviour.enabled) continue;
      behaviour.started_ = true;
      guarded("start", [&] { behaviour.start(); });
      object = get(id);
      if (object == nullptr) break;
    }
  }
  startCursor_ = kNoPass;
  // A behaviour switched off, or on a hidden object, waits for a later pass.
  std::erase_if(unstarted_, [this](const Listed& waiting) {
    Object* object = get(waiting.id);
    if (object == nullptr) return true;
    object->awaitsStart_ = std::any_of(object->behaviours_.begin(), object->behaviours_.end(),
                                       [](const auto& b) { return !b->started_; });
    return !object->awaitsStart_;
  });
}

void World::runParticles(float deltaTime) {
  for (ObjectId id : order_) {
    Object* object = get(id);
    if (object == nullptr || object->destroyed_ || !object->particles) continue;
    ParticleSystem& system = *object->particles;
    if (object->space != Space::World || !activeInHierarchy(*object)) {
      // Hidden, its particles vanish; shown again, it starts afresh.
      system.clear();
      system.play();
      continue;
    }
    const Transform& t = object->transform;
    system.step(deltaTime, {t.position.x, t.position.y}, t.euler.z, random());
  }
}

void World::report(ObjectId self, ObjectId other, void (Behaviour::*callback)(Object&)) {
  Object* a = get(self);
  Object* b = get(other);
  if (a == nullptr || b == nullptr) return;
  for (std::size_t k = 0; k < a->behaviours_.size(); ++k) {
    Behaviour& behaviour = *a->behaviours_[k];
    if (!behaviour.enabled || !behaviour.started_) continue;
    guarded("contact", [&] { (behaviour.*callback)(*b); });
    a = get(self);
    b = get(other);
    if (a == nullptr || b == nullptr) return;
  }
}

void World::reportBoth(const ContactPair& pair, void (Behaviour::*callback)(Object&)) {
  report(pair.a, pair.b, callback);
  report(pair.b, pair.a, callback);
}

}  // namespace crosstap
