// Scene changes: asking for a scene, and clearing the world of all that is not kept over scene
// loads before the next is built.

#include "engine/world.h"

namespace crosstap {

void World::loadScene(std::string name) {
  if (!sceneRequest_) sceneRequest_ = std::move(name);
}

std::optional<std::string> World::takeSceneRequest() {
  auto request = std::move(sceneRequest_);
  sceneRequest_.reset();
  return request;
}

void World::beginScene(std::string name) {
  for (ObjectId id : order_) {
    if (Object* object = get(id); object != nullptr && !object->persistent) destroyNow(*object);
  }
  pendingDestroy_.clear();
  forgetRemoved();
  std::erase_if(timers_, [this](const Timer& t) { return get(t.owner) == nullptr; });
  std::erase_if(tweens_, [this](const Tween& t) { return get(t.id) == nullptr; });
  std::erase_if(contacts_, [this](const ContactPair& c) {
    return get(c.a) == nullptr || get(c.b) == nullptr;
  });
  std::erase_if(contacts3D_, [this](const ContactPair& c) {
    return get(c.a) == nullptr || get(c.b) == nullptr;
  });
  if (fixed3D_.stale()) rebuildFixedTriggers();
  templates_.clear();
  sceneName_ = std::move(name);
  sceneFrames_ = 0;
  background = kWhite;
}

}  // namespace crosstap
