#pragma once

// Object names the scenes and behaviours share to find each other: the round's objects, the
// services, the fever pair and ring, and each slot's burst, tag and half templates.

#include <string>

#include "engine/template.h"
#include "shared/slot.h"

namespace crosstap::names {

// Scene-object names and tags through which the game's objects find each other.
inline constexpr const char* kController = "circlegenerate";
inline constexpr const char* kScoreTag = "count";
inline constexpr const char* kScoreObject = "count";
inline constexpr const char* kSoundManager = "SoundManager";
inline constexpr const char* kAdManager = "AdManager";
inline constexpr const char* kVideoManager = "VideoManager";
inline constexpr const char* kContinueCanvas = "ContinueCanvas";
inline constexpr const char* kCountCanvasHolder = "CountCanvasobj";
inline constexpr const char* kCountCanvas = "CountCanvas";
inline constexpr const char* kFeverClash = "feaverclash";
inline constexpr const char* kFeverRing = "clashfeaverball";

/// The object that carries slot N's hit burst: "clash1" ... "clash10".
inline std::string clash(Slot slot) { return "clash" + std::to_string(slot.number); }
/// The tag of slot N's halves: "circle1" ... "circle10".
inline std::string slotTag(Slot slot) { return "circle" + std::to_string(slot.number); }
/// The template names of slot N's halves: "circleN(1)" (horizontal) and "circleN(2)" (vertical);
/// their copies add "(Clone)".
inline std::string halfTemplate(Slot slot, int half) {
  return "circle" + std::to_string(slot.number) + "(" + std::to_string(half) + ")";
}
inline std::string halfClone(Slot slot, int half) { return cloneName(halfTemplate(slot, half)); }
/// Second-wave templates of the fever run: "circle21" ... "circle40", two per slot.
inline std::string secondWaveTemplate(Slot slot, int half) {
  return "circle" + std::to_string(2 * slot.number + 18 + half);
}
inline constexpr const char* kFeverHorizontal = "feaverball1";
inline constexpr const char* kFeverVertical = "feaverball2";

}  // namespace crosstap::names
