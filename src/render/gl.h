#pragma once
// Thin RAII wrappers over the GL objects the renderer owns, written to the GL 3.3 / GLES 3.0
// common subset. Shader sources get their #version line here so the same files serve both.
#include <epoxy/gl.h>

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace tevra::render {

class GpuGarbage;

// True when the current context is OpenGL ES (mobile and web builds).
bool gl_is_es();
// The current context's adapter; in a browser, which names every adapter "WebKit WebGL", the
// unmasked name where the browser gives it (so a software renderer such as SwiftShader shows).
std::string adapter_name();
// "#version 330 core" on desktop; "#version 300 es" plus default precisions on GLES.
std::string glsl_header();

// Owns one linked program and caches its uniform locations by name.
class Program {
  public:
    Program() = default;
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Compiles and links; on failure `error()` holds the compiler log and `ok()` is false.
    bool build(const std::string& vert, const std::string& frag, const std::string& defines = "");
    bool ok() const { return id_ != 0; }
    const std::string& error() const { return error_; }
    GLuint id() const { return id_; }
    void use() const { glUseProgram(id_); }

    GLint loc(const std::string& name);
    void set(const std::string& name, float v) { glUniform1f(loc(name), v); }
    void set(const std::string& name, int v) { glUniform1i(loc(name), v); }
    void set(const std::string& name, const glm::vec2& v) { glUniform2fv(loc(name), 1, &v[0]); }
    void set(const std::string& name, const glm::vec3& v) { glUniform3fv(loc(name), 1, &v[0]); }
    void set(const std::string& name, const glm::vec4& v) { glUniform4fv(loc(name), 1, &v[0]); }
    void set(const std::string& name, const glm::mat4& m) {
        glUniformMatrix4fv(loc(name), 1, GL_FALSE, &m[0][0]);
    }

  private:
    GLuint id_ = 0;
    std::string error_;
    std::unordered_map<std::string, GLint> locs_;
};

// Bytes one pixel of the internal format takes (24-bit depth is stored in 32 bits).
int pixel_bytes(GLenum internal);

// A 2D texture with the storage chosen at creation, counted on `ledger` while it exists.
struct Texture {
    GLuint id = 0;
    int w = 0, h = 0;
    long long bytes = 0;
    std::weak_ptr<GpuGarbage> ledger;
    Texture() = default;
    ~Texture() { reset(); }
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    void reset();
    void create(int width, int height, GLenum internal, GLenum format, GLenum type,
                GLenum filter = GL_LINEAR, const void* data = nullptr);
};

// A framebuffer with colour textures or multisampled renderbuffers and a depth attachment.
class Framebuffer {
  public:
    Framebuffer() = default;
    ~Framebuffer() { reset(); }
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    // Plain target: colour texture (when colour_internal != 0) and optional depth texture.
    void create(int w, int h, GLenum colour_internal, bool depth_texture);
    // Multisampled target: colour and depth renderbuffers, resolved by `blit_to`.
    void create_msaa(int w, int h, GLenum colour_internal, int samples);
    // Colour texture of another target drawn into with a shared depth texture.
    void create_with_depth(int w, int h, GLenum colour_internal, GLuint depth_tex);
    void reset();
    // Counts this target's textures and renderbuffers on a renderer's video memory ledger
    // (its `garbage()`); frees what exists, so call it before `create`.
    void set_ledger(const std::weak_ptr<GpuGarbage>& ledger);
    bool ready() const { return fbo_ != 0; }
    // Whether the driver can draw into this combination of attachments.
    bool complete() const;
    void bind() const;
    int width() const { return w_; }
    int height() const { return h_; }
    GLuint fbo() const { return fbo_; }
    const Texture& colour() const { return colour_; }
    const Texture& depth() const { return depth_; }
    GLenum colour_format() const { return colour_internal_; }
    int samples() const { return samples_; }
    // Copies colour (and depth when asked) into `dst` of the same size.
    void blit_to(const Framebuffer& dst, bool with_depth) const;

  private:
    void begin(int w, int h, GLenum colour_internal);
    void attach_colour_texture();

    GLuint fbo_ = 0, rb_colour_ = 0, rb_depth_ = 0;
    long long rb_bytes_ = 0;
    std::weak_ptr<GpuGarbage> ledger_;
    Texture colour_, depth_;
    int w_ = 0, h_ = 0, samples_ = 0;
    GLenum colour_internal_ = 0;
};

// Reads a shader source from assets/shaders, empty when missing.
std::string load_shader_source(const std::string& file);

}  // namespace tevra::render
