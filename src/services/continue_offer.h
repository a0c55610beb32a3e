#pragma once

// The continue offer and what follows it: the offer with its gauge, the countdown back into
// play, the second accept button and the mute button.

#include <string>

#include "engine/behaviour.h"
#include "engine/handle.h"

namespace crosstap {

/// The continue offer (`continuecanvas`), on the pulsing accept circle of "ContinueCanvas": when
/// shown it pauses the music, pulses, fills its gauge, and after 5 s returns to the title unless
/// the player accepted.
class continuecanvas final : public Behaviour {
 public:
  static constexpr double kOfferSeconds = 5.0;
  static constexpr double kPulseSeconds = 0.5;
  static constexpr float kPulseScale = 1.1F;

  continuecanvas(ObjectId gauge, bool roop, float countTime = 5.0F)
      : UIobj_(gauge), roop_(roop), countTime_(countTime) {}

  void start() override;
  void update() override;
  /// The accept button: asks for the video.
  void pushrewardad();

 private:
  void Expansion();
  void Shrinking();
  void ToScene();

  ObjectId UIobj_;
  bool roop_;
  float countTime_;
  std::string SceneName_;
  bool continuetouch_ = false;
  double duration_ = 0;
};

/// The countdown (`CountCanvas`): 2, 1, 0 at one-second steps, then the same play scene again.
class CountCanvas final : public Behaviour {
 public:
  explicit CountCanvas(ObjectId countText) : CountText_(countText) {}
  void start() override;

 private:
  void countdown();
  void toscene();

  ObjectId CountText_;
  int count_ = 3;
  std::string SceneName_;
};

/// A second accept button (`pushreward`): asks for the video, nothing more.
class pushreward final : public Behaviour {
 public:
  void pushrewardad();
};

/// The mute button (`video` and its theme copies): silences the whole game until the
/// advertisement closes or the scene changes.
class video final : public Behaviour {
 public:
  void VideoOn();
};

}  // namespace crosstap
