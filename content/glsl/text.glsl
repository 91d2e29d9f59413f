// Glyphs from their distance fields, with a dark rim that sets them off from any background.
// vUv is in pixels of the atlas; a negative u asks for bold.

const float kOutline = 0.49;
const float kBoldOutline = 0.425;
const float kRimReach = 0.3;

vec4 Glyph(sampler2D atlas, float rim) {
  vec2 pixel = vec2(abs(vUv.x), vUv.y);
  float field = texture(atlas, pixel / vec2(textureSize(atlas, 0))).r;
  float inside = field - (vUv.x < 0.0 ? kBoldOutline : kOutline);
  // The field rises by a fourteenth with each pixel of the atlas.
  float perScreenPixel = min(length(vec2(dFdx(vUv.y), dFdy(vUv.y))) / 14.0, 0.7);
  float ink = clamp(inside / perScreenPixel + 0.5, 0.0, 1.0);
  float alpha = mix(rim * smoothstep(-kRimReach, 0.0, inside), 1.0, ink);
  return vec4(vColor.rgb * ink / max(alpha, 0.001), vColor.a * alpha);
}
