// The world's object store: making objects and attaching behaviours, finding them by handle,
// name or tag, their groups, and their removal at the end of a frame.

#include <algorithm>

#include "engine/world.h"

namespace crosstap {

// Looks the owner up afresh on each call, so it raises MissingObject once the owner has been
// removed.
Object& Behaviour::self() const { return world_->at(owner_); }

// Takes a free slot if there is one, else adds one. The generation goes up at each use: if slot 3
// was last used at generation 1, its next object is {3, 2}, and an old handle {3, 1} no longer
// finds anything.
Object& World::spawn(ObjectDef def, std::vector<std::unique_ptr<Behaviour>> behaviours) {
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
  entry.object = std::make_unique<Object>(id, std::move(def));
  // Slots are reused, so an index says nothing about age; the serial only grows and gives the
  // creation order.
  entry.object->serial_ = nextSerial_++;
  order_.push_back(id);
  // Holds the object and not its entry: a behaviour that spawns while waking may grow `entries_`
  // and move the entries, but the object stays where it is on the heap.
  Object& object = *entry.object;
  if (Object* group = get(object.parent)) group->children_.push_back(id);
  // Each behaviour wakes before the next is attached, so an earlier one cannot find a later one
  // from its `awake`. By now the object is in `order_` and in its group, and can be looked up.
  for (auto& behaviour : behaviours) attach(object, std::move(behaviour));
  return object;
}

void World::attach(Object& object, std::unique_ptr<Behaviour> behaviour) {
  // World and owner must be set before `awake`, because `self` needs both. A missing object raised
  // in `awake` is logged, and the behaviour stays attached.
  behaviour->world_ = this;
  behaviour->owner_ = object.id();
  Behaviour& ref = *behaviour;
  object.behaviours_.push_back(std::move(behaviour));
  awaitStart(object);
  guarded("awake", [&] { ref.awake(); });
}

// A new object has the highest serial and goes straight to the end. An older one is placed by
// search: serial 7 among 2, 5 and 9 lands at index 2.
std::size_t World::listInCreationOrder(std::vector<Listed>& list, const Object& object) {
  const Listed listed{object.id(), object.serial_};
  if (list.empty() || list.back().serial < listed.serial) {
    list.push_back(listed);
    return list.size() - 1;
  }
  const auto at = std::upper_bound(
      list.begin(), list.end(), listed.serial,
      [](std::uint64_t serial, const Listed& other) { return serial < other.serial; });
  const auto index = static_cast<std::size_t>(at - list.begin());
  list.insert(at, listed);
  return index;
}

void World::awaitStart(Object& object) {
  // The flag keeps an object in the list once, however many behaviours it is given.
  if (object.awaitsStart_) return;
  object.awaitsStart_ = true;
  // An older object given a behaviour takes its place in creation order, and when that is
  // behind the object starting now, it waits for the next pass, as it would in a full sweep.
  const std::size_t index = listInCreationOrder(unstarted_, object);
  // With the cursor at 3, an insertion at 1 pushes the object being started to 4, and the cursor
  // follows it; otherwise that object would be met twice.
  if (startCursor_ != kNoPass && index <= startCursor_) ++startCursor_;
}

void World::destroy(ObjectId id) {
  Object* object = get(id);
  if (object == nullptr || object->destroyed_) return;
  // Marked before its children are visited, so a repeated call for the same object returns at once
  // and queues nothing twice.
  object->destroyed_ = true;
  pendingDestroy_.push_back(id);
  // A group goes with everything in it.
  for (std::size_t i = 0; i < object->children_.size(); ++i) {
    const ObjectId childId = object->children_[i];
    // The child's own `parent` decides, so one that now names another group is spared.
    if (const Object* child = get(childId); child != nullptr && child->parent == id) {
      destroy(childId);
    }
  }
}

void World::destroyAfter(ObjectId id, double seconds) {
  addTimer(id, seconds, 0, [this, id] { destroy(id); });
}

// Changes this object's flag alone. Children keep theirs and are hidden through
// `activeInHierarchy`, so they come back as they were.
void World::setActive(ObjectId id, bool active) { at(id).active = active; }

Object* World::get(ObjectId id) const {
  if (id.empty() || id.index >= entries_.size()) return nullptr;
  const Entry& entry = entries_[id.index];
  // Both tests are needed: a removed object's slot keeps its generation until it is reused, and
  // only the empty pointer shows that the object is gone.
  if (entry.generation != id.generation || !entry.object) return nullptr;
  return entry.object.get();
}

Object& World::at(ObjectId id) const {
  Object* object = get(id);
  if (object == nullptr) throw MissingObject("object is gone");
  return *object;
}

bool World::activeInHierarchy(const Object& object) const {
  const Object* current = &object;
  while (current != nullptr) {
    if (!current->active) return false;
    // A parent that is empty or gone ends the walk, and the object counts as being at the top.
    current = get(current->parent);
  }
  return true;
}

Object* World::findChild(const Object& parent, std::string_view name) const {
  for (ObjectId id : parent.children_) {
    Object* object = get(id);
    if (object != nullptr && object->parent == parent.id() && object->name == name) return object;
  }
  return nullptr;
}

template <typename Match>
Object* World::firstActive(Match match) const {
  for (ObjectId id : order_) {
    Object* object = get(id);
    // The match is tried first, to spare the walk up the groups for objects that do not fit.
    // Objects marked destroyed still count until they are removed.
    if (object != nullptr && match(*object) && activeInHierarchy(*object)) return object;
  }
  return nullptr;
}

Object* World::findByName(std::string_view name) const {
  return firstActive([name](const Object& o) { return o.name == name; });
}

Object* World::findByTag(std::string_view tag) const {
  return firstActive([tag](const Object& o) { return o.tag == tag; });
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

std::vector<Object*> World::allByTag(std::string_view tag) const {
  std::vector<Object*> found;
  for (ObjectId id : order_) {
    Object* object = get(id);
    if (object != nullptr && object->tag == tag && activeInHierarchy(*object))
      found.push_back(object);
  }
  return found;
}

void World::forEach(const std::function<void(const Object&)>& visit) const {
  for (ObjectId id : order_) {
    // Inactive objects are visited too; those marked destroyed are passed over even before their
    // removal.
    if (const Object* object = get(id); object != nullptr && !object->destroyed_) visit(*object);
  }
}

void World::destroyNow(Object& object) {
  // The handle is copied because `object` dies at the reset below, while its slot is still to be
  // freed. `order_` is left alone, since `beginScene` calls this while walking it.
  const ObjectId id = object.id();
  if (object.inFixedGrid_) fixed3D_.markStale();
  // A group queued by `destroy` is removed before its children, so the lookup may find nothing and
  // there is no list to tidy.
  if (Object* group = get(object.parent)) std::erase(group->children_, id);
  Entry& entry = entries_[id.index];
  entry.object.reset();
  freeSlots_.push_back(id.index);
}

void World::removeDestroyed() {
  if (pendingDestroy_.empty()) return;
  for (ObjectId id : pendingDestroy_) {
    if (Object* object = get(id)) destroyNow(*object);
  }
  pendingDestroy_.clear();
  // The lists are swept once after all removals, not once per object.
  forgetRemoved();
}

void World::forgetRemoved() {
  std::erase_if(order_, [this](ObjectId id) { return get(id) == nullptr; });
  std::erase_if(parts_, [this](const Listed& part) { return get(part.id) == nullptr; });
  std::erase_if(bodies_, [this](const Body2D& b) { return get(b.id) == nullptr; });
}

}  // namespace crosstap
