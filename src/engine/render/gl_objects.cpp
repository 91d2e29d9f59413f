/*
 * Wraps the OpenGL objects for programs, textures, framebuffers and streamed meshes. The code
 * needs a current context, and the constructors of textures, framebuffers and mesh streams leave
 * their objects bound. A program looks up its uniform locations once after linking and walks the
 * same list again in `Use`. A texture uploads its pixels again when their revision has changed. A
 * mesh stream is filled by `Upload`, after which `Draw` can be called for one range of indices
 * after another.
 */
#include "engine/render/gl_objects.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/mesh.h"
#include "engine/render/shader_source.h"

namespace lodestone {
namespace {

// The overloads let `Use` set a value of whatever type `VisitBuiltIns` passes. OpenGL silently
// ignores the location -1, so a shader need not use every uniform.
void SetUniform(GLint at, float value) { glUniform1f(at, value); }
void SetUniform(GLint at, const Vec3& value) { glUniform3fv(at, 1, &value.x); }
void SetUniform(GLint at, const Mat4& value) {
  glUniformMatrix4fv(at, 1, GL_FALSE, glm::value_ptr(value));
}
template <size_t N>
void SetUniform(GLint at, const std::array<Vec3, N>& values) {
  glUniform3fv(at, N, &values[0].x);
}
template <size_t N>
void SetUniform(GLint at, const std::array<Vec4, N>& values) {
  glUniform4fv(at, N, &values[0].x);
}

/// Calls `visit(name, value)` for each uniform that the engine supplies.
template <class Visit>
void VisitBuiltIns(const View& view, const Mat4& localToWorld, Visit visit) {
  // The constructor stores locations in this order and `Use` reads them back in it, so both must
  // go through this one list. A value of a new type also needs a `SetUniform` overload.
  visit("uModel", localToWorld);
  visit("uViewProjection", view.worldToClip);
  visit("uEye", view.eye);
  visit("uTime", view.time);
  visit("uSunDirection", view.towardsSun);
  visit("uSunColor", view.sunColor);
  visit("uAmbientSky", view.ambientSky);
  visit("uAmbientGround", view.ambientGround);
  visit("uFogColor", view.fogColor);
  visit("uFogDensity", view.fogDensity);
  visit("uLightPositions", view.lightPositions);
  visit("uLightColors", view.lightColors);
}

std::string FirstLogLine(PFNGLGETSHADERINFOLOGPROC getLog, GLuint id) {
  // A longer log is cut off by OpenGL to fit, with its terminating zero. If there is no line
  // break, the whole text is returned.
  std::array<char, 512> log{};
  getLog(id, log.size(), nullptr, log.data());
  const std::string_view text(log.data());
  return std::string(text.substr(0, text.find('\n')));
}

/// OpenGL takes offsets into a buffer as pointers.
// NOLINTNEXTLINE(performance-no-int-to-ptr)
const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

GlProgram::GlProgram(const Shader& shader, const Shader::Pass& pass, uint32_t keywords) {
  const ShaderSource source(shader, pass, keywords);
  Attach(GL_VERTEX_SHADER, source.vertex);
  Attach(GL_FRAGMENT_SHADER, source.fragment);
  glLinkProgram(id_);
  GLint linked = GL_FALSE;
  glGetProgramiv(id_, GL_LINK_STATUS, &linked);
  if (!linked) {
    // A stage that failed to compile also makes linking fail, and its message says more than the
    // linker's, so it is kept.
    if (error_.empty()) error_ = FirstLogLine(glGetProgramInfoLog, id_);
    error_ = fmt::format("{}: the shader does not compile: {}", shader.origin, error_);
    // The location lists stay empty for a program that failed.
    return;
  }
  // Only the names matter here, so the view and the matrix are empty ones.
  VisitBuiltIns({}, {}, [this](const char* name, const auto&) {
    builtIns_.push_back(glGetUniformLocation(id_, name));
  });
  for (const ShaderProperty& property : shader.properties) {
    // One location for each property, in the shader's order, with -1 for a property that this pass
    // does not use.
    properties_.push_back(glGetUniformLocation(id_, property.id.name().c_str()));
  }
}

void GlProgram::Attach(GLenum stage, const std::string& source) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  // The vertex stage is attached first, so its error wins when both stages fail.
  if (!compiled && error_.empty()) error_ = FirstLogLine(glGetShaderInfoLog, shader);
  glAttachShader(id_, shader);
  glDeleteShader(shader);  // It goes with the program.
}

// Needs a program that linked, because the walk takes one stored location for each built-in
// uniform.
void GlProgram::Use(const View& view, const Mat4& localToWorld) const {
  glUseProgram(id_);
  auto location = builtIns_.begin();
  VisitBuiltIns(view, localToWorld,
                [&](const char*, const auto& value) { SetUniform(*location++, value); });
}

GlTexture::GlTexture(const Texture& texture) {
  glGenTextures(1, &id_);
  glBindTexture(GL_TEXTURE_2D, id_);
  const GLint wrap = texture.repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  // Blending between two levels would double the cost on a software renderer.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  texture.mipmapped ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
  Upload(texture);
}

// Binds to the active texture unit. It expects the texture that this object was made from, since a
// revision is compared with that of the last upload.
void GlTexture::Bind(const Texture& texture) {
  glBindTexture(GL_TEXTURE_2D, id_);
  if (revision_ != texture.revision()) Upload(texture);
}

// Writes to the bound texture, so callers bind `id_` first.
void GlTexture::Upload(const Texture& texture) {
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
               GL_UNSIGNED_BYTE, texture.pixels().data());
  // The smaller levels are computed from the pixels just uploaded and would otherwise still show
  // the old picture.
  if (texture.mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
  revision_ = texture.revision();
}

GlFramebuffer::GlFramebuffer(glm::ivec2 size, int samples, GLuint texture)
    : size_(size), samples_(samples) {
  glGenFramebuffers(1, &id_);
  glBindFramebuffer(GL_FRAMEBUFFER, id_);
  // Draws into the given texture, or into a colour buffer of its own when the name is 0. A texture
  // goes with at most one sample, because colour and depth must agree in their sample counts.
  if (texture) {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  } else {
    color_ = AttachBuffer(GL_COLOR_ATTACHMENT0, GL_RGBA8);
  }
  depth_ = AttachBuffer(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24);
}

GlFramebuffer::~GlFramebuffer() {
  // A texture that was passed in is not deleted here; it remains its owner's.
  glDeleteFramebuffers(1, &id_);
  glDeleteRenderbuffers(1, &color_);
  glDeleteRenderbuffers(1, &depth_);
}

GLuint GlFramebuffer::AttachBuffer(GLenum attachment, GLenum format) const {
  GLuint buffer = 0;
  glGenRenderbuffers(1, &buffer);
  glBindRenderbuffer(GL_RENDERBUFFER, buffer);
  // A count of 4 asks for four samples, while 1 or less becomes 0, which means plain storage
  // without multisampling.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_ > 1 ? samples_ : 0, format, size_.x,
                                   size_.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
  return buffer;
}

void GlFramebuffer::CopyTo(GLuint target, glm::ivec2 targetSize) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, id_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
  // The blit also resolves multisampling, but OpenGL allows that only between equal sizes, so
  // scaling needs a source with a single sample. Depth is not copied.
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, targetSize.x, targetSize.y, GL_COLOR_BUFFER_BIT,
                    targetSize == size_ ? GL_NEAREST : GL_LINEAR);
}

GlMeshStream::GlMeshStream() {
  glGenVertexArrays(1, &layout_);
  glGenBuffers(1, &vertices_);
  glGenBuffers(1, &indices_);
  // Must be bound before the rest: the vertex array records the index buffer and, for each
  // attribute, the vertex buffer bound at that moment.
  glBindVertexArray(layout_);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  constexpr std::pair<GLint, size_t> kAttributes[] = {{3, offsetof(Vertex, position)},
                                                      {3, offsetof(Vertex, normal)},
                                                      {2, offsetof(Vertex, uv)},
                                                      {4, offsetof(Vertex, color)}};
  // Locations count up from 0 in the order of the table, so position is 0 and colour is 3. The
  // vertex shader's inputs must use the same numbers.
  for (GLuint location = 0; const auto& [floats, offset] : kAttributes) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location++, floats, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offset));
  }
}

GlMeshStream::~GlMeshStream() {
  glDeleteVertexArrays(1, &layout_);
  glDeleteBuffers(1, &vertices_);
  glDeleteBuffers(1, &indices_);
}

void GlMeshStream::Upload(const Mesh& mesh) const {
  const auto upload = [](GLenum buffer, const auto& items) {
    // Fills whichever buffers are bound, so those of this stream must be. Each call replaces the
    // whole storage, so the driver need not wait for draws that still read the old contents.
    glBufferData(buffer, static_cast<GLsizeiptr>(std::span(items).size_bytes()), items.data(),
                 GL_STREAM_DRAW);
  };
  upload(GL_ARRAY_BUFFER, mesh.vertices);
  upload(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
}

void GlMeshStream::Draw(size_t firstIndex, size_t indexCount) const {
  // The offset counts bytes: a batch that starts at index 6 begins at byte 24.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                 Offset(firstIndex * sizeof(uint32_t)));
}

}  // namespace lodestone
