#pragma once

// The catalogue of the game's built-in meshes.

#include "engine/colour.h"
#include "engine/mesh.h"

namespace crosstap::meshes {

// The game's meshes, built in code. Each is closed, winds outwards and is about a unit across,
// centred on the origin; its front faces the camera (towards smaller z).

/// A smooth sphere of diameter 1: an icosahedron divided `subdivisions` times.
[[nodiscard]] Mesh sphere(int subdivisions = 3);
/// The same ball cut into flat facets, for gems and glass: few subdivisions give large facets.
[[nodiscard]] Mesh facetedBall(int subdivisions = 1);
/// The faceted ball with each facet painted a hue of the rainbow by its angle round the z axis,
/// so that the colours turn as the ball rolls.
[[nodiscard]] Mesh rainbowBall(int subdivisions = 1);
/// A box with rounded edges and corners of `radius`, `halfSize` from its centre to each face.
[[nodiscard]] Mesh roundedBox(glm::vec3 halfSize, float radius, int edgeSteps = 4);
/// A padlock: a rounded body with a keyhole painted `keyhole` and a shackle bent as a torus arc.
[[nodiscard]] Mesh padlock(Colour keyhole = {0.18F, 0.14F, 0.08F, 1});
/// A gift box with a lid, ribbon bands round it both ways and a bow, the paper and the ribbon
/// painted their own colours (both multiplied by the material's colour).
[[nodiscard]] Mesh giftBox(Colour paper = kWhite, Colour ribbon = kWhite);

}  // namespace crosstap::meshes
