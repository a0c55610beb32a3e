// Templates in the world: copies of a template and of its parts, the parts following their
// copy from frame to frame, and whether the scene's objects and templates hold meshes.

#include <algorithm>

#include "engine/world.h"

namespace crosstap {

namespace {

/// A fresh set of the template's behaviours.
std::vector<std::unique_ptr<Behaviour>> behavioursOf(const Template& t) {
  std::vector<std::unique_ptr<Behaviour>> behaviours;
  behaviours.reserve(t.behaviours.size());
  for (const auto& factory : t.behaviours) behaviours.push_back(factory());
  return behaviours;
}

bool holdsMesh(const Template& t) {
  return t.def.mesh.has_value() || std::any_of(t.children.begin(), t.children.end(), holdsMesh);
}

}  // namespace

bool World::drawsMeshes() const {
  if (std::any_of(templates_.begin(), templates_.end(), holdsMesh)) return true;
  bool found = false;
  forEach([&found](const Object& object) { found = found || object.mesh.has_value(); });
  return found;
}

Template& World::addTemplate(Template t) { return templates_.emplace_back(std::move(t)); }

Object& World::instantiate(const Template& t, glm::vec3 position, glm::vec3 euler) {
  ObjectDef def = t.def;
  def.name = cloneName(def.name);
  def.transform.position = position;
  def.transform.euler = euler;
  def.persistent = false;
  Object& copy = spawn(std::move(def), behavioursOf(t));
  const ObjectId id = copy.id();
  copyParts(t, id);
  return at(id);
}

void World::copyParts(const Template& t, ObjectId group) {
  for (const Template& child : t.children) {
    ObjectDef part = child.def;
    part.parent = group;
    part.persistent = false;
    const glm::vec3 offset = part.transform.position;
    part.transform.position = at(group).transform.position + offset;
    Object& made = spawn(std::move(part), behavioursOf(child));
    made.offset_ = offset;
    listInCreationOrder(parts_, made);
    copyParts(child, made.id());
  }
}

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

}  // namespace crosstap
