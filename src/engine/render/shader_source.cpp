/*
 * Assembles the vertex and fragment GLSL of one pass for one set of keywords. Both stages begin
 * with the same common block, to which the keyword defines and property uniforms are added, and go
 * on with varyings, a preamble and the pass's own text. The order is binding: the version line has
 * to come first, OBJECT_SPACE must be defined before the vertex preamble tests it, and the
 * varyings must be declared before the preamble functions that use them.
 */
#include "engine/render/shader_source.h"

#include <sstream>

#include "engine/render/light.h"

namespace lodestone {
namespace {

static_assert(Light::kMaxPointLights == 4, "the preambles below are written for four");

constexpr std::string_view kCommon = R"(#version 300 es
precision highp float;
precision highp int;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform float uTime;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec4 uLightPositions[4];
uniform vec3 uLightColors[4];
)";

// These carry no qualifier because the same list is `out` in the vertex stage and `in` in the
// fragment stage.
constexpr std::string_view kVaryings =
    "vec3 vWorld; vec3 vNormal; vec2 vUv; vec4 vColor; vec3 vDaylight;";

// Emit writes all the varyings of kVaryings as well as gl_Position. The inverse transpose keeps
// normals perpendicular to their surface under uneven scaling. The sun's factor is 1 for a face
// turned straight to it, 0.1 for one side-on and 0 for one turned away.
constexpr std::string_view kVertexPreamble = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;

void Emit(vec3 position) {
#ifdef OBJECT_SPACE
  vWorld = (uModel * vec4(position, 1.0)).xyz;
  vNormal = normalize(transpose(inverse(mat3(uModel))) * aNormal);
#else
  vWorld = position;
  vNormal = aNormal;
#endif
  vUv = aUv;
  vColor = aColor;
  // A little of the sun wraps around, so that the faces in shade still differ from each other.
  float facing = dot(vNormal, uSunDirection);
  vDaylight = mix(uAmbientGround, uAmbientSky, vNormal.y * 0.5 + 0.5) +
              uSunColor * (0.8 * max(facing, 0.0) + 0.1 * (facing + 1.0));
  gl_Position = uViewProjection * vec4(vWorld, 1.0);
}
)";

constexpr std::string_view kDefaultVertex = "void main() { Emit(aPosition); }";

// A light's w is one over its squared range, so the light reaches zero exactly at that range. With
// a range of 10, w is 0.01; at distance 5 the falloff is 0.75, which is squared to about 0.56. The
// 1e-4 keeps inversesqrt finite at the light itself. Fog reaches one half where distance times
// density is 1.
constexpr std::string_view kFragmentPreamble = R"(
out vec4 fragColor;

vec3 PointLight(vec4 light, vec3 color) {
  vec3 toLight = light.xyz - vWorld;
  float squared = dot(toLight, toLight) + 1e-4;
  float falloff = max(1.0 - squared * light.w, 0.0);
  float facing = max(dot(vNormal, toLight) * inversesqrt(squared) * 0.8 + 0.2, 0.0);
  return color * (falloff * falloff * facing);
}

vec3 Lighting() {
  return vDaylight + PointLight(uLightPositions[0], uLightColors[0]) +
         PointLight(uLightPositions[1], uLightColors[1]) +
         PointLight(uLightPositions[2], uLightColors[2]) +
         PointLight(uLightPositions[3], uLightColors[3]);
}

float Rim() { return max(1.0 - abs(dot(vNormal, normalize(uEye - vWorld))), 0.0); }

float FogAmount() {
  vec3 depth = (vWorld - uEye) * uFogDensity;
  return 1.0 - 1.0 / (1.0 + dot(depth, depth));
}

vec3 Fog(vec3 color) { return mix(color, uFogColor, FogAmount()); }
)";

/// In the order of `ShaderProperty::Data`.
constexpr std::string_view kUniformTypes[] = {"float", "vec4", "mat4", "sampler2D"};

/// Puts `qualifier` before each of the declarations.
std::string Qualify(std::string_view qualifier, const std::string& declarations) {
  std::string result;
  std::istringstream stream(declarations);
  // Skipping white space first also ends the loop after the last semicolon, where otherwise a
  // trailing space or newline would yield an empty declaration. With "out", the text "vec2 vA;
  // vec2 vB;" becomes two lines, each starting with "out".
  for (std::string each; std::getline(stream >> std::ws, each, ';');) {
    result += fmt::format("{} {};\n", qualifier, each);
  }
  return result;
}

}  // namespace

ShaderSource::ShaderSource(const Shader& shader, const Shader::Pass& pass, uint32_t keywords) {
  std::string common(kCommon);
  if (shader.objectSpace) common += "#define OBJECT_SPACE\n";
  for (size_t i = 0; i < shader.keywords.size(); ++i) {
    // The shift binds tighter than the `&`. A mask of 5 defines keywords 0 and 2. Shader::Read
    // keeps the count within 32, so the shift stays inside the mask's width.
    if (keywords >> i & 1) common += fmt::format("#define {}\n", shader.keywords[i].name());
  }
  for (const auto& [id, value] : shader.properties) {
    // The variant's index selects the GLSL type, so a new alternative in ShaderProperty::Data
    // needs its entry at the same place in kUniformTypes.
    common += fmt::format("uniform {} {};\n", kUniformTypes[value.index()], id.name());
  }
  // Included text goes to the fragment stage only; the vertex stage gets an empty string in its
  // place.
  std::string includes;
  for (const Handle<ShaderInclude>& include : shader.includes) {
    if (include) includes += include->source;
  }

  // The driver's messages count lines from the start of the shader's own text.
  constexpr std::string_view kLayout = "{}{}{}{}\n#line 1\n{}";
  // This joins cleanly only because kVaryings ends with a semicolon.
  const std::string varyings = std::string(kVaryings) + pass.varyings;
  vertex = fmt::format(kLayout, common, Qualify("out", varyings), kVertexPreamble, "",
                       pass.vertex.empty() ? kDefaultVertex : pass.vertex);
  fragment = fmt::format(kLayout, common, Qualify("in", varyings), kFragmentPreamble, includes,
                         pass.fragment);
}

}  // namespace lodestone
