// The light on a mesh, shared by both ways of drawing one. Meshes are lit in world space, seen by
// the orthographic camera straight along +z: a soft key light from the upper left in front, a
// cool fill from the lower right, a sky-and-ground ambient, Blinn-Phong highlights and a fresnel
// rim. The result is premultiplied; highlights, rim and emission add light beyond the alpha, so
// glass keeps its glints over any background, and the rim also makes glass more opaque at its
// edges, as real glass reflects more there.
precision highp float;

const vec3 kView = vec3(0.0, 0.0, -1.0);  // towards the camera
const vec3 kKey = vec3(-0.5, 0.66, -0.56);
const vec3 kKeyColour = vec3(1.0, 0.96, 0.9);
const vec3 kFill = vec3(0.78, -0.22, -0.58);
const vec3 kFillColour = vec3(0.34, 0.38, 0.46);
const vec3 kSky = vec3(0.34, 0.36, 0.42);
const vec3 kGround = vec3(0.13, 0.12, 0.12);
const vec3 kRimColour = vec3(0.85, 0.9, 1.0);

// `n` is the unit normal on the side the camera sees of a face whose front is `front`;
// `surface` holds the specular, shininess, rim and whether the mesh is translucent.
vec4 shade(vec3 n, bool front, vec4 paint, vec4 colour, vec4 emission, vec4 tint, vec4 surface) {
  // The inside of glass, seen through its front, and the open backs of shattered pieces.
  float facing = front ? 1.0 : 0.5;
  if (!front) n = -n;
  vec3 key = normalize(kKey);
  vec3 fill = normalize(kFill);
  vec4 base = clamp(colour * paint, 0.0, 1.0);

  float keyLight = max((dot(n, key) + 0.25) / 1.25, 0.0);  // wrapped, so the key is soft
  float fillLight = max(dot(n, fill), 0.0);
  vec3 ambient = mix(kGround, kSky, n.y * 0.5 + 0.5);
  vec3 diffuse = base.rgb * (ambient + kKeyColour * (0.9 * keyLight) + kFillColour * fillLight);

  float shininess = max(surface.y, 1.0);
  float keySpec = pow(max(dot(n, normalize(key + kView)), 0.0), shininess);
  float fillSpec = pow(max(dot(n, normalize(fill + kView)), 0.0), shininess);
  vec3 highlight = surface.x * facing * (kKeyColour * keySpec + kFillColour * 0.5 * fillSpec);
  float fresnel = pow(1.0 - max(dot(n, kView), 0.0), 3.0);
  vec3 rim = kRimColour * (surface.z * fresnel * facing);

  float cover = base.a;
  if (surface.w > 0.5) cover = mix(base.a, 1.0, clamp(surface.z * fresnel, 0.0, 1.0));
  vec3 light = diffuse * cover + highlight + rim + emission.rgb * emission.a;
  return vec4(light, cover) * vec4(tint.rgb * tint.a, tint.a);
}
