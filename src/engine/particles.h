#pragma once

// Particles for bursts and trails: colour gradients, emitter settings and the system that
// steps them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/colour.h"
#include "engine/random.h"
#include "engine/shape.h"

namespace crosstap {

struct ColourKey {
  float time = 0;  // 0 at a particle's birth, 1 at its death
  Colour colour = kWhite;
};

struct AlphaKey {
  float time = 0;
  float alpha = 1;
};

/// A colour over a particle's life: red, green and blue from the colour keys, alpha from the alpha
/// keys, each linear between neighbouring keys and held before the first and after the last.
/// Without keys a channel is 1. The keys live in place, so rebuilding a gradient every frame
/// costs no allocation; keys past `kMaxKeys` are ignored.
class Gradient {
 public:
  static constexpr std::size_t kMaxKeys = 8;

  Gradient() = default;  // opaque white throughout
  Gradient(std::initializer_list<ColourKey> colours, std::initializer_list<AlphaKey> alphas);

  [[nodiscard]] Colour at(float time) const;
  [[nodiscard]] std::span<const ColourKey> colourKeys() const {
    return {colours_.data(), colourCount_};
  }
  [[nodiscard]] std::span<const AlphaKey> alphaKeys() const {
    return {alphas_.data(), alphaCount_};
  }

 private:
  std::array<ColourKey, kMaxKeys> colours_{};
  std::array<AlphaKey, kMaxKeys> alphas_{};
  std::size_t colourCount_ = 0;
  std::size_t alphaCount_ = 0;
};

/// How a particle system emits and what its particles look like. Sizes and speeds are in world
/// units; the object's scale does not apply.
struct ParticleSettings {
  Colour startColor = kWhite;
  float startSize = 0.2F;  // full width of a new particle
  float startSpeed = 2;    // units a second
  float lifetime = 1;      // seconds a particle lives
  float rate = 10;         // particles a second while the system plays
  int burst = 0;           // particles at once at the start of every run
  float direction = 90;    // degrees counter-clockwise from +x, turned with the object
  float spread = 360;      // degrees of the cone around `direction`; 360 is the full circle
  SpriteLook look{.shape = Shape::SoftDot};  // the shape; its colour is the particle's own
  glm::vec2 gravity{0, 0};                   // units a second squared
  float rotationSpeed = 0;                   // degrees a second, counter-clockwise
  bool alignToVelocity = false;    // drawn turned the way it flies (streaks), not by rotation
  float endSize = 1;               // size at death as a share of the start size, linear in age
  bool looping = true;             // runs again every `duration`; otherwise stops after one run
  float duration = 1;              // seconds of one run
  bool additive = false;           // drawn with additive blending, as glow
  std::size_t maxParticles = 512;  // emission beyond this many live particles is dropped
};

/// One particle, in world space: it keeps its own path whatever its emitter does afterwards.
struct Particle {
  glm::vec2 position{0, 0};
  glm::vec2 velocity{0, 0};
  float age = 0;
  float lifetime = 1;
  float size = 0.2F;
  float rotation = 0;      // degrees
  Colour colour = kWhite;  // the start colour it was born with
};

/// A particle system on an object. The world steps it once a frame while the object is active
/// and draws its particles at the object's depth; a hidden object's particles vanish and the
/// system starts afresh when it is shown again. Particles are not objects.
class ParticleSystem {
 public:
  ParticleSettings settings;
  /// Multiplies each particle's start colour over its life.
  Gradient colourOverLifetime;
  /// When set, a particle's colour runs through these five evenly over its life instead, from
  /// entry 0 at birth to entry 4 at death.
  std::optional<std::array<Colour, 5>> colorAnimation;

  ParticleSystem() = default;
  explicit ParticleSystem(ParticleSettings s) : settings(s) {}

  /// Adds `n` particles in the next step, where the emitter is then.
  void emit(int n);
  /// Removes every particle, and those asked for by `emit`.
  void clear();
  /// Starts a run from the beginning, with its burst; live particles go on.
  void play();
  /// Stops emitting; live particles go on.
  void stop();
  [[nodiscard]] bool playing() const { return playing_; }
  [[nodiscard]] std::size_t live() const { return particles_.size(); }
  /// Oldest first.
  [[nodiscard]] const std::vector<Particle>& particles() const { return particles_; }

  /// Ages and moves the particles by `deltaTime`, removes those past their lifetime, then emits
  /// what is due at `origin`, the emitter's position, with the cone turned by `angle` degrees.
  /// A particle's drawn size at its age.
  [[nodiscard]] float sizeOf(const Particle& p) const {
    const float t = p.lifetime > 0 ? p.age / p.lifetime : 0;
    return p.size * (1 + (settings.endSize - 1) * t);
  }
  void step(float deltaTime, glm::vec2 origin, float angle, Random& random);

  [[nodiscard]] Colour colourOf(const Particle& particle) const;
  /// The look a particle is drawn with: the settings' shape in the particle's colour.
  [[nodiscard]] SpriteLook lookOf(const Particle& particle) const;

 private:
  void spawn(glm::vec2 origin, float angle, Random& random);

  std::vector<Particle> particles_;
  int pending_ = 0;
  double elapsed_ = 0;  // seconds into the current run
  double carry_ = 0;    // particles due from the rate but not yet whole
  bool playing_ = true;
  bool begun_ = false;  // the current run has had its burst
};

}  // namespace crosstap
