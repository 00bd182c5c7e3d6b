/*
 * Wraps shader programs, textures and framebuffers for both desktop GL and OpenGL ES. Program
 * compiles two stages behind a common header and remembers uniform locations. Framebuffer's create
 * functions go through begin, which drops the old objects and leaves a new framebuffer bound, and
 * then attach their targets to it. Textures and multisample renderbuffers report their bytes to a
 * ledger when made and again when deleted, so both reports must carry the same number. The GL
 * calls need a current context.
 */
#include "render/gl.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#ifdef __EMSCRIPTEN__
#include <emscripten/html5_webgl.h>
#endif

#include "core/fs.h"
#include "render/texture_image.h"

namespace tevra::render {

std::string adapter_name() {
#ifdef __EMSCRIPTEN__
    constexpr GLenum UNMASKED_RENDERER = 0x9246;  // WEBGL_debug_renderer_info
    // A browser may mask GL_RENDERER, and this extension gives the unmasked name. If it is refused
    // or the name is empty, the plain string below serves.
    if (emscripten_webgl_enable_extension(emscripten_webgl_get_current_context(),
                                          "WEBGL_debug_renderer_info")) {
        if (char* unmasked = emscripten_webgl_get_parameter_utf8(UNMASKED_RENDERER)) {
            std::string out = unmasked;
            std::free(unmasked);
            if (!out.empty()) return out;
        }
    }
#endif
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString returns null on an error, and a std::string must not be built from null.
    return name ? name : "";
}

bool gl_is_es() {
    return !epoxy_is_desktop_gl();
}

// The #version line has to come first in a shader, so build puts this ahead of the defines and the
// body. ES fragment shaders have no default precision for float, nor has sampler2DShadow in either
// stage, hence the precision lines.
std::string glsl_header() {
    if (gl_is_es()) {
        return "#version 300 es\nprecision highp float;\nprecision highp int;\n"
               "precision highp sampler2D;\nprecision highp sampler2DShadow;\n";
    }
    return "#version 330 core\n";
}

namespace {

GLuint compile(GLenum type, const std::string& src, std::string& error) {
    GLuint s = glCreateShader(type);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[4096];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        // Appended, so when both stages fail the caller sees both logs.
        error += (type == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + std::string(log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

Program::~Program() {
    if (id_) glDeleteProgram(id_);
}

bool Program::build(const std::string& vert, const std::string& frag, const std::string& defines) {
    // The old program goes first, so after a failed build id_ is 0 and the object holds no
    // program.
    if (id_) glDeleteProgram(id_);
    id_ = 0;
    // Locations belong to one linked program and may differ in the next.
    locs_.clear();
    error_.clear();
    std::string head = glsl_header() + defines;
    GLuint vs = compile(GL_VERTEX_SHADER, head + vert, error_);
    GLuint fs = compile(GL_FRAGMENT_SHADER, head + frag, error_);
    if (!vs || !fs) {
        // One stage may have compiled although the other failed, and would leak.
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    // Fixed attribute slots so every mesh layout works with every program.
    const char* attrs[] = {"a_pos",   "a_normal", "a_colour", "a_uv",          "a_inst0",
                           "a_inst1", "a_inst2",  "a_inst3",  "a_inst_colour", "a_label"};
    // Bindings take effect at link time, so they must come before glLinkProgram. The slot is the
    // position in the list (a_pos 0, a_uv 3, a_inst0 4), so new names belong at the end.
    for (GLuint i = 0; i < std::size(attrs); ++i) glBindAttribLocation(p, i, attrs[i]);
    glLinkProgram(p);
    // The shaders are still attached, so GL only marks them here and frees them along with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[4096];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error_ = "link: " + std::string(log);
        glDeleteProgram(p);
        return false;
    }
    id_ = p;
    return true;
}

GLint Program::loc(const std::string& name) {
    auto it = locs_.find(name);
    if (it != locs_.end()) return it->second;
    // A uniform the program does not use gives -1, which is remembered too; glUniform calls ignore
    // that location.
    GLint l = glGetUniformLocation(id_, name.c_str());
    locs_.emplace(name, l);
    return l;
}

// Sizes for the ledger: RGBA16F is four channels of 2 bytes, so 8. A new format that does not take
// 4 bytes needs a case here.
int pixel_bytes(GLenum internal) {
    switch (internal) {
        case GL_RGBA16F:
            return 8;
        case GL_R8:
            return 1;
        default:  // GL_RGBA8, GL_DEPTH_COMPONENT24
            return 4;
    }
}

void Texture::reset() {
    if (id) glDeleteTextures(1, &id);
    // After a reset bytes is 0, so a second one takes nothing more off the ledger. The weak
    // pointer lets a texture outlive its ledger.
    if (auto l = ledger.lock()) l->deleted(bytes);
    id = 0;
    w = h = 0;
    bytes = 0;
}

void Texture::create(int width, int height, GLenum internal, GLenum format, GLenum type,
                     GLenum filter, const void* data) {
    // Has to run before the new size is stored, since it reports the old bytes and clears the
    // fields.
    reset();
    w = width;
    h = height;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), w, h, 0, format, type, data);
    bytes = texture_bytes(w, h, pixel_bytes(internal));
    if (auto l = ledger.lock()) l->uploaded(bytes);
    // Only level 0 is filled, so a mipmap filter here would leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

namespace {

struct Format {
    GLenum format, type;
};

// GL checks that format and type suit the internal format even when no pixels are passed, so a new
// colour format needs its pair here.
Format format_of(GLenum internal) {
    switch (internal) {
        case GL_RGBA16F:
            return {GL_RGBA, GL_HALF_FLOAT};
        case GL_R8:
            return {GL_RED, GL_UNSIGNED_BYTE};
        default:
            return {GL_RGBA, GL_UNSIGNED_BYTE};
    }
}

}  // namespace

void Framebuffer::begin(int w, int h, GLenum colour_internal) {
    reset();
    w_ = w;
    h_ = h;
    colour_internal_ = colour_internal;
    glGenFramebuffers(1, &fbo_);
    // Stays bound on return, because the attachment calls that follow act on the bound
    // framebuffer.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

void Framebuffer::attach_colour_texture() {
    Format f = format_of(colour_internal_);
    colour_.create(w_, h_, colour_internal_, f.format, f.type);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_.id, 0);
}

void Framebuffer::create(int w, int h, GLenum colour_internal, bool depth_texture) {
    begin(w, h, colour_internal);
    if (colour_internal) {
        attach_colour_texture();
    } else {
        // A colour format of 0 asks for depth only. Some desktop GL versions call a framebuffer
        // incomplete if its draw or read buffer names a missing attachment.
        GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    }
    if (depth_texture) {
        depth_.create(w, h, GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, GL_NEAREST);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_.id, 0);
    }
}

void Framebuffer::set_ledger(const std::weak_ptr<GpuGarbage>& ledger) {
    reset();  // what exists now was counted on the old ledger
    ledger_ = ledger;
    colour_.ledger = ledger;
    depth_.ledger = ledger;
}

void Framebuffer::create_msaa(int w, int h, GLenum colour_internal, int samples) {
    begin(w, h, colour_internal);
    samples_ = samples;
    // Renderbuffers are not Texture objects, so their bytes are counted here: RGBA16F with depth
    // is 8 + 4 = 12 bytes a sample.
    rb_bytes_ =
        texture_bytes(w, h, pixel_bytes(colour_internal) + pixel_bytes(GL_DEPTH_COMPONENT24)) *
        samples;
    if (auto l = ledger_.lock()) l->uploaded(rb_bytes_);
    glGenRenderbuffers(1, &rb_colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, rb_colour_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, colour_internal, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb_colour_);
    glGenRenderbuffers(1, &rb_depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, rb_depth_);
    // The sample count must equal the colour buffer's, or the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb_depth_);
}

void Framebuffer::create_with_depth(int w, int h, GLenum colour_internal, GLuint depth_tex) {
    begin(w, h, colour_internal);
    attach_colour_texture();
    // depth_tex stays the caller's: it is not kept in depth_, so reset neither deletes it nor
    // reports its bytes. Its size should match w and h.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_tex, 0);
}

void Framebuffer::reset() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (rb_colour_) glDeleteRenderbuffers(1, &rb_colour_);
    if (rb_depth_) glDeleteRenderbuffers(1, &rb_depth_);
    fbo_ = rb_colour_ = rb_depth_ = 0;
    // Covers the renderbuffers only; the two textures report their own bytes in the resets below.
    if (auto l = ledger_.lock()) l->deleted(rb_bytes_);
    rb_bytes_ = 0;
    colour_.reset();
    depth_.reset();
    w_ = h_ = samples_ = 0;
}

bool Framebuffer::complete() const {
    if (!fbo_) return false;
    // Left bound afterwards; the earlier binding is not restored.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void Framebuffer::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    // The viewport is not part of a framebuffer's state, so without this the last target's size
    // would stay in force.
    glViewport(0, 0, w_, h_);
}

void Framebuffer::blit_to(const Framebuffer& dst, bool with_depth) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, dst.fbo_);
    GLbitfield mask = GL_COLOR_BUFFER_BIT | (with_depth ? GL_DEPTH_BUFFER_BIT : 0);
    // From a multisampled source this resolves the samples, for which ES 3.0 wants equal
    // rectangles and matching formats. Copying depth allows no filter but GL_NEAREST.
    glBlitFramebuffer(0, 0, w_, h_, 0, 0, dst.w_, dst.h_, mask, GL_NEAREST);
    // Leaves the default framebuffer bound, so callers must bind their next target themselves.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::string load_shader_source(const std::string& file) {
    auto text = read_file(asset_path("shaders/" + file));
    // An unreadable file and an empty one both give an empty string.
    return text ? *text : std::string();
}

}  // namespace tevra::render
