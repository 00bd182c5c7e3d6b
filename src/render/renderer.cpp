/*
 * Drives a frame from scene to output. draw() fills the shared frame state from camera and
 * quality, collect() turns the scene's nodes into sorted lists, and the shadow, main, post, label
 * and present passes then use them in that order. Programs are built on demand and cached by file
 * names and defines, and a surface is uploaded at its first use and keeps its buffers. init() must
 * succeed before drawing, as it makes the fixed programs and shared buffers. render() adds
 * optional timing per layer around draw(), and prepare() runs it with one copy of each shape.
 */
#include "render/renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "core/fs.h"
#include "core/platform.h"
#include "render/particles.h"
#include "render/renderer_impl.h"

namespace tevra::render {

Viewport::Viewport() : buf_(std::make_unique<ViewBuffers>()) {}
Viewport::~Viewport() = default;

// A size below 1 is raised to 1. The result tells whether the framebuffer can be used, and the
// default framebuffer is bound again on return.
bool RenderTarget::create(int width, int height, const std::weak_ptr<GpuGarbage>& ledger) {
    fb_.set_ledger(ledger);
    fb_.create(std::max(1, width), std::max(1, height), GL_RGBA8, false);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return fb_.ready();
}

Image RenderTarget::read() const {
    Image img;
    if (!fb_.ready()) return img;
    img.width = fb_.width();
    img.height = fb_.height();
    img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, fb_.fbo());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL rows start at the bottom.
    size_t row = static_cast<size_t>(img.width) * 4;
    std::vector<uint8_t> tmp(row);
    // Swaps rows from the outside in: with height 5 rows 0 and 4 change places, then 1 and 3, and
    // the middle row stays.
    for (int y = 0; y < img.height / 2; ++y) {
        uint8_t* a = &img.rgba[y * row];
        uint8_t* b = &img.rgba[(img.height - 1 - y) * row];
        std::copy_n(a, row, tmp.data());
        std::copy_n(b, row, a);
        std::copy_n(tmp.data(), row, b);
    }
    return img;
}

Renderer::Renderer() : impl_(std::make_unique<Impl>()), garbage_(std::make_shared<GpuGarbage>()) {}

// Needs the GL context to be current. The atlas is released before the last collect(), so that
// whatever it leaves in the ledger is still picked up.
Renderer::~Renderer() {
    if (impl_->empty_vao) glDeleteVertexArrays(1, &impl_->empty_vao);
    if (impl_->label_vao) glDeleteVertexArrays(1, &impl_->label_vao);
    GLuint bufs[2] = {impl_->inst_vbo, impl_->label_vbo};
    if (bufs[0]) glDeleteBuffers(2, bufs);
    garbage_->deleted(impl_->inst_bytes + impl_->label_bytes);
    impl_->atlas.reset();
    garbage_->collect();
}

void Renderer::set_hidden_layers(unsigned mask) {
    impl_->hidden_layers = mask;
}

// Starts a fresh measurement and forgets the old sums. One round takes LAYER_COUNT + 1 calls of
// render(), one for the whole frame and one for each layer left out.
void Renderer::measure_layers(int rounds) {
    times_ = {};
    whole_sum_ = 0.0;
    without_sum_ = {};
    measure_step_ = 0;
    measure_left_ = std::max(0, rounds);
}

void Renderer::set_keep_shadows(bool on) {
    impl_->keep_shadows = on;
}

void Renderer::set_batching(bool on) {
    impl_->batching = on;
}

bool Renderer::batching() const {
    return impl_->batching;
}

// Caches whatever the loader returns, empty text included, so an absent file is not looked for
// again. program() holds two of these references while it asks for common.glsl, so the map must
// keep references valid across insertions.
const std::string& Renderer::Impl::source(const std::string& file) {
    auto it = sources.find(file);
    if (it == sources.end()) it = sources.emplace(file, load_shader_source(file)).first;
    return it->second;
}

// Returns the cached program or builds it; null means it cannot be built. The defines are part of
// the key, so each variant is a program of its own. A failure is remembered too, which keeps a
// broken shader from being compiled and reported again at every draw.
Program* Renderer::Impl::program(const std::string& vert, const std::string& frag, bool with_common,
                                 const std::string& defines) {
    std::string key = vert + "|" + frag + "|" + defines;
    auto it = programs.find(key);
    if (it != programs.end()) return it->second.get();
    if (failed.count(key)) return nullptr;
    const std::string& vs = source(vert);
    const std::string& fs_src = source(frag);
    auto p = std::make_unique<Program>();
    std::string why;
    if (vs.empty() || fs_src.empty()) why = "missing " + (vs.empty() ? vert : frag);
    // A vertex stage that calls the shared helpers (its names start with tevra_) gets them too.
    else if (!p->build(
                 (with_common && vs.find("tevra_") != std::string::npos ? source("common.glsl")
                                                                        : std::string()) +
                     vs,
                 (with_common ? source("common.glsl") : std::string()) + fs_src, defines))
        why = p->error();
    if (!why.empty()) {
        failed[key] = why;
        if (shader_error) *shader_error = frag + ": " + why;
        return nullptr;
    }
    return programs.emplace(key, std::move(p)).first->second.get();
}

std::string Renderer::Impl::shadow_defines() const {
    int n = fs.shadows ? shadow_splits : 0;
    return "#define TEVRA_SHADOWS " + std::to_string(n) + "\n";
}

// Variants are switched by defines rather than uniforms, so a change between clear and cloudy or
// snowy weather selects another cached program. A null env counts as clear.
std::string Renderer::Impl::surface_defines() const {
    const bool weather = env && (env->cloud_cover > 0.0f || env->snow_cover > 0.0f);
    return shadow_defines() + "#define TEVRA_WEATHER " + (weather ? "1" : "0") + "\n";
}

Program* Renderer::Impl::tonemap_for(bool ao, bool glow, bool edge_aa) {
    return program("fullscreen.vert", "tonemap.frag", false,
                   std::string("#define TEVRA_AO ") + (ao ? "1" : "0") + "\n#define TEVRA_GLOW " +
                       (glow ? "1" : "0") + "\n#define TEVRA_EDGE_AA " + (edge_aa ? "1" : "0") +
                       "\n");
}

// Refreshes the plain pointers to the programs that the passes use directly. The programs map owns
// them, so this has to run again whenever entries are erased, or the pointers would dangle.
bool Renderer::Impl::bind_fixed() {
    depth = program("standard.vert", "depth.frag", false);
    ssao = program("fullscreen.vert", "ssao.frag", false);
    bloom_down = program("fullscreen.vert", "bloom_down.frag", false);
    bloom_up = program("fullscreen.vert", "bloom_up.frag", false);
    blit = program("fullscreen.vert", "blit.frag", false);
    label = program("label.vert", "label.frag", false);
    return depth && ssao && bloom_down && bloom_up && blit && label;
}

bool Renderer::Impl::build_programs(std::string* error) {
    std::string log;
    shader_error = &log;
    bool ok = bind_fixed();
    // Build every common variant now, so a broken shader shows at start, not mid-game.
    for (int n = 0; n <= 2 && ok; ++n) {
        std::string d = "#define TEVRA_SHADOWS " + std::to_string(n) + "\n";
        ok = program("sky.vert", "sky.frag", true, d);
        for (const char* weather : {"0", "1"})
            ok = ok && program("standard.vert", "standard.frag", true,
                               d + "#define TEVRA_WEATHER " + weather + "\n");
    }
    // The three bits of v stand for occlusion, glow and edge smoothing: v = 5 builds the variant
    // with occlusion and edge smoothing but no glow.
    for (int v = 0; v < 8 && ok; ++v) ok = tonemap_for(v & 1, v & 2, v & 4);
    // log is local to this call, so the pointer to it must not outlive it; draw() sets its own
    // target.
    shader_error = nullptr;
    if (!ok && error)
        *error = log.empty() ? "shaders not found under " + asset_path("shaders") : log;
    return ok;
}

void Renderer::set_shader_source(const std::string& file, const std::string& text) {
    Impl& m = *impl_;
    m.sources[file] = text;
    // Programs built from the old text go; the next draw builds them again.
    auto uses = [&](const std::string& key) {
        return key.find(file + "|") != std::string::npos ||
               key.find("|" + file) != std::string::npos;
    };
    for (auto it = m.programs.begin(); it != m.programs.end();) {
        if (uses(it->first)) {
            // frame_set is keyed by address. If the entry stayed, a new program at the same
            // address could be taken for one that already has this frame's uniforms.
            m.frame_set.erase(it->second.get());
            it = m.programs.erase(it);
        } else {
            ++it;
        }
    }
    // Forgetting past failures gives a replaced source a new try; otherwise program() would keep
    // returning null for that key.
    for (auto it = m.failed.begin(); it != m.failed.end();)
        it = uses(it->first) ? m.failed.erase(it) : std::next(it);
    // garbage is set at the start of init(), so a source replaced before that is just stored and
    // gets used when init() builds the programs.
    if (m.garbage) m.bind_fixed();
}

// Needs a current GL context and stops at the first failure, with the reason in error if one was
// passed. The ledger is handed over first, because the steps after it may create GPU objects that
// report to it.
bool Renderer::init(std::string* error) {
    Impl& m = *impl_;
    m.garbage = garbage_;
    m.software = software_renderer(adapter_name());
    if (!m.build_programs(error)) return false;
    glGenVertexArrays(1, &m.empty_vao);
    glGenBuffers(1, &m.inst_vbo);
    m.make_label_buffers();
    std::string font_err;
    if (!font_.load(asset_path("fonts/DejaVuSans.ttf"), asset_path("fonts/DejaVuSans-Bold.ttf"),
                    &font_err)) {
        if (error) *error = font_err;
        return false;
    }
    m.atlas = std::make_shared<TextureImage>(font_.atlas(), false, false);
    return true;
}

// A custom shader that fails to build falls back to the standard one, so for such a material null
// comes back only when both fail. An empty source is the sign that the material has no vertex
// stage of its own.
Program* Renderer::Impl::program_for(const Material& mat) {
    std::string d = surface_defines();
    Program* standard = program("standard.vert", "standard.frag", true, d);
    if (!mat.is_custom()) return standard;
    // A custom shader may bring its own vertex stage; otherwise it gets the standard one.
    std::string vert =
        source(mat.shader + ".vert").empty() ? "standard.vert" : mat.shader + ".vert";
    Program* p = program(vert, mat.shader + ".frag", true, d);
    return p ? p : standard;
}

// Sets the values shared by a whole frame once per program and frame: frame_set remembers the
// serial at which a program last got them, and draw() raises the serial each time. A value changed
// after a program's first use in a frame therefore shows only in the next. Colours are converted
// to linear light before they reach the shaders.
void Renderer::Impl::set_frame_uniforms(Program& p) {
    auto& seen = frame_set[&p];
    if (seen == fs.serial) return;
    seen = fs.serial;
    p.use();
    auto lin = [](const glm::vec3& c) { return srgb_to_linear(c); };
    p.set("u_view_proj", fs.view_proj);
    p.set("u_camera_pos", fs.cam_pos);
    p.set("u_sun_dir", -sun->direction());
    p.set("u_sun_colour", lin(sun->colour) * sun->energy);
    p.set("u_sky_top", lin(env->sky_top));
    p.set("u_sky_horizon", lin(env->sky_horizon));
    p.set("u_ground_horizon", lin(env->ground_horizon));
    p.set("u_ground_bottom", lin(env->ground_bottom));
    p.set("u_ambient_colour", lin(env->ambient_colour));
    p.set("u_ambient_energy", env->ambient_energy);
    p.set("u_ambient_from_sky", env->ambient_from_sky ? 1 : 0);
    p.set("u_fog_colour", lin(env->fog_colour));
    p.set("u_fog_density", env->fog ? env->fog_density : 0.0f);
    p.set("u_time", time);
    p.set("u_cloud_cover", env->cloud_cover);
    p.set("u_cloud_dark", env->cloud_dark);
    p.set("u_cloud_drift", env->cloud_drift);
    p.set("u_snow_cover", env->snow_cover);
    p.set("u_shadow_mat0", fs.shadow_mat[0]);
    p.set("u_shadow_mat1", fs.shadow_mat[1]);
    p.set("u_shadow_split", fs.shadow_split);
    p.set("u_shadow_texel", shadow_size > 0 ? 1.0f / static_cast<float>(shadow_size) : 0.0f);
    p.set("u_shadow_blur", q->shadow_blur);
    p.set("u_shadow_offset", fs.shadow_offset);
    p.set("u_texture", 0);
    p.set("u_shadow_map", 1);
}

// A point is inside when -w <= x <= w in clip space, and likewise for y and z, so the sum and
// difference of the last matrix row and another row are the planes, facing inwards. glm stores
// columns, hence the transpose. Dividing by the normal's length turns the plane equation into a
// distance in world units, which sphere_visible() relies on.
void frustum_planes(const glm::mat4& m, glm::vec4 out[6]) {
    glm::mat4 t = glm::transpose(m);
    out[0] = t[3] + t[0];
    out[1] = t[3] - t[0];
    out[2] = t[3] + t[1];
    out[3] = t[3] - t[1];
    out[4] = t[3] + t[2];
    out[5] = t[3] - t[2];
    for (int i = 0; i < 6; ++i) out[i] /= glm::length(glm::vec3(out[i]));
}

// A sphere is rejected once it lies wholly behind one plane: with radius 3 a distance of -2 still
// passes and -4 fails. Near the frustum's corners a sphere outside can pass as well, which costs a
// draw but loses nothing visible.
bool sphere_visible(const glm::vec4 planes[6], const glm::vec3& c, float r) {
    for (int i = 0; i < 6; ++i)
        if (glm::dot(glm::vec3(planes[i]), c) + planes[i].w < -r) return false;
    return true;
}

GpuSurface& Renderer::Impl::upload(const Surface& s) {
    if (s.gpu) return *s.gpu;
    auto g = std::make_shared<GpuSurface>();
    g->garbage = garbage;
    const MeshData& d = s.data;
    size_t n = d.positions.size();
    std::vector<float> buf;
    buf.reserve(n * 12);
    for (size_t i = 0; i < n; ++i) {
        glm::vec3 nn = i < d.normals.size() ? d.normals[i] : glm::vec3(0, 1, 0);
        glm::vec4 c = i < d.colours.size() ? d.colours[i] : glm::vec4(1.0f);
        glm::vec2 uv = i < d.uvs.size() ? d.uvs[i] : glm::vec2(0.0f);
        const float v[12] = {d.positions[i].x,
                             d.positions[i].y,
                             d.positions[i].z,
                             nn.x,
                             nn.y,
                             nn.z,
                             c.r,
                             c.g,
                             c.b,
                             c.a,
                             uv.x,
                             uv.y};
        buf.insert(buf.end(), v, v + 12);
    }
    glGenVertexArrays(1, &g->vao);
    glBindVertexArray(g->vao);
    glGenBuffers(1, &g->vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(buf.size() * 4), buf.data(),
                 GL_STATIC_DRAW);
    const int sizes[4] = {3, 3, 4, 2}, offs[4] = {0, 3, 6, 10};
    for (GLuint a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, 48,
                              reinterpret_cast<void*>(static_cast<uintptr_t>(offs[a] * 4)));
    }
    // The index buffer binding is stored in the vertex array, so it has to be made while that
    // array is bound. Binding 0 afterwards keeps later index buffer bindings from changing it.
    glGenBuffers(1, &g->ebo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g->ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.indices.size() * 4),
                 d.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    g->bytes = static_cast<long long>(buf.size() + d.indices.size()) * 4;
    garbage->uploaded(g->bytes);
    g->index_count = static_cast<int>(d.indices.size());
    auto [lo, hi] = d.bounds();
    // The sphere encloses the bounding box: a box of 2 by 2 by 1 has a diagonal of 3 and so a
    // radius of 1.5. Without vertices the bounds mean nothing and the defaults stay.
    if (n > 0) {
        g->centre = (lo + hi) * 0.5f;
        g->radius = glm::length(hi - lo) * 0.5f;
    }
    s.gpu = g;
    return *g;
}

// Walks the scene from the root, passing transform and layer down, and sorts surfaces into opaque,
// transparent and batchable lists, with casters and labels beside them. The camera, frustum
// planes, px_per_unit and shadow_texels in fs must be set first, since culling and the choice of
// look read them. Surfaces met for the first time are uploaded on the way.
void Renderer::Impl::collect(Scene& scene) {
    fs.opaque.clear();
    fs.transparent.clear();
    fs.copies.clear();
    fs.casters.clear();
    fs.labels.clear();
    struct Walk {
        Impl& m;
        void operator()(const Node& n, const glm::mat4& parent, Layer layer) {
            // An invisible node takes its whole subtree with it, while a hidden layer does not.
            if (!n.visible) return;
            if (n.layer) layer = *n.layer;
            // A hidden layer hides this node's content; its children may name their own.
            const bool shown = !(m.hidden_layers & (1u << static_cast<unsigned>(layer)));
            glm::mat4 world = parent * n.local_transform();
            auto& fs = m.fs;
            auto view_depth = [&](const glm::vec3& p) {
                return glm::dot(p - fs.cam_pos, fs.cam_fwd);
            };
            // Plain copies of a model cast their shadow through the mesh's caster.
            const bool by_caster = m.batching && !n.instances && !n.material_override;
            auto add_mesh = [&](const Mesh& mesh, const Mesh& caster) {
                for (const Surface& s : mesh.surfaces) {
                    const Material* mat =
                        n.material_override ? n.material_override.get() : s.material.get();
                    if (!mat || s.data.indices.empty()) continue;
                    GpuSurface& g = m.upload(s);
                    glm::vec3 c = glm::vec3(world * glm::vec4(g.centre, 1.0f));
                    DrawItem it{&s, mat, world, n.instances.get(), nullptr, view_depth(c)};
                    it.by_caster = by_caster;
                    it.layer = layer;
                    if (!n.instances) {
                        // The longest axis keeps the sphere large enough under uneven scaling:
                        // radius 3 with a scale of (1, 2, 1) becomes 6.
                        float sc = std::max({glm::length(glm::vec3(world[0])),
                                             glm::length(glm::vec3(world[1])),
                                             glm::length(glm::vec3(world[2]))});
                        it.centre = c;
                        it.radius = g.radius * sc;
                        it.in_view = m.preparing || sphere_visible(fs.planes, c, it.radius);
                    } else if (n.instances->transforms.empty()) {
                        continue;
                    }
                    // Opaque items outside the view stay listed: they may still cast shadows.
                    if (mat->transparent && !it.in_view) continue;
                    if (mat->transparent)
                        fs.transparent.push_back(it);
                    else if (m.batching && !n.instances)
                        fs.copies.push_back(it);
                    else
                        fs.opaque.push_back(it);
                }
                if (by_caster) m.add_casters(caster, world, layer);
            };
            if (n.mesh && shown) {
                // Any coarser look may be chosen later as the camera moves, so preparing takes the
                // whole chain.
                if (m.preparing) {
                    for (const Mesh* look = n.mesh.get(); look; look = look->coarser.get())
                        add_mesh(*look, *look);
                } else if (n.mesh->coarser && !n.instances) {
                    // The look follows how large the model's nearest point is on screen.
                    const glm::vec3 c = glm::vec3(world * glm::vec4(n.mesh->centre, 1.0f));
                    const float sc = glm::length(glm::vec3(world[0]));
                    // Distance to the near side of the bounding sphere, not to its centre, so a
                    // large model does not turn coarse while part of it is close. The floor of 0.1
                    // also covers a camera inside the sphere.
                    const float near =
                        std::max(0.1f, glm::length(c - fs.cam_pos) - n.mesh->radius * sc);
                    // Pixels per model unit: 600 per world unit at distance 1, a scale of 1 and a
                    // distance of 30 give 20. The caster uses the smaller of this and the shadow
                    // map's density, as finer detail than a texel would not show in the shadow.
                    const float px = fs.px_per_unit * sc / near;
                    add_mesh(n.mesh->for_scale(px),
                             n.mesh->for_scale(fs.shadows ? std::min(px, fs.shadow_texels) : px));
                } else {
                    add_mesh(*n.mesh, *n.mesh);
                }
            }
            // All particles of an emitter share one item per surface, sorted by the node's origin.
            // Their own order is worked out in draw_item().
            if (shown && n.emitter && n.emitter->mesh && !n.emitter->particles().empty()) {
                const Emitter& e = *n.emitter;
                for (const Surface& s : e.mesh->surfaces) {
                    const Material* mat = e.material ? e.material.get() : s.material.get();
                    if (!mat) continue;
                    m.upload(s);
                    DrawItem it{&s, mat, world, nullptr, &e, view_depth(glm::vec3(world[3]))};
                    it.layer = layer;
                    (mat->transparent ? fs.transparent : fs.opaque).push_back(it);
                }
            }
            const bool labels_hidden =
                m.hidden_layers & (1u << static_cast<unsigned>(Layer::Labels));
            if (n.label && (!n.label->text.empty() || n.label->fit.spot != glm::vec2(0.0f)) &&
                n.label->opacity > 0.0f && !labels_hidden) {
                fs.labels.push_back({n.label.get(), world, view_depth(glm::vec3(world[3]))});
            }
            for (const auto& c : n.children()) (*this)(*c, world, layer);
        }
    };
    Walk{*this}(scene.root(), glm::mat4(1.0f), Layer::Other);
    // Batches refer to fs.copies by index, so that list must not be reordered or changed from here
    // until the frame is drawn.
    make_batches();
    std::sort(fs.casters.begin(), fs.casters.end(), [](const CasterCopy& a, const CasterCopy& b) {
        return a.part != b.part ? std::less<>()(a.part, b.part) : a.layer < b.layer;
    });
    if (preparing) keep_one_of_each();
    // Opaque front to back so hidden pixels fail the depth test early.
    std::sort(fs.opaque.begin(), fs.opaque.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.depth < b.depth; });
    // The opposite order to the opaque items: blending is right only when what lies behind is
    // already in the picture.
    std::sort(fs.transparent.begin(), fs.transparent.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
}

bool Renderer::Impl::batchable(const Material& mat) {
    // A custom vertex stage may ignore the instance transform.
    return !mat.is_custom() || source(mat.shader + ".vert").empty();
}

// Copies of a model share their meshes and materials, so every run of items with the same
// surface and material becomes one instanced draw: draw calls follow the number of distinct
// models, not the number of buildings.
void Renderer::Impl::make_batches() {
    auto& c = fs.copies;
    std::sort(c.begin(), c.end(), [](const DrawItem& a, const DrawItem& b) {
        // std::less gives a consistent order for pointers to unrelated objects, which a plain <
        // does not promise. Which order it is does not matter, as long as equal ones end up side
        // by side.
        if (a.surface != b.surface) return std::less<>()(a.surface, b.surface);
        if (a.material != b.material) return std::less<>()(a.material, b.material);
        if (a.layer != b.layer) return a.layer < b.layer;  // each batch counts in one layer
        return a.depth < b.depth;                          // front to back inside a batch too
    });
    // Takes one run of equal surface, material and layer at a time: the runs A A A, B, C C become
    // a batch of three, a single item and a batch of two. Items whose vertex stage cannot be
    // instanced go over one by one.
    for (size_t i = 0, end = 0; i < c.size(); i = end) {
        end = i + 1;
        while (end < c.size() && c[end].surface == c[i].surface &&
               c[end].material == c[i].material && c[end].layer == c[i].layer)
            ++end;
        if (end - i == 1 || !batchable(*c[i].material)) {
            fs.opaque.insert(fs.opaque.end(), c.begin() + static_cast<std::ptrdiff_t>(i),
                             c.begin() + static_cast<std::ptrdiff_t>(end));
            continue;
        }
        DrawItem b{c[i].surface, c[i].material};
        b.layer = c[i].layer;
        b.first = static_cast<uint32_t>(i);
        b.count = static_cast<uint32_t>(end - i);
        // Within a run the copies are sorted by depth, so the first one in view is the nearest
        // visible one and gives the batch its place in the opaque order. A batch with no copy in
        // view stays listed, because it may still cast shadows.
        b.in_view = false;
        b.depth = c[i].depth;
        for (size_t k = i; k < end && !b.in_view; ++k)
            if (c[k].in_view) {
                b.in_view = true;
                b.depth = c[k].depth;
            }
        fs.opaque.push_back(b);
    }
}

// Drops the surface and material pairs already in prepared, whether met earlier in this frame or
// in a previous prepare() call. The test itself records the pair, so it must run exactly once per
// item. Casters are recorded with a null material, and a batch shrinks to its first copy.
void Renderer::Impl::keep_one_of_each() {
    const auto drawn = [&](const DrawItem& it) {
        return !prepared.insert({it.surface, it.material}).second;
    };
    for (auto* list : {&fs.opaque, &fs.transparent}) {
        std::erase_if(*list, drawn);
        for (DrawItem& it : *list)
            if (it.batch()) it.count = 1;
    }
    std::erase_if(fs.casters, [&](const CasterCopy& c) {
        return !prepared.insert({c.part, nullptr}).second;
    });
}

// Makes all buffers of a view for the given size; samples of 0 means no multisampling. hdr_format
// belongs to the renderer and not to the view, so once it has fallen back to 8 bits, buffers made
// later start from that as well.
void Renderer::Impl::make_buffers(ViewBuffers& b, glm::ivec2 size, int samples, bool glow) {
    b.size = size;
    b.samples = samples;
    b.glow = glow;
    for (Framebuffer* f : {&b.msaa, &b.hdr, &b.ao, &b.ldr}) f->set_ledger(garbage);
    auto make_hdr = [&] {
        if (samples)
            b.msaa.create_msaa(size.x, size.y, hdr_format, samples);
        else
            b.msaa.reset();
        b.hdr.create(size.x, size.y, hdr_format, true);
        return b.hdr.complete() && (!samples || b.msaa.complete());
    };
    // Half floats are optional as render targets on GLES and WebGL: fall back to 8 bits
    // (no light above white, but a picture).
    if (!make_hdr() && hdr_format != GL_RGBA8) {
        hdr_format = GL_RGBA8;
        make_hdr();
    }
    b.ao.create(std::max(1, size.x / 2), std::max(1, size.y / 2), GL_R8, false);
    // ldr borrows the depth texture of hdr, so it has to be made after hdr and made again whenever
    // hdr is.
    b.ldr.create_with_depth(size.x, size.y, GL_RGBA8, b.hdr.depth().id);
    b.bloom.clear();
    if (glow) {
        glm::ivec2 s = size;
        // Halves the size up to five times while both sides exceed 4: a 40 by 20 view gets levels
        // of 20 by 10, 10 by 5 and 5 by 2, then stops.
        for (int i = 0; i < 5 && s.x > 4 && s.y > 4; ++i) {
            s = glm::max(s / 2, glm::ivec2(1));
            b.bloom.emplace_back();
            b.bloom.back().set_ledger(garbage);
            b.bloom.back().create(s.x, s.y, hdr_format, false);
        }
    }
}

// Draws one frame, and while a measurement runs also times it. Each call then handles one step of
// a round, so a frame drawn in step k + 1 really appears without layer k.
void Renderer::render(Viewport& vp, Scene& scene, const Camera& cam, const Environment& env,
                      const Sun& sun, const Output& out) {
    if (measuring()) {
        // Step 0 draws the whole frame, step k + 1 the frame without layer k.
        const int step = measure_step_;
        const unsigned kept = impl_->hidden_layers;
        const FrameStats whole = stats_;
        impl_->hidden_layers = step == 0 ? kept : kept | (1u << (step - 1));
        const auto start = std::chrono::steady_clock::now();
        draw(vp, scene, cam, env, sun, out);
        // GL only queues commands, so without waiting here the clock would miss most of the GPU's
        // work.
        glFinish();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        impl_->hidden_layers = kept;
        if (step == 0) {
            whole_sum_ += ms;
        } else {
            without_sum_[static_cast<size_t>(step - 1)] += ms;
            // The statistics of a frame with a layer missing would mislead, so those from before
            // it are put back.
            stats_ = whole;
        }
        measure_step_ = (step + 1) % (LAYER_COUNT + 1);
        if (measure_step_ == 0) {
            ++times_.rounds;
            --measure_left_;
            times_.frame_ms = whole_sum_ / times_.rounds;
            // A layer's cost is the time saved by leaving it out: whole frames adding up to 40 ms
            // and frames without it to 34 ms over two rounds give 3 ms.
            for (int l = 0; l < LAYER_COUNT; ++l)
                times_.ms[static_cast<size_t>(l)] =
                    (whole_sum_ - without_sum_[static_cast<size_t>(l)]) / times_.rounds;
        }
        return;
    }
    draw(vp, scene, cam, env, sun, out);
}

// Draws a complete frame. The renderer keeps plain pointers to the environment, sun and quality
// passed in, and the passes read them from there, so they are valid only for the duration of this
// call.
void Renderer::draw(Viewport& vp, Scene& scene, const Camera& cam, const Environment& env,
                    const Sun& sun, const Output& out) {
    Impl& m = *impl_;
    garbage_->collect();
    stats_ = {};
    m.env = &env;
    m.sun = &sun;
    m.q = &vp.quality;
    m.stats = &stats_;
    m.time = time_;
    m.shader_error = &shader_error_;
    FrameState& fs = m.fs;
    // A new serial marks the uniforms of every program as out of date, so set_frame_uniforms()
    // fills them in again.
    ++fs.serial;

    float scale = std::clamp(vp.quality.resolution_scale, 0.05f, 1.0f);
    // Half of 1919 is 959.5 and rounds to 960; at least one pixel is left on each side, so an
    // output of size zero still gets usable buffers.
    glm::ivec2 size(std::max(1, static_cast<int>(std::lround(out.width * scale))),
                    std::max(1, static_cast<int>(std::lround(out.height * scale))));
    vp.world_size_ = size;
    ViewBuffers& b = *vp.buf_;
    // On a software renderer multisampling is replaced by edge smoothing in the tone mapping
    // shader, provided the quality settings allow it; samples then falls to 0.
    m.edge_aa = vp.quality.msaa > 1 && vp.quality.edge_aa && m.software;
    int samples = vp.quality.msaa > 1 && !m.edge_aa ? vp.quality.msaa : 0;
    if (b.size != size || b.samples != samples || b.glow != vp.quality.glow)
        m.make_buffers(b, size, samples, vp.quality.glow);

    // The aspect comes from the output and not from the scaled size, whose rounding would distort
    // the picture slightly.
    float aspect = static_cast<float>(out.width) / static_cast<float>(std::max(1, out.height));
    fs.view = cam.view();
    fs.proj = cam.projection(aspect);
    fs.view_proj = fs.proj * fs.view;
    fs.cam_pos = cam.position;
    fs.cam_fwd = cam.forward();
    fs.cam_right = cam.right();
    fs.cam_up = cam.up();
    fs.cam_rot = glm::mat3_cast(cam.rotation);
    frustum_planes(fs.view_proj, fs.planes);
    // Looks switch where the eye stops seeing the difference, not where a pixel does: past
    // 720 rows a taller window shows the same scene to the same eye, only finer.
    constexpr int LOOK_ROWS = 720;
    // Pixels covered by one world unit at distance 1: a field of view of 90 degrees, 720 rows and
    // a scale of 1 give 360.
    fs.px_per_unit = static_cast<float>(std::min(out.height, LOOK_ROWS)) * scale * 0.5f /
                     std::tan(glm::radians(cam.fov_y_deg) * 0.5f);

    fs.shadows = vp.quality.shadows && sun.shadows && sun.energy > 0.0f;
    // This needs the camera and projection set above, and collect() needs its result, so it has to
    // stand between them. The shadow pass follows collect() because it draws from the lists made
    // there.
    fs.shadow_texels = fs.shadows ? m.near_split_texels(cam) : 0.0f;
    m.collect(scene);
    if (fs.shadows) m.shadow_pass(cam);
    m.main_pass(b);
    m.post_passes(b, fs.proj);
    m.label_pass(b, font_, vp, out);
    m.present(b, out);
    glBindVertexArray(0);
    glUseProgram(0);
}

// Draws a frame with one copy of each surface and material, so that uploads and program builds
// happen now and not when a shape first comes into view. With only_new set, pairs drawn by earlier
// calls are skipped. The picture left in the output is incomplete, and the kept shadow map is
// marked invalid if shadows were drawn.
void Renderer::prepare(Viewport& vp, Scene& scene, const Camera& cam, const Environment& env,
                       const Sun& sun, const Output& out, bool only_new) {
    if (!only_new) impl_->prepared.clear();
    impl_->preparing = true;
    draw(vp, scene, cam, env, sun, out);
    impl_->preparing = false;
}

}  // namespace tevra::render
