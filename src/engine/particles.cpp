// Particle systems: gradients over a particle's life, emission and stepping, and what each
// live particle draws.

#include "engine/particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

namespace crosstap {

namespace {

// Keys are few, so they are sorted in place by insertion.
template <typename Key>
std::size_t placeKeys(std::array<Key, Gradient::kMaxKeys>& keys, std::initializer_list<Key> from) {
  // Keys past the capacity are dropped in the order given, before sorting, so a ninth key is lost
  // even if its time is the earliest.
  std::size_t count = 0;
  for (const Key& key : from) {
    if (count == keys.size()) break;
    std::size_t i = count++;
    // The strict comparison keeps keys of equal time in the order given, which lets two keys at
    // one time make a sudden step.
    for (; i > 0 && keys[i - 1].time > key.time; --i) keys[i] = keys[i - 1];
    keys[i] = key;
  }
  return count;
}

// The two keys around `time` and how far it is from the first to the second.
template <typename Key>
std::tuple<const Key&, const Key&, float> around(std::span<const Key> keys, float time) {
  if (time <= keys.front().time) return {keys.front(), keys.front(), 0.0F};
  for (std::size_t i = 1; i < keys.size(); ++i) {
    // The previous key's time is at or before `time` here, so the gap divided by below is above
    // zero even when keys share a time.
    if (time < keys[i].time) {
      const Key& a = keys[i - 1];
      const Key& b = keys[i];
      return {a, b, (time - a.time) / (b.time - a.time)};
    }
  }
  return {keys.back(), keys.back(), 0.0F};
}

float mix(float a, float b, float t) { return a + (b - a) * t; }

Colour mix(const Colour& a, const Colour& b, float t) {
  return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t), mix(a.a, b.a, t)};
}

Colour times(const Colour& a, const Colour& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

// The key arrays are declared before the counts and so are initialised first; the other way round,
// their initialisers would wipe the keys placed here.
Gradient::Gradient(std::initializer_list<ColourKey> colours, std::initializer_list<AlphaKey> alphas)
    : colourCount_(placeKeys(colours_, colours)), alphaCount_(placeKeys(alphas_, alphas)) {}

Colour Gradient::at(float time) const {
  Colour out = kWhite;
  if (colourCount_ > 0) {
    const auto [a, b, t] = around(colourKeys(), time);
    out = mix(a.colour, b.colour, t);
  }
  // Drops the alpha interpolated from the colour keys; only alpha keys set it.
  out.a = 1;
  if (alphaCount_ > 0) {
    const auto [a, b, t] = around(alphaKeys(), time);
    out.a = mix(a.alpha, b.alpha, t);
  }
  return out;
}

void ParticleSystem::emit(int n) { pending_ += std::max(n, 0); }

void ParticleSystem::clear() {
  particles_.clear();
  pending_ = 0;
}

void ParticleSystem::play() {
  playing_ = true;
  begun_ = false;
  elapsed_ = 0;
  carry_ = 0;
}

void ParticleSystem::stop() {
  // Particles already asked for by `emit` stay pending, and the next step still spawns them.
  playing_ = false;
  carry_ = 0;
}

void ParticleSystem::step(float deltaTime, glm::vec2 origin, float angle, Random& random) {
  // Survivors move before anything is spawned, so a new particle spends its first frame at the
  // origin with age 0. Gravity and rotation speed are read from the settings each step and also
  // affect particles already in flight.
  std::erase_if(particles_, [&](Particle& p) {
    p.age += deltaTime;
    if (p.age >= p.lifetime) return true;
    p.velocity += settings.gravity * deltaTime;
    p.position += p.velocity * deltaTime;
    p.rotation += settings.rotationSpeed * deltaTime;
    return false;
  });

  if (playing_) {
    if (!begun_) {
      begun_ = true;
      pending_ += std::max(settings.burst, 0);
    }
    // A run shorter than a frame still ends; a looping one starts again with its burst.
    const double duration = std::max(static_cast<double>(settings.duration), 1e-3);
    // A single run emits only for the time it has left: at 0.95 s of a 1 s run, a 0.1 s step
    // counts as 0.05 s.
    const double emitting =
        settings.looping ? deltaTime : std::clamp(duration - elapsed_, 0.0, double{deltaTime});
    carry_ += std::max(static_cast<double>(settings.rate), 0.0) * emitting;
    elapsed_ += deltaTime;
    if (settings.looping) {
      // One long step can cross several runs: 2.5 s elapsed with a duration of 1 s adds two bursts
      // and leaves 0.5 s.
      for (; elapsed_ >= duration; elapsed_ -= duration) pending_ += std::max(settings.burst, 0);
    } else if (elapsed_ >= duration) {
      playing_ = false;
    }
    // A hair of slack, so that 30 a second over 60 frames of 1/60 s is 30 and not 29.
    const double whole = std::floor(carry_ + 1e-6);
    // The slack can round up a carry just below a whole number, which would leave a tiny negative
    // remainder.
    carry_ = std::max(carry_ - whole, 0.0);
    pending_ += static_cast<int>(whole);
  }

  const std::size_t room =
      settings.maxParticles > particles_.size() ? settings.maxParticles - particles_.size() : 0;
  const std::size_t count = std::min(static_cast<std::size_t>(pending_), room);
  // What found no room is dropped, not kept for a later step.
  pending_ = 0;
  for (std::size_t i = 0; i < count; ++i) spawn(origin, angle, random);
}

void ParticleSystem::spawn(glm::vec2 origin, float angle, Random& random) {
  float heading = settings.direction + angle;
  // Half the spread goes to either side: 60 around 90 gives 60 to 120 degrees. Without spread no
  // random number is drawn.
  if (settings.spread > 0) heading += random.range(-0.5F, 0.5F) * settings.spread;
  const float radians = heading * std::numbers::pi_v<float> / 180.0F;
  Particle p;
  p.position = origin;
  p.velocity = glm::vec2{std::cos(radians), std::sin(radians)} * settings.startSpeed;
  p.lifetime = settings.lifetime;
  p.size = settings.startSize;
  p.colour = settings.startColor;
  particles_.push_back(p);
}

Colour ParticleSystem::colourOf(const Particle& particle) const {
  const float t =
      particle.lifetime > 0 ? std::clamp(particle.age / particle.lifetime, 0.0F, 1.0F) : 1.0F;
  if (colorAnimation) {
    const std::array<Colour, 5>& steps = *colorAnimation;
    const float at = t * 4;
    // The cap keeps `i + 1` inside the array at death: `at` is 4, `i` is 3 and the mix is wholly
    // entry 4.
    const auto i = std::min(static_cast<std::size_t>(at), std::size_t{3});
    return mix(steps[i], steps[i + 1], at - static_cast<float>(i));
  }
  return times(particle.colour, colourOverLifetime.at(t));
}

SpriteLook ParticleSystem::lookOf(const Particle& particle) const {
  SpriteLook look = settings.look;
  look.colour = colourOf(particle);
  look.rimColour.a *= std::clamp(look.colour.a, 0.0F, 1.0F);  // the rim fades with the particle
  return look;
}

}  // namespace crosstap
