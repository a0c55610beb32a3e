/*
 * Keeps the game's objects and runs them one frame at a time. Objects live in numbered slots and
 * are referred to by ids that go stale once the slot is emptied, so code that calls back into
 * behaviours holds ids and looks them up again with get(). step() drives a frame in a fixed order,
 * from buttons and updates through timers, tweens and contacts to removal. destroy() marks an
 * object for the removal that ends the step, whereas beginScene() empties slots at once and so
 * belongs between steps. order_ holds the ids in creation order, which decides update order,
 * search results and which button is on top. drawList() and raycast() read the state the step
 * leaves behind.
 */
#include "engine/world.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>

#include <spdlog/spdlog.h>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

namespace crosstap {

// Looked up by id on every call, so it throws MissingObject once the owner has been removed. It
// works from awake() onwards, since attach() fills in both fields first.
Object& Behaviour::self() const { return world_->at(owner_); }

World::World(Services services, Camera camera) : services_(std::move(services)), camera_(camera) {}

World::~World() = default;

// --- objects ---

Object& World::spawn(ObjectDef def, std::vector<std::unique_ptr<Behaviour>> behaviours) {
  // The slot freed last is used first. Raising its generation makes ids of the former occupant
  // miss: after slot 4 is freed and filled again, id {4, 1} finds nothing while {4, 2} finds the
  // new object.
  std::uint32_t index = 0;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(entries_.size());
    entries_.emplace_back();
  }
  Entry& entry = entries_[index];
  ++entry.generation;
  const ObjectId id{index, entry.generation};
  // The object has its own heap allocation, so references to it stay good when entries_ grows. The
  // entry reference does not, and must not be used after attach(), whose awake() may spawn more.
  entry.object = std::make_unique<Object>(id, std::move(def));
  entry.object->serial_ = nextSerial_++;
  order_.push_back(id);
  Object& object = *entry.object;
  // The group has to exist before its members. With no such group the object is listed nowhere as
  // a child, so destroy() on a group cannot reach it.
  if (Object* group = get(object.parent)) group->children_.push_back(id);
  // Comes last, so awake() already finds the object in order_ and in its group. Behaviours are
  // attached one at a time: the first one's awake() runs before the second is on the object.
  for (auto& behaviour : behaviours) attach(object, std::move(behaviour));
  return object;
}

// Gives the object a behaviour and wakes it at once; start() follows in the next pass of
// startNew() that finds it enabled and its object active.
void World::attach(Object& object, std::unique_ptr<Behaviour> behaviour) {
  behaviour->world_ = this;
  behaviour->owner_ = object.id();
  // Taken before the pointer is moved into the list. The behaviour itself does not move, so the
  // reference holds even if awake() attaches more and the list grows.
  Behaviour& ref = *behaviour;
  object.behaviours_.push_back(std::move(behaviour));
  awaitStart(object);
  guarded("awake", [&] { ref.awake(); });
}

// Keeps a list sorted by serial and returns where the object went. Serials only go up, while slot
// indexes are reused, so ids could not give creation order. The newest object is simply appended.
std::size_t World::listInCreationOrder(std::vector<Listed>& list, const Object& object) {
  const Listed listed{object.id(), object.serial_};
  if (list.empty() || list.back().serial < listed.serial) {
    list.push_back(listed);
    return list.size() - 1;
  }
  // Finds the first entry with a later serial: with 3, 7 and 9 listed, serial 5 goes to index 1,
  // in front of 7.
  const auto at = std::upper_bound(
      list.begin(), list.end(), listed.serial,
      [](std::uint64_t serial, const Listed& other) { return serial < other.serial; });
  const auto index = static_cast<std::size_t>(at - list.begin());
  list.insert(at, listed);
  return index;
}

// The flag keeps an object from being listed twice, however many behaviours it is given before
// they start.
void World::awaitStart(Object& object) {
  if (object.awaitsStart_) return;
  object.awaitsStart_ = true;
  // An older object given a behaviour takes its place in creation order, and when that is
  // behind the object starting now, it waits for the next pass, as it would in a full sweep.
  const std::size_t index = listInCreationOrder(unstarted_, object);
  // An insertion at or before the cursor pushes the object being started one place up. With the
  // cursor at 2 and an insertion at 1, that object is now at 3; without this step the loop would
  // go on to visit it a second time.
  if (startCursor_ != kNoPass && index <= startCursor_) ++startCursor_;
}

// The returned template can still be filled in by the caller, but the reference ends with the
// scene, as beginScene() clears the list.
Template& World::addTemplate(Template t) { return templates_.emplace_back(std::move(t)); }

// Position and rotation come from the caller and replace those in the definition; scale, colour
// and the rest are taken as the template has them at this moment. The copy's own awake() runs
// before its parts exist, so it cannot find them; its start() can.
Object& World::instantiate(const Template& t, glm::vec3 position, glm::vec3 euler) {
  ObjectDef def = t.def;
  def.name += "(Clone)";
  def.transform.position = position;
  def.transform.euler = euler;
  // Copies go at the next beginScene(), even when the template's definition is marked persistent.
  def.persistent = false;
  std::vector<std::unique_ptr<Behaviour>> behaviours;
  behaviours.reserve(t.behaviours.size());
  for (const auto& factory : t.behaviours) behaviours.push_back(factory());
  Object& copy = spawn(std::move(def), std::move(behaviours));
  // The id is kept because behaviours woken while the parts are made run arbitrary code; at() then
  // looks the copy up afresh and throws if it is gone.
  const ObjectId id = copy.id();
  copyParts(t, id);
  return at(id);
}

// Makes the parts of one level and recurses into each, so a group always has a lower serial than
// its parts, as followGroups() requires.
void World::copyParts(const Template& t, ObjectId group) {
  for (const Template& child : t.children) {
    ObjectDef part = child.def;
    part.parent = group;
    part.persistent = false;
    const glm::vec3 offset = part.transform.position;
    // Only the group's position is applied, not its rotation or scale: a group at (2, 1, 0) and an
    // offset of (0, 0.5, 0) put the part at (2, 1.5, 0).
    part.transform.position = at(group).transform.position + offset;
    std::vector<std::unique_ptr<Behaviour>> behaviours;
    behaviours.reserve(child.behaviours.size());
    for (const auto& factory : child.behaviours) behaviours.push_back(factory());
    Object& made = spawn(std::move(part), std::move(behaviours));
    made.offset_ = offset;
    // The part's awake() may itself have copied templates, whose parts are then listed already
    // with later serials. Inserting by serial keeps groups ahead of their parts.
    listInCreationOrder(parts_, made);
    copyParts(child, made.id());
  }
}

// Runs once behaviours, timers and tweens are done and before particles and contacts, which
// therefore see parts in place. It overwrites the position of each part every frame, so moving a
// part directly does not last. A part whose group is gone stays where it was.
void World::followGroups() {
  // Groups first: a part made after its group follows where the group already is this frame.
  for (const Listed& part : parts_) {
    Object* object = get(part.id);
    if (object == nullptr || !object->offset_) continue;
    if (const Object* group = get(object->parent)) {
      object->transform.position = group->transform.position + *object->offset_;
    }
  }
}

// Marks the object and queues it; get() still returns it until removeDestroyed() empties the slot.
// A second call does nothing, so each id is queued once and the recursion cannot loop.
void World::destroy(ObjectId id) {
  Object* object = get(id);
  if (object == nullptr || object->destroyed_) return;
  object->destroyed_ = true;
  pendingDestroy_.push_back(id);
  // A group goes with everything in it.
  for (std::size_t i = 0; i < object->children_.size(); ++i) {
    const ObjectId childId = object->children_[i];
    // A listed child counts only while its own parent field still points back here, so one that
    // has been moved to another group is spared.
    if (const Object* child = get(childId); child != nullptr && child->parent == id) {
      destroy(childId);
    }
  }
}

// The timer belongs to the object it destroys, so it is dropped if the object goes earlier. The
// delay is in game time.
void World::destroyAfter(ObjectId id, double seconds) {
  timers_.push_back({id, time_.now + seconds, 0, timerSequence_++, [this, id] { destroy(id); }});
}

// Sets just this object's flag. Its parts are hidden through activeInHierarchy(), and their own
// flags stay as they were.
void World::setActive(ObjectId id, bool active) { at(id).active = active; }

// The one place where an id becomes a pointer. It gives nullptr for an empty id, an index out of
// range, an emptied slot or one that has been filled again. An object marked by destroy() is still
// returned.
Object* World::get(ObjectId id) const {
  if (id.empty() || id.index >= entries_.size()) return nullptr;
  const Entry& entry = entries_[id.index];
  if (entry.generation != id.generation || !entry.object) return nullptr;
  return entry.object.get();
}

// Climbs from the object through its groups, and one inactive link hides all below it. A group
// that no longer exists ends the climb, leaving the object to count as top-level.
bool World::activeInHierarchy(const Object& object) const {
  const Object* current = &object;
  while (current != nullptr) {
    if (!current->active) return false;
    current = get(current->parent);
  }
  return true;
}

// Searches direct children only, not deeper levels. Unlike findByName() it also returns inactive
// ones, so a hidden part can be found and switched on.
Object* World::findChild(const Object& parent, std::string_view name) const {
  for (ObjectId id : parent.children_) {
    Object* object = get(id);
    if (object != nullptr && object->parent == parent.id() && object->name == name) return object;
  }
  return nullptr;
}

// The throwing form of get(), for callers that cannot go on without the object.
Object& World::at(ObjectId id) const {
  Object* object = get(id);
  if (object == nullptr) throw MissingObject("object is gone");
  return *object;
}

// Names need not be unique: the oldest active match wins. Inactive objects, or those in an
// inactive group, are passed over.
Object* World::findByName(std::string_view name) const {
  for (ObjectId id : order_) {
    Object* object = get(id);
    if (object != nullptr && object->name == name && activeInHierarchy(*object)) return object;
  }
  return nullptr;
}

Object* World::findByTag(std::string_view tag) const {
  for (ObjectId id : order_) {
    Object* object = get(id);
    if (object != nullptr && object->tag == tag && activeInHierarchy(*object)) return object;
  }
  return nullptr;
}

Object& World::byName(std::string_view name) const {
  Object* object = findByName(name);
  if (object == nullptr) throw MissingObject("no object named " + std::string(name));
  return *object;
}

Object& World::byTag(std::string_view tag) const {
  Object* object = findByTag(tag);
  if (object == nullptr) throw MissingObject("no object tagged " + std::string(tag));
  return *object;
}

// The pointers are good until the objects are removed, so keep ids when the result has to outlive
// the frame.
std::vector<Object*> World::allByTag(std::string_view tag) const {
  std::vector<Object*> found;
  for (ObjectId id : order_) {
    Object* object = get(id);
    if (object != nullptr && object->tag == tag && activeInHierarchy(*object))
      found.push_back(object);
  }
  return found;
}

// Visits hidden objects too, but not those marked for removal. The visitor must not spawn, since
// that appends to order_ while this loop iterates over it.
void World::forEach(const std::function<void(const Object&)>& visit) const {
  for (ObjectId id : order_) {
    if (const Object* object = get(id); object != nullptr && !object->destroyed_) visit(*object);
  }
}

// --- time ---

void World::invoke(ObjectId owner, double seconds, std::function<void()> fn) {
  // A period of 0 marks a call that runs once. The sequence number settles the order of calls due
  // at the same moment and identifies the timer when it is dropped.
  timers_.push_back({owner, time_.now + seconds, 0, timerSequence_++, std::move(fn)});
}

void World::every(ObjectId owner, double seconds, std::function<void()> fn) {
  // The first call comes after one full period, not at once. The period must be above 0, or
  // runTimers() takes it for a single call.
  timers_.push_back({owner, time_.now + seconds, seconds, timerSequence_++, std::move(fn)});
}

// --- scenes ---

void World::loadScene(std::string name) {
  // The first request wins until it is taken; later ones are ignored.
  if (!sceneRequest_) sceneRequest_ = std::move(name);
}

std::optional<std::string> World::takeSceneRequest() {
  auto request = std::move(sceneRequest_);
  // Moving from an optional leaves it holding a moved-from string. Without the reset it would
  // still count as a request, and loadScene() would ignore every later one.
  sceneRequest_.reset();
  return request;
}

// Removes whatever is not persistent, then clears each list of what referred to it. unstarted_
// needs no sweep here, because startNew() drops entries whose object is gone.
void World::beginScene(std::string name) {
  for (ObjectId id : order_) {
    if (Object* object = get(id); object != nullptr && !object->persistent) destroyNow(*object);
  }
  pendingDestroy_.clear();
  std::erase_if(order_, [this](ObjectId id) { return get(id) == nullptr; });
  std::erase_if(parts_, [this](const Listed& part) { return get(part.id) == nullptr; });
  std::erase_if(timers_, [this](const Timer& t) { return get(t.owner) == nullptr; });
  std::erase_if(bodies_, [this](const Body& b) { return get(b.id) == nullptr; });
  std::erase_if(tweens_, [this](const Tween& t) { return get(t.id) == nullptr; });
  // Pairs that lose a member are dropped without an exit callback, so a persistent object is not
  // told that its partner left. Pairs of two persistent objects carry on as touching.
  std::erase_if(contacts_,
                [this](const Contact& c) { return get(c.a) == nullptr || get(c.b) == nullptr; });
  std::erase_if(contacts3D_,
                [this](const Contact& c) { return get(c.a) == nullptr || get(c.b) == nullptr; });
  // Must follow the removals, since the rebuild keeps every volume whose object can still be
  // found.
  if (fixedGridStale_) rebuildFixedGrid();
  templates_.clear();
  sceneName_ = std::move(name);
  sceneFrames_ = 0;
  background = kWhite;
}

// Empties the slot at once. The id stays in order_ and the other lists, and the caller has to
// sweep them afterwards.
void World::destroyNow(Object& object) {
  // Copied first, because the object no longer exists after the reset below.
  const ObjectId id = object.id();
  // The grid still refers to this object's volume, so it is rebuilt before the next 3D contact
  // step.
  if (object.inFixedGrid_) fixedGridStale_ = true;
  if (Object* group = get(object.parent)) std::erase(group->children_, id);
  Entry& entry = entries_[id.index];
  entry.object.reset();
  freeSlots_.push_back(id.index);
}

// --- the frame ---

void World::fault(const char* what, const MissingObject& missing) {
  // Counted and logged, not thrown again.
  ++faults_;
  spdlog::warn("{}: {}", what, missing.what());
}

// Runs one frame. The order of the phases matters: each works on what those before it have
// settled, and removal comes last so that contact callbacks still find both objects.
void World::step(float deltaTime, std::optional<Press> press) {
  // 1. The clock and this frame's press.
  time_.deltaTime = deltaTime;
  time_.now += deltaTime;
  ++time_.frame;
  ++sceneFrames_;
  // Pressed flags last a single frame, while the screen position stays that of the latest press.
  pointer_.primaryPressed = false;
  pointer_.secondaryPressed = false;
  // Goes before the pointer is filled in: a press taken by a button is cleared, so behaviours do
  // not see it as a press on the world as well.
  runButtons(press);
  if (press) {
    pointer_.screen = press->screen;
    (press->secondary ? pointer_.secondaryPressed : pointer_.primaryPressed) = true;
  }

  // 2. New behaviours start, then every active behaviour runs, in creation order.
  startNew();
  // The count is fixed here, so objects created by these updates get their first update next
  // frame. Indexes are used because spawning may reallocate order_.
  const std::size_t count = order_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Object* object = get(order_[i]);
    if (object == nullptr || !activeInHierarchy(*object)) continue;
    for (std::size_t b = 0; b < object->behaviours_.size(); ++b) {
      Behaviour& behaviour = *object->behaviours_[b];
      // A behaviour attached or switched on during this loop has not started yet, and so is not
      // updated before its start().
      if (!behaviour.enabled || !behaviour.started_) continue;
      guarded("update", [&] { behaviour.update(); });
      if (b + 1 == object->behaviours_.size()) break;
      // An update may hide its own object, in which case the behaviours after it are skipped for
      // this frame.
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

// Offers a primary press to the canvas buttons and clears it if one takes it. Secondary presses
// pass through untouched.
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
    // The area is the button's size around the object's position, edges included; the object's
    // scale is not applied. A 200 by 80 button centred on (0, -300) has halves 100 and 40, so a
    // press at (90, -335) hits it.
    const glm::vec2 half = object->button->size * 0.5F;
    const glm::vec2 centre{object->transform.position.x, object->transform.position.y};
    if (std::abs(canvas.x - centre.x) <= half.x && std::abs(canvas.y - centre.y) <= half.y) {
      // Copied, since a handler may change the button or its list of handlers while they run.
      const auto handlers = object->button->onClick;
      for (const auto& handler : handlers) guarded("button", handler);
      press.reset();
      // Leaving at once also matters because handlers may have spawned objects, after which the
      // iterator into order_ can no longer be used.
      return;
    }
  }
}

// The cursor is a member so that awaitStart() can shift it when an insertion lands behind it, and
// the size is read anew each round to take in objects added during the pass.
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
      // Set before the call, so a start() cut short by an exception is not run again.
      behaviour.started_ = true;
      guarded("start", [&] { behaviour.start(); });
      // start() is free to do anything to the world, so the pointer is fetched again before the
      // next behaviour is touched.
      object = get(id);
      if (object == nullptr) break;
    }
  }
  // Tells awaitStart() that no pass is running and there is no cursor to shift.
  startCursor_ = kNoPass;
  // A behaviour switched off, or on a hidden object, waits for a later pass.
  std::erase_if(unstarted_, [this](const Listed& waiting) {
    Object* object = get(waiting.id);
    if (object == nullptr) return true;
    // The flag and the list have to agree: an object leaves the list exactly when its flag goes
    // down, so that the next attach() can list it again.
    object->awaitsStart_ = std::any_of(object->behaviours_.begin(), object->behaviours_.end(),
                                       [](const auto& b) { return !b->started_; });
    return !object->awaitsStart_;
  });
}

// Works in two steps: it first notes which timers are due, then runs them by index. Callbacks may
// append timers but must not remove any, which is why a scene change is requested through
// loadScene() and not made on the spot.
void World::runTimers() {
  // Timers added while these run wait for the next frame.
  std::vector<std::size_t> due;
  for (std::size_t i = 0; i < timers_.size(); ++i) {
    // The tolerance lets a timer run this frame when rounding in the summed times puts it a hair
    // after now.
    if (timers_[i].due <= time_.now + 1e-9) due.push_back(i);
  }
  // Earliest due first, and in order of creation when due together, whatever their place in the
  // list.
  std::sort(due.begin(), due.end(), [this](std::size_t a, std::size_t b) {
    if (timers_[a].due != timers_[b].due) return timers_[a].due < timers_[b].due;
    return timers_[a].sequence < timers_[b].sequence;
  });
  std::vector<std::uint64_t> finished;
  for (std::size_t i : due) {
    Timer& timer = timers_[i];
    const std::uint64_t sequence = timer.sequence;
    if (get(timer.owner) == nullptr) {
      finished.push_back(sequence);
      continue;
    }
    auto fn = timer.fn;  // the call may add timers and move the vector
    if (timers_[i].period > 0) {
      // Counts on from the previous due time, not from now, so the rhythm does not drift. A late
      // timer still runs once a frame: with a period of 0.1, due at 1.0 and now at 1.35, it runs,
      // becomes due at 1.1 and runs again next frame.
      timers_[i].due += timers_[i].period;
    } else {
      finished.push_back(sequence);
    }
    guarded("timer", fn);
  }
  // Finished timers are recognised by sequence number and removed only now, since removing them
  // inside the loop would shift the indexes still to come.
  std::erase_if(timers_, [&](const Timer& t) {
    return get(t.owner) == nullptr ||
           std::find(finished.begin(), finished.end(), t.sequence) != finished.end();
  });
}

// Steps systems of visible world objects; one on a canvas object is treated like a hidden one and
// kept empty.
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
    // Takes the object's place in the plane and its turn about z; the object's scale is not passed
    // on.
    system.step(deltaTime, {t.position.x, t.position.y}, t.euler.z, random());
  }
}

// An object has at most one scale tween. A new one replaces the old and sets out from the scale
// reached so far, so there is no jump. Throws if the object is gone.
void World::tweenScale(ObjectId id, glm::vec3 target, double seconds, Ease ease) {
  std::erase_if(tweens_, [id](const Tween& t) { return t.id == id; });
  tweens_.push_back({id, at(id).transform.scale, target, time_.now, seconds, ease});
}

void World::runTweens() {
  for (const Tween& tween : tweens_) {
    Object* object = get(tween.id);
    if (object == nullptr) continue;
    // Clamped, so a long frame cannot overshoot the target. A duration of 0 or less goes straight
    // to the end, which also avoids dividing by it.
    const double progress =
        tween.seconds <= 0 ? 1.0 : std::clamp((time_.now - tween.start) / tween.seconds, 0.0, 1.0);
    auto eased = static_cast<float>(progress);
    switch (tween.ease) {
      case Ease::Linear:
        break;
      case Ease::OutQuad:
        // Fast at first, then slowing: halfway through the time it has covered 0.75 of the way.
        eased = 1 - (1 - eased) * (1 - eased);
        break;
      case Ease::InOutQuad:
        // Two mirrored halves that meet at 0.5: progress 0.25 gives 0.125, and 0.75 gives 0.875.
        eased = eased < 0.5F ? 2 * eased * eased : 1 - 2 * (1 - eased) * (1 - eased);
        break;
    }
    object->transform.scale = tween.from + (tween.to - tween.from) * eased;
  }
  // Tested after the scale has been set, so the frame that passes the end still applies full
  // progress before the tween goes.
  std::erase_if(tweens_, [this](const Tween& t) {
    return get(t.id) == nullptr || time_.now - t.start >= t.seconds;
  });
}

// Tests strictly, so shapes that merely touch do not overlap: two circles of radius 0.5 exactly 1
// apart give 1 < 1. A circle keeps its radius in extent.x.
bool World::overlaps(const Body& a, const Body& b) {
  using Kind = Collider2D::Kind;
  if (a.kind == Kind::Circle && b.kind == Kind::Circle) {
    const glm::vec2 d = a.centre - b.centre;
    const float r = a.extent.x + b.extent.x;
    return d.x * d.x + d.y * d.y < r * r;
  }
  if (a.kind == Kind::Box && b.kind == Kind::Box) {
    return std::abs(a.centre.x - b.centre.x) < a.extent.x + b.extent.x &&
           std::abs(a.centre.y - b.centre.y) < a.extent.y + b.extent.y;
  }
  const Body& circle = a.kind == Kind::Circle ? a : b;
  const Body& box = a.kind == Kind::Circle ? b : a;
  // The point of the box closest to the circle's centre. For a box of half width 1.5 at the origin
  // and a circle of radius 1 at (3, 0) it is (1.5, 0), and 2.25 < 1 fails. A centre inside the box
  // is its own nearest point, at distance 0.
  const glm::vec2 nearest{
      std::clamp(circle.centre.x, box.centre.x - box.extent.x, box.centre.x + box.extent.x),
      std::clamp(circle.centre.y, box.centre.y - box.extent.y, box.centre.y + box.extent.y)};
  const glm::vec2 d = circle.centre - nearest;
  return d.x * d.x + d.y * d.y < circle.extent.x * circle.extent.x;
}

// Edges count as inside here, unlike in overlaps().
bool World::contains(const Body& body, glm::vec2 point) {
  if (body.kind == Collider2D::Kind::Circle) {
    const glm::vec2 d = point - body.centre;
    return d.x * d.x + d.y * d.y <= body.extent.x * body.extent.x;
  }
  return std::abs(point.x - body.centre.x) <= body.extent.x &&
         std::abs(point.y - body.centre.y) <= body.extent.y;
}

// Rebuilds the bodies from current positions, finds the touching pairs and compares them with last
// frame's to choose between enter, stay and exit. Rotation is ignored: boxes stay aligned with the
// axes. colliderAt() uses the same bodies later.
void World::runContacts() {
  bodies_.clear();
  for (ObjectId id : order_) {
    const Object* object = get(id);
    // A destroyed object takes no part, so its partners hear it leave while it is still there.
    if (object == nullptr || object->destroyed_ || !object->collider ||
        object->space != Space::World || !activeInHierarchy(*object)) {
      continue;
    }
    const Transform& t = object->transform;
    Body body{id, object->collider->kind, {t.position.x, t.position.y}, {}};
    if (body.kind == Collider2D::Kind::Circle) {
      // A circle stays a circle under uneven scale and takes the larger factor: radius 0.5 at
      // scale (2, 1) becomes 1.
      const float scale = std::max(std::abs(t.scale.x), std::abs(t.scale.y));
      body.extent = {object->collider->radius * scale, 0};
    } else {
      body.extent =
          object->collider->halfSize * glm::vec2{std::abs(t.scale.x), std::abs(t.scale.y)};
    }
    bodies_.push_back(body);
  }

  std::unordered_set<Contact, ContactHash> now;
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    for (std::size_t j = i + 1; j < bodies_.size(); ++j) {
      // The older object comes first in the pair. order_ keeps its relative order, so the same two
      // objects form the same pair each frame and can be found in contacts_.
      if (overlaps(bodies_[i], bodies_[j])) now.insert({bodies_[i].id, bodies_[j].id});
    }
  }

  auto both = [this](const Contact& c, void (Behaviour::*callback)(Object&)) {
    report(c.a, c.b, callback);
    report(c.b, c.a, callback);
  };

  // Exits first: pairs that no longer touch, or whose partner has left the contact step.
  std::vector<Contact> ended;
  for (const Contact& c : contacts_) {
    if (!now.contains(c)) ended.push_back(c);
  }
  for (const Contact& c : ended) both(c, &Behaviour::onTriggerExit);
  for (const Contact& c : now) {
    both(c, contacts_.contains(c) ? &Behaviour::onTriggerStay : &Behaviour::onTriggerEnter);
  }
  // Replaced only after the callbacks, because the choice between stay and enter reads last
  // frame's pairs.
  contacts_ = std::move(now);
}

// Calls one contact callback on each started, enabled behaviour of self, passing other.
void World::report(ObjectId self, ObjectId other, void (Behaviour::*callback)(Object&)) {
  Object* a = get(self);
  Object* b = get(other);
  if (a == nullptr || b == nullptr) return;
  for (std::size_t k = 0; k < a->behaviours_.size(); ++k) {
    Behaviour& behaviour = *a->behaviours_[k];
    if (!behaviour.enabled || !behaviour.started_) continue;
    guarded("contact", [&] { (behaviour.*callback)(*b); });
    // The callback may have changed the world, so both objects are looked up again and the rest is
    // skipped if either is gone.
    a = get(self);
    b = get(other);
    if (a == nullptr || b == nullptr) return;
  }
}

// --- 3D trigger contacts ---

namespace {

// The side of a grid cell of fixed 3D triggers, in world units: about a half across, so that a
// half looks into a handful of cells.
constexpr float kGridCell = 1.0F;
// A volume over more cells than this is kept out of the grid and tested against everything.
constexpr int kMostCells = 256;

// Both ends are included, so the default range, which ends before it starts, holds no cells.
struct CellRange {
  int x0 = 0;
  int y0 = 0;
  int x1 = -1;
  int y1 = -1;
};

// The cells under a box of the xy plane, or nothing when it is too wide or not a number.
std::optional<CellRange> cellsUnder(glm::vec2 low, glm::vec2 high) {
  constexpr float kFarthest = 1e6F;
  for (float v : {low.x, low.y, high.x, high.y}) {
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
    // The limit also keeps the conversions to int below within range.
    if (!(std::abs(v) < kFarthest)) return std::nullopt;
  }
  // Rounds down, not towards zero, so cells have equal width across the origin: x from -0.5 to 1.2
  // covers cells -1, 0 and 1.
  const CellRange range{static_cast<int>(std::floor(low.x / kGridCell)),
                        static_cast<int>(std::floor(low.y / kGridCell)),
                        static_cast<int>(std::floor(high.x / kGridCell)),
                        static_cast<int>(std::floor(high.y / kGridCell))};
  if ((range.x1 - range.x0 + 1) * (range.y1 - range.y0 + 1) > kMostCells) return std::nullopt;
  return range;
}

// Packs x into the upper half and y into the lower. Going through 32 unsigned bits keeps a
// negative y from spilling into x: (1, -1) gives 0x00000001FFFFFFFF.
std::uint64_t cellKey(int x, int y) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32U) |
         static_cast<std::uint32_t>(y);
}

// A 3D collider that is no trigger takes no part in contacts but can still be hit by raycast().
bool isTrigger3D(const Object& object) {
  return object.collider3D && object.collider3D->trigger && object.space == Space::World;
}

// Boxes around two volumes, seen along z, that are apart by far more than rounding could
// bridge at their distance from the origin: the volumes cannot overlap, and the full test is
// spared.
constexpr float kClearlyApart = 1e-3F;

template <typename V>
bool farApart(const V& a, const V& b) {
  const float reach = std::abs(a.low.x) + std::abs(a.low.y) + std::abs(a.high.x) +
                      std::abs(a.high.y) + std::abs(b.low.x) + std::abs(b.low.y) +
                      std::abs(b.high.x) + std::abs(b.high.y);
  // The slack grows with the coordinates, as float rounding does. Boxes from (0, 0) to (1, 1) and
  // from (2, 0) to (3, 1) have a reach of 8 and a slack of 0.009, and 2 > 1.009 tells them apart.
  // With NaN every comparison fails and the full test decides.
  const float slack = kClearlyApart * (1 + reach);
  return a.low.x > b.high.x + slack || b.low.x > a.high.x + slack || a.low.y > b.high.y + slack ||
         b.low.y > a.high.y + slack;
}

}  // namespace

// Puts a pair in one fixed order whichever object was met first, so that the same contact compares
// equal within a frame and between frames.
World::Contact World::pairOf(ObjectId a, ObjectId b) {
  const bool aFirst = a.index != b.index ? a.index < b.index : a.generation < b.generation;
  return aFirst ? Contact{a, b} : Contact{b, a};
}

// Works out a collider's shape in world space. The object must have a 3D collider. Axes are unit
// vectors and the scale goes into the half sizes, which overlaps() relies on.
World::Volume World::volumeOf(const Object& object) {
  const Collider3D& collider = *object.collider3D;
  const Transform& t = object.transform;
  const glm::mat4 model = modelMatrix(t.position, t.scale, t.euler);
  const glm::mat3 linear(model);
  Volume v;
  v.id = object.id();
  v.kind = collider.kind;
  v.centre = glm::vec3(model * glm::vec4(collider.centre, 1));
  glm::vec3 lengths{0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    lengths[i] = glm::length(linear[i]);
    glm::vec3 unit{0, 0, 0};
    unit[i] = 1;
    // An axis scaled to nothing has no direction of its own, so a world axis stands in and a
    // division by zero is avoided.
    v.axes[static_cast<std::size_t>(i)] = lengths[i] > 0 ? linear[i] / lengths[i] : unit;
  }
  glm::vec3 reach{0, 0, 0};  // half the box around it along each world axis
  if (collider.kind == Collider3D::Kind::Sphere) {
    // As in 2D, uneven scale takes the largest factor and the shape stays a sphere.
    const float radius = std::abs(collider.radius) * std::max({lengths.x, lengths.y, lengths.z});
    v.half = {radius, radius, radius};
    reach = v.half;
  } else {
    v.half = glm::abs(collider.halfSize) * lengths;
    // Each half edge adds its shadow on every world axis. A box with halves of 1 turned 45 degrees
    // about z reaches 0.707 + 0.707, about 1.414, along x.
    for (std::size_t i = 0; i < 3; ++i) reach += glm::abs(v.axes[i]) * v.half[static_cast<int>(i)];
  }
  v.low = {v.centre.x - reach.x, v.centre.y - reach.y};
  v.high = {v.centre.x + reach.x, v.centre.y + reach.y};
  return v;
}

// Exact test for two volumes in space; volumes that just touch do not overlap.
bool World::overlaps(const Volume& a, const Volume& b) {
  using Kind = Collider3D::Kind;
  if (a.kind == Kind::Sphere && b.kind == Kind::Sphere) {
    const glm::vec3 d = a.centre - b.centre;
    const float r = a.half.x + b.half.x;
    return glm::dot(d, d) < r * r;
  }
  if (a.kind != b.kind) {
    const Volume& sphere = a.kind == Kind::Sphere ? a : b;
    const Volume& box = a.kind == Kind::Sphere ? b : a;
    const glm::vec3 d = sphere.centre - box.centre;
    glm::vec3 nearest = box.centre;
    for (std::size_t i = 0; i < 3; ++i) {
      const float h = box.half[static_cast<int>(i)];
      // Steps from the box's centre along each of its axes, no farther than its face, to reach its
      // point nearest the sphere. The clamp needs h to be at least 0, which volumeOf() ensures by
      // taking absolute values.
      nearest += box.axes[i] * std::clamp(glm::dot(d, box.axes[i]), -h, h);
    }
    const glm::vec3 gap = sphere.centre - nearest;
    return glm::dot(gap, gap) < sphere.half.x * sphere.half.x;
  }
  // Two boxes: apart when some axis separates them, of the fifteen that can (each box's three
  // and the cross of every pair).
  const glm::vec3 d = b.centre - a.centre;
  auto separates = [&](glm::vec3 axis) {
    // Without this, a near-zero cross product would make every projection about 0, and 0 >= 0
    // below would report overlapping boxes as apart.
    if (glm::dot(axis, axis) < 1e-10F) return false;  // parallel edges: a face axis decides
    float ra = 0;
    float rb = 0;
    for (std::size_t i = 0; i < 3; ++i) {
      ra += a.half[static_cast<int>(i)] * std::abs(glm::dot(a.axes[i], axis));
      rb += b.half[static_cast<int>(i)] * std::abs(glm::dot(b.axes[i], axis));
    }
    // ra and rb are the boxes' half shadows on the axis. Two aligned boxes with halves of 1 and
    // centres 2 apart give 2 >= 2, so they are apart.
    return std::abs(glm::dot(d, axis)) >= ra + rb;
  };
  for (std::size_t i = 0; i < 3; ++i) {
    if (separates(a.axes[i]) || separates(b.axes[i])) return false;
  }
  for (const glm::vec3& u : a.axes) {
    for (const glm::vec3& w : b.axes) {
      if (separates(glm::cross(u, w))) return false;
    }
  }
  return true;
}

// Takes the object's volume a single time; if it moves later, contacts still use this place.
void World::placeFixed(Object& object) {
  object.inFixedGrid_ = true;
  fixedVolumes_.push_back(volumeOf(object));
  gridPlace(static_cast<std::uint32_t>(fixedVolumes_.size() - 1));
}

// Enters the volume in each cell it covers, so a search over several cells can meet it more than
// once.
void World::gridPlace(std::uint32_t index) {
  const Volume& volume = fixedVolumes_[index];
  const std::optional<CellRange> cells = cellsUnder(volume.low, volume.high);
  if (!cells) {
    wideFixed_.push_back(index);
    return;
  }
  for (int x = cells->x0; x <= cells->x1; ++x) {
    for (int y = cells->y0; y <= cells->y1; ++y) fixedGrid_[cellKey(x, y)].push_back(index);
  }
}

void World::rebuildFixedGrid() {
  // The others keep the place they were first seen at.
  std::erase_if(fixedVolumes_, [this](const Volume& v) { return get(v.id) == nullptr; });
  fixedGrid_.clear();
  wideFixed_.clear();
  for (std::uint32_t index = 0; index < fixedVolumes_.size(); ++index) gridPlace(index);
  fixedGridStale_ = false;
}

// Visits the fixed volumes that might touch the given one. The same index can come up repeatedly,
// so the visitor has to allow for duplicates.
template <typename Visit>
void World::nearFixed(const Volume& volume, Visit visit) const {
  for (std::uint32_t index : wideFixed_) visit(index);
  const std::optional<CellRange> cells = cellsUnder(volume.low, volume.high);
  if (!cells) {
    // A volume that fits no cell range is compared with every fixed one.
    for (std::uint32_t index = 0; index < fixedVolumes_.size(); ++index) visit(index);
    return;
  }
  for (int x = cells->x0; x <= cells->x1; ++x) {
    for (int y = cells->y0; y <= cells->y1; ++y) {
      const auto cell = fixedGrid_.find(cellKey(x, y));
      if (cell == fixedGrid_.end()) continue;
      for (std::uint32_t index : cell->second) visit(index);
    }
  }
}

// Finds the touching pairs of 3D triggers and reports those that ended or began; there is no stay
// callback here. Two fixed triggers are never compared, so at least one of a pair has to move.
void World::runContacts3D() {
  if (fixedGridStale_) rebuildFixedGrid();
  // Moving triggers are taken where they are now; fixed ones go into the grid once.
  std::vector<Volume>& moving = moving3D_;
  moving.clear();
  for (ObjectId id : order_) {
    Object* object = get(id);
    if (object == nullptr || object->destroyed_ || !isTrigger3D(*object)) continue;
    if (object->collider3D->fixed) {
      // Placed even while hidden, since the grid holds only its position. Whether it is active is
      // asked at each comparison below.
      if (!object->inFixedGrid_) placeFixed(*object);
    } else if (activeInHierarchy(*object)) {
      moving.push_back(volumeOf(*object));
    }
  }

  // A destroyed or switched-off object takes no part, so its partners hear it leave.
  std::vector<Contact>& now = nextContacts3D_;
  now.clear();
  for (std::size_t i = 0; i < moving.size(); ++i) {
    for (std::size_t j = i + 1; j < moving.size(); ++j) {
      if (farApart(moving[i], moving[j])) continue;
      if (overlaps(moving[i], moving[j])) now.push_back(pairOf(moving[i].id, moving[j].id));
    }
    nearFixed(moving[i], [&](std::uint32_t index) {
      const Volume& fixed = fixedVolumes_[index];
      if (farApart(moving[i], fixed)) return;
      const Object* object = get(fixed.id);
      if (object == nullptr || object->destroyed_ || !isTrigger3D(*object) ||
          !activeInHierarchy(*object) || !overlaps(moving[i], fixed)) {
        return;
      }
      now.push_back(pairOf(moving[i].id, fixed.id));
    });
  }
  const auto inOrder = [](const Contact& x, const Contact& y) { return before(x, y); };
  // set_difference needs both lists sorted by the same rule; contacts3D_ is already so from the
  // previous frame.
  std::sort(now.begin(), now.end(), inOrder);
  // A fixed volume met in several cells has given the same pair several times.
  now.erase(std::unique(now.begin(), now.end()), now.end());

  std::vector<Contact> ended;
  std::vector<Contact> begun;
  // With pairs A and B last frame and B and C now, A has ended and C has begun.
  std::set_difference(contacts3D_.begin(), contacts3D_.end(), now.begin(), now.end(),
                      std::back_inserter(ended), inOrder);
  std::set_difference(now.begin(), now.end(), contacts3D_.begin(), contacts3D_.end(),
                      std::back_inserter(begun), inOrder);
  // Done before the callbacks, which therefore run with the new pairs in place. The old list's
  // storage is reused next frame.
  std::swap(contacts3D_, now);
  for (const Contact& c : ended) {
    report(c.a, c.b, &Behaviour::onTriggerExit3D);
    report(c.b, c.a, &Behaviour::onTriggerExit3D);
  }
  for (const Contact& c : begun) {
    report(c.a, c.b, &Behaviour::onTriggerEnter3D);
    report(c.b, c.a, &Behaviour::onTriggerEnter3D);
  }
}

// Works on the bodies from the last contact step, so moves made since are not seen. Of several
// bodies under the point, the one with the nearest centre wins, and the older one on a tie.
Object* World::colliderAt(glm::vec2 point) const {
  Object* best = nullptr;
  float bestDistance = 0;
  for (const Body& body : bodies_) {
    Object* object = get(body.id);
    if (object == nullptr || !contains(body, point)) continue;
    const glm::vec2 d = point - body.centre;
    const float distance = d.x * d.x + d.y * d.y;
    if (best == nullptr || distance < bestDistance) {
      best = object;
      bestDistance = distance;
    }
  }
  return best;
}

namespace {

// The distance along a ray in the collider's own frame to where it enters the collider (0 when
// it starts inside), or nothing when it misses. Distances are kept by the change of frame, since
// the direction is carried over without being made unit length.
std::optional<float> entry(const Collider3D& collider, glm::vec3 origin, glm::vec3 direction) {
  const glm::vec3 o = origin - collider.centre;
  float near = 0;
  float far = 0;
  if (collider.kind == Collider3D::Kind::Sphere) {
    const float a = glm::dot(direction, direction);
    const float b = glm::dot(direction, o);
    const float c = glm::dot(o, o) - collider.radius * collider.radius;
    // Solves for where the ray meets the sphere. From (0, 0, -5) along +z with radius 1, b is -5,
    // c is 24 and d is 1, so it enters at 4 and leaves at 6. A negative d is a miss.
    const float d = b * b - a * c;
    if (a <= 0 || d < 0) return std::nullopt;
    near = (-b - std::sqrt(d)) / a;
    far = (-b + std::sqrt(d)) / a;
  } else {
    // Narrows an endless span by the pair of faces on each axis; the ray hits if something is
    // left. For the same ray and halves of 1, x and y leave the span open and z cuts it to 4
    // through 6.
    near = -std::numeric_limits<float>::infinity();
    far = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
      const float half = std::abs(collider.halfSize[axis]);
      // Parallel to these faces, the ray is either between them all the way or misses; dividing by
      // the direction would be meaningless.
      if (std::abs(direction[axis]) < 1e-12F) {
        if (std::abs(o[axis]) > half) return std::nullopt;
        continue;
      }
      float t0 = (-half - o[axis]) / direction[axis];
      float t1 = (half - o[axis]) / direction[axis];
      // A ray running towards the negative side meets the far face first.
      if (t0 > t1) std::swap(t0, t1);
      near = std::max(near, t0);
      far = std::min(far, t1);
    }
    if (near > far) return std::nullopt;
  }
  // The whole collider lies behind the start of the ray.
  if (far < 0) return std::nullopt;
  return std::max(near, 0.0F);
}

}  // namespace

// Runs along +z, the direction in which drawList() counts objects as farther, so the nearest hit
// is the front one.
Ray World::pointerRay(glm::vec2 screenPixel) const {
  const glm::vec3 point = camera_.screenToWorld({screenPixel.x, screenPixel.y, -100});
  return {point, {0, 0, 1}};
}

Object* World::raycast(glm::vec2 screenPixel) const {
  const std::optional<RayHit> hit = raycast(pointerRay(screenPixel));
  return hit ? hit->object : nullptr;
}

// Returns the nearest hit among active world objects, trigger or not, at their current transforms.
// An empty accept lets all through; on equal distances the older object wins.
std::optional<RayHit> World::raycast(const Ray& ray,
                                     const std::function<bool(const Object&)>& accept) const {
  std::optional<RayHit> best;
  for (ObjectId id : order_) {
    Object* object = get(id);
    if (object == nullptr || !object->collider3D || object->space != Space::World ||
        !activeInHierarchy(*object) || (accept && !accept(*object))) {
      continue;
    }
    const Transform& t = object->transform;
    const glm::mat4 model = modelMatrix(t.position, t.scale, t.euler);
    // Such a matrix has no usable inverse.
    if (std::abs(glm::determinant(glm::mat3(model))) < 1e-12F) continue;  // squashed flat
    const glm::mat4 toLocal = glm::inverse(model);
    const glm::vec3 origin{toLocal * glm::vec4(ray.origin, 1)};
    // Left unnormalised so distances compare across scales. A sphere of radius 1 at scale 2, seen
    // from z = -5, gives a local start of -2.5 and a direction of 0.5; the entry at 3 is also the
    // world distance.
    const glm::vec3 direction = glm::mat3(toLocal) * ray.direction;
    const std::optional<float> distance = entry(*object->collider3D, origin, direction);
    if (distance && (!best || *distance < best->distance)) {
      best = RayHit{object, *distance, ray.origin + ray.direction * *distance};
    }
  }
  return best;
}

// timers_ and tweens_ are not swept here, because runTimers() and runTweens() drop entries whose
// object is gone.
void World::removeDestroyed() {
  if (pendingDestroy_.empty()) return;
  for (ObjectId id : pendingDestroy_) {
    if (Object* object = get(id)) destroyNow(*object);
  }
  pendingDestroy_.clear();
  std::erase_if(order_, [this](ObjectId id) { return get(id) == nullptr; });
  std::erase_if(parts_, [this](const Listed& part) { return get(part.id) == nullptr; });
  std::erase_if(bodies_, [this](const Body& b) { return get(b.id) == nullptr; });
}

// --- drawing ---

DrawList World::drawList() const {
  // Gathers copies of what is to be drawn, leaving the objects unchanged.
  DrawList list;
  list.background = background;
  list.screenWidth = camera_.screenWidth();
  list.screenHeight = camera_.screenHeight();
  list.worldHeight = camera_.worldHeight();
  list.canvasWidth = Camera::kCanvasWidth;
  for (ObjectId id : order_) {
    const Object* object = get(id);
    if (object == nullptr || !activeInHierarchy(*object)) continue;
    const Transform& t = object->transform;
    const glm::vec2 centre{t.position.x, t.position.y};
    if (object->space == Space::World) {
      if (object->sprite) {
        const SpriteLook& look = *object->sprite;
        list.world.push_back({look, centre, glm::vec2{t.scale.x, t.scale.y} * look.extent,
                              t.euler.z, look.fill, t.position.z, Blend::Alpha, t.euler.x,
                              t.euler.y});
      }
      if (object->mesh && object->mesh->mesh) {
        const MeshLook& look = *object->mesh;
        list.meshes.push_back({look.mesh, look.material, modelMatrix(t.position, t.scale, t.euler),
                               t.position.z, look.order});
      }
      if (object->particles) {
        const ParticleSystem& system = *object->particles;
        const Blend blend = system.settings.additive ? Blend::Additive : Blend::Alpha;
        for (const Particle& p : system.particles()) {
          const SpriteLook look = system.lookOf(p);
          const float size = system.sizeOf(p);
          // Turned along its flight, a particle moving by (0, 2) gets 90 degrees.
          const float rotation = system.settings.alignToVelocity
                                     ? glm::degrees(std::atan2(p.velocity.y, p.velocity.x))
                                     : p.rotation;
          // Particle positions are used as they are, not relative to the object, which supplies
          // only the depth.
          list.world.push_back(
              {look, p.position, glm::vec2{size, size}, rotation, look.fill, t.position.z, blend});
        }
      }
      continue;
    }
    // Canvas items are not sorted below: they stay in creation order, which is why runButtons()
    // searches from the newest back.
    auto& items = object->layer == CanvasLayer::Behind ? list.behind : list.front;
    if (object->image) {
      const Image& image = *object->image;
      items.push_back({false,
                       {image.look, centre, image.size * glm::vec2{t.scale.x, t.scale.y}, t.euler.z,
                        image.fillAmount * image.look.fill, 0, Blend::Alpha, t.euler.x, t.euler.y},
                       {}});
    }
    if (object->text) {
      Text text = *object->text;
      // Scales the copy's font, by the vertical factor alone.
      text.fontSize *= t.scale.y;
      items.push_back({true, {}, {text, centre}});
    }
  }
  // Farther objects first; equal depths by their draw order, then by creation.
  std::stable_sort(list.world.begin(), list.world.end(),
                   [](const DrawShape& a, const DrawShape& b) {
                     if (a.depth != b.depth) return a.depth > b.depth;
                     return a.look.order < b.look.order;
                   });
  std::stable_sort(list.meshes.begin(), list.meshes.end(),
                   [](const DrawMesh& a, const DrawMesh& b) {
                     if (a.depth != b.depth) return a.depth > b.depth;
                     if (a.order != b.order) return a.order < b.order;
                     // At equal depth and order, opaque meshes go before translucent ones, which
                     // are then drawn over them.
                     return !a.material.translucent && b.material.translucent;
                   });
  return list;
}

}  // namespace crosstap
