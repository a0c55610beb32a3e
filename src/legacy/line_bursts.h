#pragma once

// The earlier cyber line bursts and the triangle burst, with the sprites they copy.

#include <array>
#include <string>

#include <glm/vec3.hpp>

#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/template.h"
#include "shared/game_state.h"

namespace crosstap {

/// Line burst (`cyberclash` of a slot): `balleight` plays its sound and copies three to six
/// line sprites in the colour of the slot's earlier cyber ball script at that script's last tap
/// point. Slot 1 scatters its lines in a column beside the point, all turned by one random
/// angle; the other slots stack them on the point, scaled by the left edge's x, which mirrors
/// them. The number of lines is drawn once, when the burst object starts. The copies are left
/// for their templates' own scripts to remove.
class cyberclash final : public Behaviour {
 public:
  static constexpr int kMaxLines = 6;
  using Lines = std::array<Template*, kMaxLines>;

  cyberclash(Slot slot, GameState& game, Lines clashno, std::string sound)
      : slot_(slot), game_(&game), clashno_(clashno), sound_(std::move(sound)) {}

  void start() override;
  void balleight();

  [[nodiscard]] ObjectId clash(int line) const { return clash_[static_cast<std::size_t>(line)]; }
  [[nodiscard]] int linelength() const { return linelength_; }

 private:
  Slot slot_;
  GameState* game_;
  Lines clashno_;
  std::string sound_;
  AudioSource audioSource_;
  ClipId audioClip1_ = -1;
  std::array<ObjectId, kMaxLines> clash_{};
  float transclash_ = 0;
  int linelength_ = 3;
};

/// Stretch sprite (`cybereffect`): a line in the colour of the earlier cyber slot 1 that
/// stretches along x by 2 a frame while it fades out over ten frames, and then goes.
class cybereffect final : public Behaviour {
 public:
  static constexpr float kStretchPerFrame = 2;
  static constexpr float kFadePerFrame = 0.1F;

  explicit cybereffect(GameState& game) : game_(&game) {}
  void start() override;
  void update() override;

 private:
  GameState* game_;
  Colour colour_{0, 0, 0, 1};
  float transsizex_ = 0;
  float transsizey_ = 0;
  float alpha_ = 1;
  bool upend_ = false;  // it has asked for its own removal
};

/// Triangle burst (`triangleclash`): `balleight` copies its eight pieces where pop's slot 1 was
/// last pressed and hands them that slot's colour. No sound.
class triangleclash final : public Behaviour {
 public:
  using Pieces = std::array<Template*, 8>;
  static constexpr float kDepth = 1;

  triangleclash(GameState& game, Pieces clashno) : game_(&game), clashno_(clashno) {}
  void balleight();

 private:
  GameState* game_;
  Pieces clashno_;
};

/// Triangle piece (`triangle`): takes a random size and the triangle burst's colour, spins at
/// 300 degrees a second, drifts a fixed step a frame and fades by 0.01 a frame, then goes in
/// its 101st frame.
class triangle final : public Behaviour {
 public:
  static constexpr int kRotateSpeed = 300;  // degrees a second
  static constexpr float kFadePerFrame = 0.01F;
  static constexpr float kMaxDrift = 0.1F;  // world units a frame, along each axis

  explicit triangle(GameState& game) : game_(&game) {}
  void start() override;
  void update() override;

 private:
  GameState* game_;
  Colour colour_{0, 0, 0, 1};
  float alpha_ = 1;
  float rotateAngle_ = 0;
  glm::vec3 clashspeed_{0, 0, 0};
  bool breakobj_ = false;  // it has asked for its own removal
};

}  // namespace crosstap
