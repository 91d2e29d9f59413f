// The look of everything built of stone. A shader that includes this has the properties and the
// keywords of shaders/lit.yaml.

// Coordinates in the plane that the surface lies in most; on walls, y is the height.
vec2 Flatten(vec3 point, vec3 normal) {
  vec3 facing = abs(normal);
  return facing.y > 0.75 ? point.xz : vec2(facing.x > facing.z + 0.01 ? point.z : point.x, point.y);
}

float Hash(vec2 cell) {
  vec2 mixed = fract(cell * vec2(0.3183, 0.3679) + 0.13) * 17.0;
  return fract(mixed.x * mixed.y * (mixed.x + mixed.y));
}

// The lit colour at `point`, with `glow` scaling the emission.
vec3 Stone(vec3 point, vec3 normal, float glow) {
  vec3 albedo = _Color.rgb * vColor.rgb;
#ifdef TEXTURED
  albedo *= texture(_MainTex, vUv).rgb;
#endif

#ifndef PLAIN
  vec2 plane = Flatten(point, normal);
  vec4 grain = texture(_Grain, plane * 0.14) - 0.5;
  float shade = grain.r * 0.2 + grain.b * 0.14 + grain.a * 0.17;
  shade += (texture(_Grain, plane * 0.83).a - 0.5) * 0.13;
  // Lines thinner than a pixel would shimmer, so they fade with the size of one.
  vec3 change = fwidth(point);
  float pixel = max(change.x, max(change.y, change.z));
#ifdef MASONRY
  vec2 blockSize = vec2(_BlockSize, abs(normal.y) > 0.75 ? _BlockSize : _BlockSize * 0.5);
  // The small shift keeps joints off faces that lie on round numbers.
  vec2 blocks = (plane + 0.003) / blockSize;
  blocks.x += 0.5 * floor(blocks.y);
  vec2 toJoint = (0.5 - abs(fract(blocks) - 0.5)) * blockSize;
  float inside = min(toJoint.x, toJoint.y);
  float width = 0.025 + pixel * 0.7;
  float joint = clamp(1.5 - 1.5 * inside / width, 0.0, 1.0) * (0.025 / width);
  shade += (Hash(floor(blocks)) - 0.5) * 0.17 - joint * 0.45 - 0.1 * max(1.0 - inside * 7.0, 0.0);
#ifdef INLAY
  glow *= joint;
#endif
#else
  float layers = (point.y + grain.r * 0.5 + (point.x + point.z) * 0.04) * 3.0 / _BlockSize;
  float ledge = (Hash(vec2(floor(layers), 3.0)) - 0.5) * 0.24 + (fract(layers) - 0.5) * 0.17;
  shade += ledge * max(1.0 - pixel * 2.0, 0.0) * (1.0 - normal.y * normal.y);
#endif
  albedo *= 1.0 + shade * _Detail;
#endif

  return albedo * Lighting() + _EmissiveColor.rgb * (_EmissiveAmount * glow);
}
