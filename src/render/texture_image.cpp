/*
 * Moves RGBA8 pictures between PNG files, memory and GL textures, and deletes GL objects late.
 * gl_id uploads a picture once and adds its bytes to the GpuGarbage ledger; the destructor only
 * queues the name and bytes, making no GL call, and collect later deletes the names and settles
 * the ledger.
 */
#include "render/texture_image.h"

#include <epoxy/gl.h>
#include <png.h>

#include <cstdio>

#include "render/gl.h"

namespace tevra::render {

// Writes beside the target and renames at the end, so a failed write leaves an existing file at
// path untouched.
bool write_png(const std::string& path, const Image& img) {
    if (img.empty()) return false;
    png_image p{};
    p.version = PNG_IMAGE_VERSION;
    p.width = static_cast<png_uint_32>(img.width);
    p.height = static_cast<png_uint_32>(img.height);
    p.format = PNG_FORMAT_RGBA;
    std::string tmp = path + ".tmp";
    if (!png_image_write_to_file(&p, tmp.c_str(), 0, img.rgba.data(), 0, nullptr)) return false;
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

Image read_png(const std::string& path) {
    png_image p{};
    p.version = PNG_IMAGE_VERSION;
    Image img;
    if (!png_image_begin_read_from_file(&p, path.c_str())) return img;
    // Set after the header is read, which fills in the file's own format, and before the size is
    // computed from it.
    p.format = PNG_FORMAT_RGBA;
    img.rgba.resize(PNG_IMAGE_SIZE(p));
    if (!png_image_finish_read(&p, nullptr, img.rgba.data(), 0, nullptr)) {
        png_image_free(&p);
        img.rgba.clear();
        return img;
    }
    // The size is set only on success, so a failed read still counts as empty.
    img.width = static_cast<int>(p.width);
    img.height = static_cast<int>(p.height);
    return img;
}

TextureImage::~TextureImage() {
    if (!id_) return;
    if (auto g = garbage_.lock()) {
        g->textures.push_back(id_);
        g->queued(bytes_);
    }
}

// Returns 0 for an empty picture. Only the uploading call binds the texture, so callers must bind
// it themselves.
unsigned TextureImage::gl_id(const std::shared_ptr<GpuGarbage>& garbage) {
    if (id_ || image_.empty()) return id_;
    garbage_ = garbage;
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image_.width, image_.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image_.rgba.data());
    GLint wrap = repeat_ ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps_) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        // GL's default filter expects mipmaps, and a texture without them would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    bytes_ = texture_bytes(image_.width, image_.height, 4, mipmaps_);
    garbage->uploaded(bytes_);
    return id_;
}

// Needs a current context.
void GpuGarbage::collect() {
    if (!buffers.empty()) glDeleteBuffers(static_cast<GLsizei>(buffers.size()), buffers.data());
    if (!vertex_arrays.empty())
        glDeleteVertexArrays(static_cast<GLsizei>(vertex_arrays.size()), vertex_arrays.data());
    if (!textures.empty()) glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
    buffers.clear();
    vertex_arrays.clear();
    textures.clear();
    bytes_ -= queued_;
    queued_ = 0;
}

// Sides halve, rounding down but not below 1: 4 x 2 at 4 bytes with mipmaps is 32 + 8 + 4 = 44.
long long texture_bytes(int w, int h, int pixel_bytes, bool mipmaps) {
    long long total = 0;
    for (;;) {
        total += static_cast<long long>(w) * h * pixel_bytes;
        if (!mipmaps || (w <= 1 && h <= 1)) return total;
        w = w > 1 ? w / 2 : 1;
        h = h > 1 ? h / 2 : 1;
    }
}

}  // namespace tevra::render
