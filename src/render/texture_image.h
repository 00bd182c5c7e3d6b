#pragma once
// An RGBA8 picture in memory (thumbnails, generated textures) with a GL texture made on
// first use. Pixels are stored top row first.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tevra::render {

class GpuGarbage;

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4, top row first
    bool empty() const { return width == 0 || height == 0; }
    const uint8_t* at(int x, int y) const {
        return &rgba[(static_cast<size_t>(y) * width + x) * 4];
    }
};

// Writes `img` as a PNG file; false on any failure.
bool write_png(const std::string& path, const Image& img);
// Reads a PNG file into RGBA8; empty image on failure.
Image read_png(const std::string& path);

class TextureImage {
  public:
    explicit TextureImage(Image img, bool repeat = true, bool mipmaps = true)
        : image_(std::move(img)), repeat_(repeat), mipmaps_(mipmaps) {}
    ~TextureImage();
    TextureImage(const TextureImage&) = delete;
    TextureImage& operator=(const TextureImage&) = delete;

    const Image& image() const { return image_; }
    // The GL texture, uploading on first call (needs a current context).
    unsigned gl_id(const std::shared_ptr<GpuGarbage>& garbage);

  private:
    Image image_;
    bool repeat_, mipmaps_;
    unsigned id_ = 0;
    std::weak_ptr<GpuGarbage> garbage_;
    long long bytes_ = 0;
};

using TexturePtr = std::shared_ptr<TextureImage>;

// GL names whose owners died; the renderer deletes them at the start of each frame while its
// context is current. Once the renderer is gone nothing is queued (the context is gone too).
// It also keeps the ledger of video memory held by the renderer's buffers and textures: bytes
// are added on upload and taken off when the GL name is really deleted.
class GpuGarbage {
  public:
    std::vector<unsigned> buffers, vertex_arrays, textures;
    void collect();

    void uploaded(long long bytes) { bytes_ += bytes; }
    void deleted(long long bytes) { bytes_ -= bytes; }
    // Bytes of names queued above, taken off the ledger by `collect`.
    void queued(long long bytes) { queued_ += bytes; }
    long long video_bytes() const { return bytes_; }

  private:
    long long bytes_ = 0, queued_ = 0;
};

// Bytes of one texture level chain of `w` x `h` pixels of `pixel_bytes` each; with `mipmaps`
// every level down to 1 x 1 counts.
long long texture_bytes(int w, int h, int pixel_bytes, bool mipmaps = false);

}  // namespace tevra::render
