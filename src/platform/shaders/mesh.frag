#version 300 es
// Lights a mesh pixel by pixel; see mesh.vert for the lights and the premultiplied output.
precision highp float;
in vec3 v_normal;
in vec4 v_paint;
flat in vec4 v_colour;
flat in vec4 v_emission;
flat in vec4 v_tint;
flat in vec4 v_surface;  // specular, shininess, rim, translucent
out vec4 o_colour;

const vec3 kView = vec3(0.0, 0.0, -1.0);  // towards the camera
const vec3 kKey = vec3(-0.5, 0.66, -0.56);
const vec3 kKeyColour = vec3(1.0, 0.96, 0.9);
const vec3 kFill = vec3(0.78, -0.22, -0.58);
const vec3 kFillColour = vec3(0.34, 0.38, 0.46);
const vec3 kSky = vec3(0.34, 0.36, 0.42);
const vec3 kGround = vec3(0.13, 0.12, 0.12);
const vec3 kRimColour = vec3(0.85, 0.9, 1.0);

void main() {
  vec3 n = normalize(v_normal);
  // The inside of glass, seen through its front, and the open backs of shattered pieces.
  float facing = gl_FrontFacing ? 1.0 : 0.5;
  if (!gl_FrontFacing) n = -n;
  vec3 key = normalize(kKey);
  vec3 fill = normalize(kFill);
  vec4 base = clamp(v_colour * v_paint, 0.0, 1.0);

  float keyLight = max((dot(n, key) + 0.25) / 1.25, 0.0);  // wrapped, so the key is soft
  float fillLight = max(dot(n, fill), 0.0);
  vec3 ambient = mix(kGround, kSky, n.y * 0.5 + 0.5);
  vec3 diffuse = base.rgb * (ambient + kKeyColour * (0.9 * keyLight) + kFillColour * fillLight);

  float shininess = max(v_surface.y, 1.0);
  float keySpec = pow(max(dot(n, normalize(key + kView)), 0.0), shininess);
  float fillSpec = pow(max(dot(n, normalize(fill + kView)), 0.0), shininess);
  vec3 highlight = v_surface.x * facing * (kKeyColour * keySpec + kFillColour * 0.5 * fillSpec);
  float fresnel = pow(1.0 - max(dot(n, kView), 0.0), 3.0);
  vec3 rim = kRimColour * (v_surface.z * fresnel * facing);

  float cover = base.a;
  if (v_surface.w > 0.5) cover = mix(base.a, 1.0, clamp(v_surface.z * fresnel, 0.0, 1.0));
  vec3 light = diffuse * cover + highlight + rim + v_emission.rgb * v_emission.a;
  o_colour = vec4(light, cover) * vec4(v_tint.rgb * v_tint.a, v_tint.a);
}
