#pragma once

// Owners of OpenGL objects. Private to the renderer.

#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "engine/render/shader.h"
#include "engine/render/view.h"

namespace lodestone {

class Mesh;

class GlObject {
 public:
  GlObject() = default;
  GlObject(const GlObject&) = delete;
  GlObject& operator=(const GlObject&) = delete;
};

/// One pass of a shader, compiled for one set of keywords.
class GlProgram : GlObject {
 public:
  GlProgram(const Shader& shader, const Shader::Pass& pass, uint32_t keywords);
  ~GlProgram() { glDeleteProgram(id_); }

  /// Empty unless it failed to compile.
  const std::string& error() const { return error_; }
  void Use(const View& view, const Mat4& localToWorld) const;
  /// Of the shader's property at `index`; negative when this pass does not use it.
  GLint location(size_t index) const { return properties_[index]; }

 private:
  void Attach(GLenum stage, const std::string& source);

  GLuint id_ = glCreateProgram();
  std::string error_;
  std::vector<GLint> builtIns_;
  std::vector<GLint> properties_;
};

/// The graphics card's copy of a texture.
class GlTexture : GlObject {
 public:
  explicit GlTexture(const Texture& texture);
  ~GlTexture() { glDeleteTextures(1, &id_); }

  GLuint id() const { return id_; }
  /// Binds it to the active unit, and brings it up to date.
  void Bind(const Texture& texture);

 private:
  void Upload(const Texture& texture);

  GLuint id_ = 0;
  uint32_t revision_ = 0;
};

/// Colour and depth to draw into.
class GlFramebuffer : GlObject {
 public:
  /// The colour goes to `texture`, or without one to a buffer of its own.
  GlFramebuffer(glm::ivec2 size, int samples, GLuint texture = 0);
  ~GlFramebuffer();

  GLuint id() const { return id_; }
  glm::ivec2 size() const { return size_; }
  int samples() const { return samples_; }
  /// Stretches the colour over another framebuffer; 0 is the display's.
  void CopyTo(GLuint target, glm::ivec2 targetSize) const;

 private:
  GLuint AttachBuffer(GLenum attachment, GLenum format) const;

  glm::ivec2 size_;
  int samples_;
  GLuint id_ = 0;
  GLuint color_ = 0;
  GLuint depth_ = 0;
};

/// The buffers through which meshes reach the graphics card. They stay bound.
class GlMeshStream : GlObject {
 public:
  GlMeshStream();
  ~GlMeshStream();

  void Upload(const Mesh& mesh) const;
  void Draw(size_t firstIndex, size_t indexCount) const;

 private:
  GLuint layout_ = 0;
  GLuint vertices_ = 0;
  GLuint indices_ = 0;
};

}  // namespace lodestone
