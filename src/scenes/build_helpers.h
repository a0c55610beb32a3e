#pragma once

// Small builders the scene files share: behaviour lists, interface texts and pictures, world
// sprites, the canvas's top and a play scene's score.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/world.h"

namespace crosstap::build {

using Behaviours = std::vector<std::unique_ptr<Behaviour>>;

/// A behaviour list from any number of behaviours.
template <typename... B>
Behaviours behaviours(std::unique_ptr<B>... each) {
  Behaviours list;
  (list.push_back(std::move(each)), ...);
  return list;
}

/// An interface text element.
inline ObjectDef text(std::string name, std::string content, glm::vec2 at, float size,
                      Colour colour, FontFace face = FontFace::Bold,
                      CanvasLayer layer = CanvasLayer::Front, bool wrap = false) {
  ObjectDef def;
  def.name = std::move(name);
  def.space = Space::Canvas;
  def.layer = layer;
  def.transform.position = {at.x, at.y, 0};
  def.text = Text{std::move(content), size, colour, face, wrap ? 540.0F : 680.0F, wrap};
  return def;
}

/// An interface picture.
inline ObjectDef image(std::string name, SpriteLook look, glm::vec2 at, glm::vec2 size,
                       CanvasLayer layer = CanvasLayer::Front) {
  ObjectDef def;
  def.name = std::move(name);
  def.space = Space::Canvas;
  def.layer = layer;
  def.transform.position = {at.x, at.y, 0};
  def.image = Image{look, size, 1};
  return def;
}

/// A world sprite.
inline ObjectDef sprite(std::string name, SpriteLook look, glm::vec3 at, float scale = 1) {
  ObjectDef def;
  def.name = std::move(name);
  def.transform.position = at;
  def.transform.scale = {scale, scale, scale};
  def.sprite = look;
  return def;
}

/// The top of the canvas: its y grows upwards from the centre.
inline float canvasTop(const World& world) { return world.camera().canvasHeight() / 2; }

/// A play scene's score: large and quiet, near the top, behind the play; the round writes it
/// and pulses its size.
inline Object& spawnScore(World& world, Colour colour) {
  return world.spawn({.name = "count",
                      .tag = "count",
                      .space = Space::Canvas,
                      .layer = CanvasLayer::Behind,
                      .transform = {{0, canvasTop(world) - 300, 0}, {1.7F, 1.7F, 1}},
                      .text = Text{"0", 100, colour, FontFace::Bold}});
}

/// A particle system with its colour over each particle's life.
inline ParticleSystem particles(ParticleSettings settings, Gradient overLife = {}) {
  ParticleSystem system(settings);
  system.colourOverLifetime = overLife;
  return system;
}

/// Fades a particle out over its life, from alpha `from`, colour untouched.
inline Gradient fadeOut(float from = 1) { return Gradient({}, {{0, from}, {1, 0}}); }

/// A part of a template: an object at its group's position with a sprite, a particle system, or
/// both. Parts keep their own scale, so `size` is in world units.
inline Template part(std::string name, std::optional<SpriteLook> look, float size,
                     std::optional<ParticleSystem> particles = std::nullopt) {
  Template t;
  t.def.name = std::move(name);
  t.def.sprite = look;
  t.def.transform.scale = {size, size, 1};
  t.def.particles = std::move(particles);
  return t;
}

}  // namespace crosstap::build
