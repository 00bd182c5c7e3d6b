// The renderer's video memory ledger: what is uploaded counts at its exact size, what is
// dropped leaves once the garbage is deleted, and remade targets replace the old ones.
#include "support/render_fixture.h"

namespace tevra::render {

namespace {

constexpr int kSize = 64;

// A stage whose view buffers and shadow map already exist, so later frames only add the
// geometry of what is put on it.
void primed(Stage& s) {
    s.camera.position = {0, 6, 6};
    s.camera.look_at({0, 0, 0});
    s.viewport.quality = Quality::level(1);
}

Image checker(int w, int h) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(static_cast<size_t>(w) * h * 4, 200);
    return img;
}

}  // namespace

TEST_F(RenderTest, MeshAndTextureCountTheirExactBytesUntilTheGarbageIsDeleted) {
    r().set_batching(false);  // no instance stream: only the mesh and its texture change
    Stage s;
    primed(s);
    s.shoot(r(), kSize, kSize);
    const long long before = r().video_bytes();

    MeshData box = box_data({1, 1, 1});
    const long long mesh_bytes =
        static_cast<long long>(box.positions.size()) * 48 + box.indices.size() * 4;
    MaterialPtr mat = make_material(hex("#c08040"));
    mat->texture = std::make_shared<TextureImage>(checker(8, 4));
    const long long texture_bytes = (8 * 4 + 4 * 2 + 2 * 1 + 1 * 1) * 4;  // with its mipmaps
    s.scene.root().add_new()->mesh = make_mesh(std::move(box), mat);
    mat.reset();
    s.shoot(r(), kSize, kSize);
    EXPECT_EQ(r().video_bytes(), before + mesh_bytes + texture_bytes);

    // Queued names still hold their memory until they are really deleted.
    s.scene.root().clear_children();
    EXPECT_EQ(r().video_bytes(), before + mesh_bytes + texture_bytes);
    r().garbage()->collect();
    EXPECT_EQ(r().video_bytes(), before);
}

TEST_F(RenderTest, ResizedViewTargetsReplaceTheOldOnes) {
    Stage s;
    primed(s);
    s.shoot(r(), kSize, kSize);
    const long long big = r().video_bytes();
    s.shoot(r(), kSize / 2, kSize / 2);
    EXPECT_LT(r().video_bytes(), big);
    s.shoot(r(), kSize, kSize);
    EXPECT_EQ(r().video_bytes(), big);
}

TEST_F(RenderTest, FramebufferCountsItsAttachmentsAndSamples) {
    auto ledger = std::make_shared<GpuGarbage>();
    Framebuffer fb;
    fb.set_ledger(ledger);
    const struct {
        const char* what;
        int w, h, samples;
        GLenum colour;
        long long bytes;
    } cases[] = {
        {"half-float colour and depth", 64, 32, 0, GL_RGBA16F, 64 * 32 * (8 + 4)},
        {"smaller: replaces", 16, 8, 0, GL_RGBA16F, 16 * 8 * (8 + 4)},
        {"8-bit colour and depth", 16, 8, 0, GL_RGBA8, 16 * 8 * (4 + 4)},
        {"4 samples", 16, 8, 4, GL_RGBA16F, 16 * 8 * (8 + 4) * 4},
    };
    for (const auto& c : cases) {
        if (c.samples)
            fb.create_msaa(c.w, c.h, c.colour, c.samples);
        else
            fb.create(c.w, c.h, c.colour, true);
        EXPECT_EQ(ledger->video_bytes(), c.bytes) << c.what;
    }
    fb.reset();
    EXPECT_EQ(ledger->video_bytes(), 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

TEST(NodeCount, CountsEveryLiveNodeWhereverItLives) {
    const int before = Node::live_count();
    {
        Node root;
        root.add_new();
        root.add_new()->add_new();
        EXPECT_EQ(root.subtree_size(), 4);
        EXPECT_EQ(Node::live_count(), before + 4);
        NodePtr copy = root.clone();
        EXPECT_EQ(Node::live_count(), before + 8);
        // Detached subtrees are still alive.
        NodePtr branch = root.remove(root.children().back().get());
        EXPECT_EQ(root.subtree_size(), 2);
        EXPECT_EQ(Node::live_count(), before + 8);
    }
    EXPECT_EQ(Node::live_count(), before);
}

}  // namespace tevra::render
