#pragma once

// The world: every object of the running scene and of the services kept over scene loads, and
// the frame that runs them. Its work is spread over the files named at each part below.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/ads.h"
#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/camera.h"
#include "engine/contact_pair.h"
#include "engine/contacts2d.h"
#include "engine/contacts3d.h"
#include "engine/device.h"
#include "engine/fracture.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/render.h"
#include "engine/template.h"
#include "engine/time.h"

namespace crosstap {

/// A press as the platform reports it: a screen pixel of the game's screen.
struct Press {
  glm::vec2 screen{0, 0};
  bool secondary = false;
};

/// What the pointer did in this frame.
struct Pointer {
  bool primaryPressed = false;
  bool secondaryPressed = false;
  glm::vec2 screen{0, 0};
};

/// A ray in world units, from `origin` along `direction`; distances along it count in lengths
/// of `direction`.
struct Ray {
  glm::vec3 origin{0, 0, 0};
  glm::vec3 direction{0, 0, 1};
};

/// Where a ray first meets a 3D collider.
struct RayHit {
  Object* object = nullptr;
  float distance = 0;
  glm::vec3 point{0, 0, 0};
};

/// Raised when code reaches for an object that is gone. It ends that one callback; the world
/// logs it and counts a fault.
class MissingObject : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The services that reach the game from outside.
struct Services {
  Random* random = nullptr;
  Prefs* prefs = nullptr;
  AudioService* audio = nullptr;
  DeviceInfo device;
  LinkOpener* links = nullptr;
  Advertising* ads = nullptr;
};

/// How a tween moves from its start to its target.
enum class Ease : std::uint8_t { Linear, OutQuad };

/// All objects of the running scene and of the services kept over scene loads, and the frame
/// that runs them.
class World {
 public:
  World(Services services, Camera camera);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // --- objects (world_objects.cpp; templates in world_templates.cpp) ---
  Object& spawn(ObjectDef def, std::vector<std::unique_ptr<Behaviour>> behaviours = {});
  /// Attaches a behaviour at run time; it wakes at once and starts before its first frame.
  template <typename T, typename... Args>
  T& add(Object& object, Args&&... args) {
    auto behaviour = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *behaviour;
    attach(object, std::move(behaviour));
    return ref;
  }
  Template& addTemplate(Template t);
  /// A copy of the template and of its parts at `position`.
  Object& instantiate(const Template& t, glm::vec3 position, glm::vec3 euler = {});
  /// Removes the object at the end of this frame (or after `seconds`); until then it keeps its
  /// place, is found by name and is hit by point queries.
  void destroy(ObjectId id);
  void destroyAfter(ObjectId id, double seconds);
  void setActive(ObjectId id, bool active);

  [[nodiscard]] Object* get(ObjectId id) const;
  /// Active itself and in every group above it.
  [[nodiscard]] bool activeInHierarchy(const Object& object) const;
  /// The child of that name in `parent`'s group, active or not, or nullptr.
  [[nodiscard]] Object* findChild(const Object& parent, std::string_view name) const;
  [[nodiscard]] Object& at(ObjectId id) const;
  /// The first active object of that name or tag, or nullptr; `byName` and `byTag` raise
  /// MissingObject instead.
  [[nodiscard]] Object* findByName(std::string_view name) const;
  [[nodiscard]] Object* findByTag(std::string_view tag) const;
  [[nodiscard]] Object& byName(std::string_view name) const;
  [[nodiscard]] Object& byTag(std::string_view tag) const;
  [[nodiscard]] std::vector<Object*> allByTag(std::string_view tag) const;
  /// The behaviour T on the active object of that name.
  template <typename T>
  [[nodiscard]] T& behaviourOn(std::string_view name) const {
    T* behaviour = byName(name).find<T>();
    if (behaviour == nullptr) throw MissingObject("no such component on " + std::string(name));
    return *behaviour;
  }
  /// The first live behaviour of type T anywhere, or nullptr.
  template <typename T>
  [[nodiscard]] T* findBehaviour() const {
    for (ObjectId id : order_) {
      const Object* object = get(id);
      if (object == nullptr || object->destroyed()) continue;
      if (T* t = object->find<T>()) return t;
    }
    return nullptr;
  }
  /// Every live object, in creation order.
  void forEach(const std::function<void(const Object&)>& visit) const;
  /// Whether the scene holds a mesh, in a live object or in a template it may copy: a renderer
  /// readies its 3D drawing before the first frame of such a scene.
  [[nodiscard]] bool drawsMeshes() const;

  // --- time (world_time.cpp) ---
  [[nodiscard]] const Time& time() const { return time_; }
  /// Calls `fn` after `seconds` of game time, unless `owner` is destroyed first.
  void invoke(ObjectId owner, double seconds, std::function<void()> fn);
  /// Calls `fn` every `seconds`, the first time after `seconds`, for as long as `owner` lives.
  void every(ObjectId owner, double seconds, std::function<void()> fn);

  /// Scales the object to `target` over `seconds` of game time; a new tween of the same object
  /// takes over from where the running one is.
  void tweenScale(ObjectId id, glm::vec3 target, double seconds, Ease ease = Ease::OutQuad);

  // --- input, point and ray queries (world_queries.cpp), camera ---
  [[nodiscard]] const Pointer& pointer() const { return pointer_; }
  /// The 2D collider under a world point, as positioned in the last contact step; of several,
  /// the one whose centre is nearest.
  [[nodiscard]] Object* colliderAt(glm::vec2 point) const;
  /// The ray from a screen pixel straight into the screen: from the camera's near plane, z = -100,
  /// along +z, one unit of distance per world unit.
  [[nodiscard]] Ray pointerRay(glm::vec2 screenPixel) const;
  /// The active world object whose 3D collider the pointer ray meets first, or nullptr. Colliders
  /// are where their objects are now; a destroyed object is hit until it is removed.
  [[nodiscard]] Object* raycast(glm::vec2 screenPixel) const;
  /// The first collider on the ray among the objects that `accept` (all when it is empty), so
  /// that a trigger in front, such as a background tile, does not stand in the way.
  [[nodiscard]] std::optional<RayHit> raycast(
      const Ray& ray, const std::function<bool(const Object&)>& accept = {}) const;
  [[nodiscard]] const Camera& camera() const { return camera_; }
  [[nodiscard]] glm::vec3 pointerWorld() const {
    return camera_.screenToWorld({pointer_.screen.x, pointer_.screen.y, 0});
  }

  // --- services ---
  [[nodiscard]] Random& random() const { return *services_.random; }
  [[nodiscard]] Prefs& prefs() const { return *services_.prefs; }
  [[nodiscard]] AudioService& audio() const { return *services_.audio; }
  [[nodiscard]] const DeviceInfo& device() const { return services_.device; }
  [[nodiscard]] LinkOpener& links() const { return *services_.links; }
  [[nodiscard]] Advertising& ads() const { return *services_.ads; }
  /// The shared fracturing instance.
  [[nodiscard]] Fracture& fracture() { return fracture_; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  [[nodiscard]] int targetFrameRate() const { return targetFrameRate_; }

  // --- scenes (world_scenes.cpp) ---
  /// Asks for a scene; of several asked for in one frame the first is loaded, after the frame.
  void loadScene(std::string name);
  [[nodiscard]] const std::string& sceneName() const { return sceneName_; }
  std::optional<std::string> takeSceneRequest();
  /// Removes everything that is not kept over scene loads, and names the scene now building.
  void beginScene(std::string name);
  [[nodiscard]] std::int64_t sceneFrames() const { return sceneFrames_; }
  /// Asks for a picture of the screen, drawn after this frame, into a file of that name in the
  /// data folder; of several asked for in one frame the first is taken.
  void captureScreen(std::string file) {
    if (!captureRequest_) captureRequest_ = std::move(file);
  }
  std::optional<std::string> takeCaptureRequest() {
    return std::exchange(captureRequest_, std::nullopt);
  }
  Colour background = kWhite;

  // --- the frame (world.cpp; drawing in world_draw.cpp, contacts in contacts2d.cpp and
  // contacts3d.cpp) ---
  /// Runs one frame of `deltaTime` seconds (already bounded) with at most one press.
  void step(float deltaTime, std::optional<Press> press);
  [[nodiscard]] DrawList drawList() const;
  [[nodiscard]] int faults() const { return faults_; }
  /// Runs `fn`, turning a missing object into a logged fault.
  template <typename Fn>
  void guarded(const char* what, Fn&& fn) {
    try {
      std::forward<Fn>(fn)();
    } catch (const MissingObject& missing) {
      fault(what, missing);
    }
  }

 private:
  struct Entry {
    std::unique_ptr<Object> object;
    std::uint32_t generation = 0;
  };
  struct Timer {
    ObjectId owner;
    double due = 0;
    double period = 0;  // 0: once
    std::uint64_t sequence = 0;
    std::function<void()> fn;
  };
  struct Tween {
    ObjectId id;
    glm::vec3 from{1, 1, 1};
    glm::vec3 to{1, 1, 1};
    double start = 0;
    double seconds = 0;
    Ease ease = Ease::OutQuad;
  };
  /// An object in a list kept in creation order.
  struct Listed {
    ObjectId id;
    std::uint64_t serial = 0;
  };
  static constexpr std::size_t kNoPass = static_cast<std::size_t>(-1);

  // The object store (world_objects.cpp).
  void attach(Object& object, std::unique_ptr<Behaviour> behaviour);
  /// Puts the object in its place in creation order; says where.
  static std::size_t listInCreationOrder(std::vector<Listed>& list, const Object& object);
  void awaitStart(Object& object);
  /// The first active object that `match` accepts, in creation order.
  template <typename Match>
  [[nodiscard]] Object* firstActive(Match match) const;
  void removeDestroyed();
  void destroyNow(Object& object);
  /// Drops removed objects from the lists that the frame keeps in creation order.
  void forgetRemoved();

  // Templates (world_templates.cpp), time (world_time.cpp).
  void copyParts(const Template& t, ObjectId group);
  void followGroups();
  void addTimer(ObjectId owner, double seconds, double period, std::function<void()> fn);
  void runTimers();
  void runTweens();

  // The frame (world.cpp).
  void fault(const char* what, const MissingObject& missing);
  void startNew();
  void runButtons(std::optional<Press>& press);
  void runParticles(float deltaTime);
  /// Calls `callback` on each running behaviour of `self` with `other`, for as long as both are
  /// there.
  void report(ObjectId self, ObjectId other, void (Behaviour::*callback)(Object&));
  /// Tells each of the pair about the other.
  void reportBoth(const ContactPair& pair, void (Behaviour::*callback)(Object&));

  // Contacts (contacts2d.cpp, contacts3d.cpp).
  void runContacts();
  void runContacts3D();
  void rebuildFixedTriggers();

  Services services_;
  Camera camera_;
  Time time_;
  Pointer pointer_;
  std::vector<Entry> entries_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<ObjectId> order_;        // creation order
  std::vector<Listed> unstarted_;      // objects with a behaviour yet to start
  std::vector<Listed> parts_;          // template parts, which follow their copies
  std::size_t startCursor_ = kNoPass;  // the place in `unstarted_` being started now
  std::deque<Template> templates_;
  std::vector<Timer> timers_;
  std::uint64_t timerSequence_ = 0;
  std::vector<Tween> tweens_;
  std::vector<Body2D> bodies_;
  std::unordered_set<ContactPair, ContactPairHash> contacts_;
  FixedTriggers fixed3D_;
  std::vector<ContactPair> contacts3D_;  // sorted by `ContactPair::before`
  // Kept from frame to frame only for their room.
  std::vector<Volume> moving3D_;
  std::vector<ContactPair> nextContacts3D_;
  std::vector<ObjectId> pendingDestroy_;
  std::optional<std::string> sceneRequest_;
  std::optional<std::string> captureRequest_;
  std::string sceneName_;
  std::int64_t sceneFrames_ = 0;
  Fracture fracture_;
  int targetFrameRate_ = 60;
  int faults_ = 0;
  std::uint64_t nextSerial_ = 1;
};

}  // namespace crosstap
