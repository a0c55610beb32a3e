#pragma once

// Objects: transform, space, sprite, mesh, text, colliders and behaviours, and the definition
// an object is created from.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/behaviour.h"
#include "engine/colour.h"
#include "engine/handle.h"
#include "engine/mesh.h"
#include "engine/particles.h"
#include "engine/shape.h"

namespace crosstap {

/// Where an object lives: in the world under the camera, or on the interface canvas, which is
/// 720 units wide with its origin at the centre and y pointing up.
enum class Space : std::uint8_t { World, Canvas };

/// Canvas elements draw either behind the world (the quiet score) or in front of it.
enum class CanvasLayer : std::uint8_t { Behind, Front };

struct Transform {
  glm::vec3 position{0, 0, 0};
  glm::vec3 scale{1, 1, 1};
  glm::vec3 euler{0, 0, 0};  // degrees
};

/// A 2D trigger: reports overlap only. A circle of `radius`, or a box of `halfSize`, both in
/// local units and scaled with the object.
struct Collider2D {
  enum class Kind : std::uint8_t { Circle, Box };
  Kind kind = Kind::Circle;
  float radius = 0.5F;
  glm::vec2 halfSize{0.5F, 0.5F};
};

/// A 3D volume: a sphere of `radius` or a box of `halfSize` about `centre`, in local units,
/// scaled and turned with the object. Pointer rays hit it; as a trigger it also reports when
/// another 3D trigger begins or stops overlapping it.
struct Collider3D {
  enum class Kind : std::uint8_t { Sphere, Box };
  Kind kind = Kind::Sphere;
  float radius = 0.5F;
  glm::vec3 halfSize{0.5F, 0.5F, 0.5F};
  glm::vec3 centre{0, 0, 0};
  bool trigger = false;
  /// A trigger that never moves: its volume is taken where the contact step first sees it and
  /// kept in a grid, and only triggers that move are tested against it. Many such triggers cost
  /// nothing while nothing moves near them.
  bool fixed = false;
};

enum class FontFace : std::uint8_t { Regular, Bold, Light };

/// Interface text, in canvas units.
struct Text {
  std::string text;
  float fontSize = 40;
  Colour colour = kBlack;
  FontFace face = FontFace::Bold;
  float maxWidth = 0;  // 0: any width; otherwise the text shrinks to fit
  bool wrap = false;   // too wide, it breaks into lines before it shrinks
};

/// An interface picture: a shape of `size` canvas units, filled radially up to `fillAmount`.
struct Image {
  SpriteLook look;
  glm::vec2 size{100, 100};
  float fillAmount = 1;
};

/// A pressable interface element; its target is the image size (or `size` when there is none).
struct Button {
  glm::vec2 size{120, 120};
  std::vector<std::function<void()>> onClick;
};

/// Everything an object may carry. Plain data with good defaults, filled in by scene builders.
struct ObjectDef {
  std::string name;
  std::string tag;
  Space space = Space::World;
  CanvasLayer layer = CanvasLayer::Front;
  Transform transform;
  std::optional<SpriteLook> sprite;
  std::optional<Collider2D> collider;
  /// A lit 3D mesh, placed by the transform; world objects only.
  std::optional<MeshLook> mesh;
  std::optional<Collider3D> collider3D;
  std::optional<Text> text;
  std::optional<Image> image;
  std::optional<Button> button;
  /// Emits and draws particles in the world; world objects only.
  std::optional<ParticleSystem> particles;
  bool active = true;
  bool persistent = false;  // kept over scene loads
  /// An interface element's group: it is shown, run and pressed only while the group is active.
  /// Positions stay the element's own. The group is the one given when the object is made: it
  /// takes the object with it when it goes, and finds it by name, from then on.
  ObjectId parent;
};

/// A live object: its definition plus the behaviours attached to it.
class Object : public ObjectDef {
 public:
  Object(ObjectId id, ObjectDef def) : ObjectDef(std::move(def)), id_(id) {}

  [[nodiscard]] ObjectId id() const { return id_; }
  [[nodiscard]] bool destroyed() const { return destroyed_; }
  /// A number never given to another object in this run, for reports.
  [[nodiscard]] std::uint64_t serial() const { return serial_; }

  /// The first behaviour of type T on this object, or nullptr.
  template <typename T>
  [[nodiscard]] T* find() const {
    for (const auto& b : behaviours_) {
      if (auto* t = dynamic_cast<T*>(b.get())) return t;
    }
    return nullptr;
  }

  [[nodiscard]] const std::vector<std::unique_ptr<Behaviour>>& behaviours() const {
    return behaviours_;
  }

 private:
  friend class World;
  ObjectId id_;
  bool destroyed_ = false;
  std::optional<glm::vec3> offset_;  // a template's part: where it sits from its group
  bool inFixedGrid_ = false;         // its fixed 3D trigger has been placed in the grid
  bool awaitsStart_ = false;         // listed among the objects with behaviours yet to start
  std::uint64_t serial_ = 0;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
  std::vector<ObjectId> children_;  // what was made in its group, in creation order
};

}  // namespace crosstap
