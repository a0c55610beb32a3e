// The game's meshes, made in code: spheres and faceted balls, rounded box, padlock and gift box.

#include "engine/meshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

namespace crosstap::meshes {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A face of a box: its outward axis and two axes along it with u x v = outward, so that a grid
// walked along u, then v winds outwards.
struct Face {
  glm::vec3 n, u, v;
};
constexpr std::array<Face, 6> kFaces{{
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
    {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
}};

// The unit icosahedron's corners and faces, subdivided and pushed out onto the sphere.
struct Ball {
  std::vector<glm::vec3> points;
  std::vector<std::array<std::uint32_t, 3>> faces;
};

Ball icosphere(int subdivisions) {
  const float t = (1.0F + std::sqrt(5.0F)) / 2.0F;
  Ball ball;
  for (glm::vec3 p :
       {glm::vec3{-1, t, 0}, glm::vec3{1, t, 0}, glm::vec3{-1, -t, 0}, glm::vec3{1, -t, 0},
        glm::vec3{0, -1, t}, glm::vec3{0, 1, t}, glm::vec3{0, -1, -t}, glm::vec3{0, 1, -t},
        glm::vec3{t, 0, -1}, glm::vec3{t, 0, 1}, glm::vec3{-t, 0, -1}, glm::vec3{-t, 0, 1}}) {
    ball.points.push_back(glm::normalize(p));
  }
  ball.faces = {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
  for (int level = 0; level < subdivisions; ++level) {
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> middles;
    auto middle = [&](std::uint32_t a, std::uint32_t b) {
      const auto key = std::minmax(a, b);
      if (auto found = middles.find(key); found != middles.end()) return found->second;
      ball.points.push_back(glm::normalize(ball.points[a] + ball.points[b]));
      const auto index = static_cast<std::uint32_t>(ball.points.size() - 1);
      middles.emplace(key, index);
      return index;
    };
    std::vector<std::array<std::uint32_t, 3>> finer;
    finer.reserve(ball.faces.size() * 4);
    for (const auto& [a, b, c] : ball.faces) {
      const std::uint32_t ab = middle(a, b);
      const std::uint32_t bc = middle(b, c);
      const std::uint32_t ca = middle(c, a);
      finer.insert(finer.end(), {{a, ab, ca}, {b, bc, ab}, {c, ca, bc}, {ab, bc, ca}});
    }
    ball.faces = std::move(finer);
  }
  // Every face winds outwards, whatever order the table lists its corners in.
  for (auto& face : ball.faces) {
    const glm::vec3& a = ball.points[face[0]];
    const glm::vec3 n = glm::cross(ball.points[face[1]] - a, ball.points[face[2]] - a);
    if (glm::dot(n, a + ball.points[face[1]] + ball.points[face[2]]) < 0) {
      std::swap(face[1], face[2]);
    }
  }
  return ball;
}

// A tube of `radius` along a path lying in the plane of normal `planeNormal`: round and closed
// when `loop`, otherwise capped flat at both ends.
Mesh tube(const std::vector<glm::vec3>& path, glm::vec3 planeNormal, float radius, int sides,
          bool loop) {
  Mesh mesh;
  const auto count = static_cast<int>(path.size());
  const auto ring = static_cast<std::uint32_t>(sides);
  std::vector<glm::vec3> tangents;
  for (int i = 0; i < count; ++i) {
    const int prev = loop ? (i + count - 1) % count : std::max(i - 1, 0);
    const int next = loop ? (i + 1) % count : std::min(i + 1, count - 1);
    const glm::vec3 tangent = glm::normalize(path[next] - path[prev]);
    tangents.push_back(tangent);
    const glm::vec3 side = glm::normalize(glm::cross(tangent, planeNormal));
    for (int s = 0; s < sides; ++s) {
      const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(sides);
      const glm::vec3 out = std::cos(a) * side + std::sin(a) * planeNormal;
      mesh.add(path[i] + radius * out, out);
    }
  }
  const int segments = loop ? count : count - 1;
  for (int i = 0; i < segments; ++i) {
    const auto a = static_cast<std::uint32_t>(i) * ring;
    const auto b = static_cast<std::uint32_t>((i + 1) % count) * ring;
    for (std::uint32_t s = 0; s < ring; ++s) {
      const std::uint32_t t = (s + 1) % ring;
      mesh.triangle(a + s, b + s, b + t);
      mesh.triangle(a + s, b + t, a + t);
    }
  }
  if (!loop) {
    for (int end : {0, count - 1}) {
      const glm::vec3 out = end == 0 ? -tangents.front() : tangents.back();
      const std::uint32_t centre = mesh.add(path[end], out);
      std::vector<std::uint32_t> rim;
      for (int s = 0; s < sides; ++s) {
        const glm::vec3 p = mesh.positions[static_cast<std::size_t>(end) * ring + s];
        rim.push_back(mesh.add(p, out));
      }
      for (std::uint32_t s = 0; s < ring; ++s) {
        const std::uint32_t t = (s + 1) % ring;
        // The ring turns clockwise about the tangent.
        if (end == 0) {
          mesh.triangle(centre, rim[s], rim[t]);
        } else {
          mesh.triangle(centre, rim[t], rim[s]);
        }
      }
    }
  }
  return mesh;
}

// A flat-sided prism between two depths, from a convex outline that runs counter-clockwise in
// the xy plane.
Mesh prism(const std::vector<glm::vec2>& outline, float front, float back) {
  Mesh mesh;
  const auto n = static_cast<std::uint32_t>(outline.size());
  for (std::uint32_t i = 0; i < n; ++i) {
    const glm::vec2 a = outline[i];
    const glm::vec2 b = outline[(i + 1) % n];
    const glm::vec3 out = glm::normalize(glm::vec3{b.y - a.y, a.x - b.x, 0});
    const std::uint32_t af = mesh.add({a, front}, out);
    const std::uint32_t bf = mesh.add({b, front}, out);
    const std::uint32_t bb = mesh.add({b, back}, out);
    const std::uint32_t ab = mesh.add({a, back}, out);
    mesh.triangle(af, bf, bb);
    mesh.triangle(af, bb, ab);
  }
  for (const float z : {front, back}) {
    const glm::vec3 out{0, 0, z == back ? 1.0F : -1.0F};
    const std::uint32_t first = mesh.add({outline[0], z}, out);
    for (std::uint32_t i = 1; i < n; ++i) mesh.add({outline[i], z}, out);
    for (std::uint32_t i = 1; i + 1 < n; ++i) {
      if (z == back) {
        mesh.triangle(first, first + i, first + i + 1);
      } else {
        mesh.triangle(first, first + i + 1, first + i);
      }
    }
  }
  return mesh;
}

Mesh moved(Mesh mesh, glm::vec3 by) {
  for (glm::vec3& p : mesh.positions) p += by;
  return mesh;
}

}  // namespace

Mesh sphere(int subdivisions) {
  const Ball ball = icosphere(std::clamp(subdivisions, 0, 6));
  Mesh mesh;
  for (const glm::vec3& p : ball.points) mesh.add(p * 0.5F, p);
  for (const auto& [a, b, c] : ball.faces) mesh.triangle(a, b, c);
  return mesh;
}

Mesh facetedBall(int subdivisions) {
  const Ball ball = icosphere(std::clamp(subdivisions, 0, 6));
  Mesh mesh;
  for (const auto& face : ball.faces) {
    const glm::vec3 a = ball.points[face[0]] * 0.5F;
    const glm::vec3 b = ball.points[face[1]] * 0.5F;
    const glm::vec3 c = ball.points[face[2]] * 0.5F;
    const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    mesh.triangle(mesh.add(a, n), mesh.add(b, n), mesh.add(c, n));
  }
  return mesh;
}

Mesh rainbowBall(int subdivisions) {
  Mesh mesh = facetedBall(subdivisions);
  mesh.colours.resize(mesh.positions.size());
  for (std::size_t i = 0; i + 2 < mesh.positions.size(); i += 3) {
    const glm::vec3 centre =
        (mesh.positions[i] + mesh.positions[i + 1] + mesh.positions[i + 2]) / 3.0F;
    // Hue by the facet's angle round z, six bands of the spectrum with soft steps between.
    const float turn = std::atan2(centre.y, centre.x) / (2 * kPi) + 0.5F;
    const float h = turn * 6;
    auto channel = [&](float offset) {
      const float d = std::fmod(h + offset, 6.0F);
      return std::clamp(std::abs(d - 3) - 1, 0.0F, 1.0F);
    };
    const Colour paint{channel(0), channel(4), channel(2), 1};
    for (int k = 0; k < 3; ++k) mesh.colours[i + k] = paint;
  }
  return mesh;
}

Mesh roundedBox(glm::vec3 halfSize, float radius, int edgeSteps) {
  const float r = std::clamp(radius, 1e-4F, std::min({halfSize.x, halfSize.y, halfSize.z}));
  const glm::vec3 inner = halfSize - r;
  const int steps = std::max(edgeSteps, 1);
  // Along each axis the grid is dense round the edges, where the surface bends, and has one
  // span across the flat middle.
  auto lines = [&](float innerHalf) {
    std::vector<float> at;
    for (int i = 0; i <= steps; ++i) {
      at.push_back(-innerHalf - r * std::cos(kPi / 2 * static_cast<float>(i) / steps));
    }
    for (int i = 0; i <= steps; ++i) {
      at.push_back(innerHalf + r * std::sin(kPi / 2 * static_cast<float>(i) / steps));
    }
    return at;
  };
  Mesh mesh;
  for (const Face& f : kFaces) {
    const std::vector<float> us = lines(glm::dot(glm::abs(f.u), inner));
    const std::vector<float> vs = lines(glm::dot(glm::abs(f.v), inner));
    const float depth = glm::dot(glm::abs(f.n), halfSize);
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    for (float v : vs) {
      for (float u : us) {
        // A point of the plain box, pulled in to the inner box and pushed out by the radius.
        const glm::vec3 p = f.n * depth + f.u * u + f.v * v;
        const glm::vec3 core = glm::clamp(p, -inner, inner);
        const glm::vec3 out = glm::normalize(p - core);
        mesh.add(core + out * r, out);
      }
    }
    const auto width = static_cast<std::uint32_t>(us.size());
    for (std::uint32_t j = 0; j + 1 < vs.size(); ++j) {
      for (std::uint32_t i = 0; i + 1 < width; ++i) {
        const std::uint32_t a = base + j * width + i;
        mesh.triangle(a, a + 1, a + width + 1);
        mesh.triangle(a, a + width + 1, a + width);
      }
    }
  }
  return mesh;
}

Mesh padlock(Colour keyhole) {
  Mesh lock;
  // The body, below the middle, and its keyhole: a round hole over a slot, a hair proud of the
  // front face so that it reads as set into it.
  const glm::vec3 bodyHalf{0.42F, 0.33F, 0.17F};
  const float bodyY = -0.17F;
  lock.append(moved(roundedBox(bodyHalf, 0.1F, 5), {0, bodyY, 0}));
  const float front = -bodyHalf.z - 0.008F;
  const float inside = -bodyHalf.z + 0.02F;
  std::vector<glm::vec2> hole;
  for (int i = 0; i < 20; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / 20;
    hole.emplace_back(0.065F * std::cos(a), bodyY + 0.04F + 0.065F * std::sin(a));
  }
  lock.append(prism(hole, front, inside), keyhole);
  lock.append(prism({{-0.025F, bodyY + 0.03F},
                     {-0.045F, bodyY - 0.17F},
                     {0.045F, bodyY - 0.17F},
                     {0.025F, bodyY + 0.03F}},
                    front, inside),
              keyhole);

  // The shackle: two legs rising out of the body joined by half a torus.
  const float bend = 0.26F;
  const float legTop = bodyY + bodyHalf.y + 0.02F;
  std::vector<glm::vec3> path{{-bend, bodyY, 0}};
  constexpr int kArc = 24;
  for (int i = 0; i <= kArc; ++i) {
    const float a = kPi * (1.0F - static_cast<float>(i) / kArc);
    path.emplace_back(bend * std::cos(a), legTop + bend * std::sin(a), 0);
  }
  path.emplace_back(bend, bodyY, 0);
  lock.append(tube(path, {0, 0, 1}, 0.065F, 20, false));
  return lock;
}

Mesh giftBox(Colour paper, Colour ribbon) {
  Mesh gift;
  const glm::vec3 boxHalf{0.4F, 0.34F, 0.4F};
  const float boxY = -0.14F;
  const glm::vec3 lidHalf{0.44F, 0.07F, 0.44F};
  const float lidY = boxY + boxHalf.y + 0.04F;
  gift.append(moved(roundedBox(boxHalf, 0.03F, 3), {0, boxY, 0}), paper);
  gift.append(moved(roundedBox(lidHalf, 0.03F, 3), {0, lidY, 0}), paper);
  // Bands a little proud of the box and the lid, one each way.
  const float band = 0.075F;
  const float proud = 0.012F;
  for (const bool alongX : {true, false}) {
    const glm::vec3 boxBand = alongX ? glm::vec3{band, boxHalf.y + proud, boxHalf.z + proud}
                                     : glm::vec3{boxHalf.x + proud, boxHalf.y + proud, band};
    const glm::vec3 lidBand = alongX ? glm::vec3{band, lidHalf.y + proud, lidHalf.z + proud}
                                     : glm::vec3{lidHalf.x + proud, lidHalf.y + proud, band};
    gift.append(moved(roundedBox(boxBand, 0.01F, 2), {0, boxY, 0}), ribbon);
    gift.append(moved(roundedBox(lidBand, 0.01F, 2), {0, lidY, 0}), ribbon);
  }
  // The bow: two loops of ribbon leaning out from the top, turned a little towards the camera.
  const glm::vec3 knot{0, lidY + lidHalf.y, 0};
  for (const float side : {-1.0F, 1.0F}) {
    const float turn = 0.5F;
    const glm::vec3 out{side * std::cos(turn), 0, -std::sin(turn) * side * 0.6F};
    const glm::vec3 across = glm::normalize(glm::cross(glm::normalize(out), {0, 1, 0}));
    const glm::vec3 centre = knot + glm::normalize(out) * 0.13F + glm::vec3{0, 0.07F, 0};
    std::vector<glm::vec3> loop;
    constexpr int kSteps = 28;
    for (int i = 0; i < kSteps; ++i) {
      const float a = 2 * kPi * static_cast<float>(i) / kSteps;
      loop.push_back(centre + glm::normalize(out) * (0.12F * std::cos(a)) +
                     glm::vec3{0, 0.08F * std::sin(a), 0});
    }
    gift.append(tube(loop, across, 0.03F, 12, true), ribbon);
  }
  Mesh knotBall = sphere(2);
  for (glm::vec3& p : knotBall.positions) p = knot + glm::vec3{0, 0.02F, 0} + p * 0.11F;
  gift.append(knotBall, ribbon);
  return gift;
}

}  // namespace crosstap::meshes
