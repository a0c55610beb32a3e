#pragma once

// The built-in advertising service's placeholder card: where its close button sits, whether a
// press hits it, and drawing the card over the frame.

#include <optional>

#include <glm/vec2.hpp>

#include "engine/camera.h"
#include "engine/render.h"
#include "platform/standin_ads.h"

namespace crosstap {

/// The placeholder card of the built-in advertising service, drawn over the game.
namespace ad_card {

inline constexpr const char* kCloseName = "adclose";

/// The close button's centre on the canvas.
glm::vec2 closeCentre(const Camera& camera);
/// Whether a press at this screen pixel lands on the close button.
bool hitsClose(const Camera& camera, glm::vec2 screen);
/// Adds the card to the frame.
void draw(DrawList& frame, const Camera& camera, const StandinAds::Card& card);

}  // namespace ad_card
}  // namespace crosstap
