#pragma once

// Pop's confetti bursts: eight fragments thrown in the eight compass directions, and the slot
// burst behaviour that the hit burst and the sweep burst are built on.

#include <array>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/colour.h"
#include "engine/handle.h"
#include "engine/template.h"
#include "shared/game_state.h"

namespace crosstap {

class World;

/// The eight fragment templates of a burst, one for each compass direction from north,
/// clockwise.
using FragmentTemplates = std::array<Template*, 8>;

/// Pop's confetti bursts: eight fragments thrown from a point in the eight compass directions,
/// fading together. A component keeps any number running, and each finishes by itself, so a
/// burst started over a running one leaves nothing behind.
class Bursts {
 public:
  static constexpr float kStep = 0.05F;  // world units a frame along the axes

  /// Copies the eight fragments at each of `points`, in `colour` and at `scale`.
  void start(World& world, const FragmentTemplates& templates, const std::vector<glm::vec3>& points,
             Colour colour, float scale);
  /// One frame: every burst fades by `fade`, takes its colour and moves one step; a burst whose
  /// opacity has fallen below 0 is removed.
  void step(World& world, float fade);

  [[nodiscard]] std::size_t running() const { return bursts_.size(); }

 private:
  struct Fragment {
    ObjectId id;
    int direction = 0;
  };
  struct Burst {
    std::vector<Fragment> fragments;
    Colour colour;
    float alpha = 1;
  };
  std::vector<Burst> bursts_;
};

/// A slot's burst behaviour, on the object "clashN": when it starts it loads its sound and sizes
/// its fragments by the screen's width; each burst plays the sound and throws the fragments in
/// the slot's colour. What sets one kind apart is where its bursts go off and how they fade.
class SlotBurst : public Behaviour {
 public:
  SlotBurst(Slot slot, GameState& game, FragmentTemplates clashno, std::string sound)
      : slot_(slot), game_(&game), clashno_(clashno), sound_(std::move(sound)) {}

  void start() final;

  [[nodiscard]] std::size_t running() const { return bursts_.running(); }

 protected:
  /// Plays the sound and throws one burst from each of `points`.
  void fire(const std::vector<glm::vec3>& points);
  /// One frame of every running burst, fading by `fade`.
  void step(float fade) { bursts_.step(world(), fade); }

  Slot slot_;
  GameState* game_;

 private:
  FragmentTemplates clashno_;
  std::string sound_;
  AudioSource audioSource_;
  ClipId audioClip1_ = -1;
  float transclash_ = 0;
  Bursts bursts_;
};

}  // namespace crosstap
