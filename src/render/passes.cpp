// The geometry passes of a frame: shadow map and main pass.
#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "render/particles.h"
#include "render/renderer_impl.h"

namespace tevra::render {

namespace {

struct Slice {
    glm::vec3 centre;
    float radius;
};

// Bounding sphere of the camera frustum between two view distances. Worked out in the
// camera's own frame, so the radius does not change by a rounding as the camera moves.
Slice frustum_slice(const glm::vec3& pos, const glm::mat3& rot, float tan_half, float aspect,
                    float n, float f) {
    glm::vec3 corners[8];
    int k = 0;
    for (float d : {n, f}) {
        float h = d * tan_half, w = h * aspect;
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) corners[k++] = glm::vec3(sx * w, sy * h, -d);
    }
    glm::vec3 c(0.0f);
    // The mean of the corners lies on the view axis midway between n and f, and the far corners
    // then set the radius. With tan_half 1, aspect 1, n 1 and f 3 the centre is at z = -2 and the
    // radius is sqrt(9 + 9 + 1), about 4.36.
    for (const auto& p : corners) c += p / 8.0f;
    float r = 0.0f;
    for (const auto& p : corners) r = std::max(r, glm::length(p - c));
    return {pos + rot * c, r};
}

// Light matrix for one split, its centre snapped to whole texels across the light and to
// steps along it: shadows do not shimmer as the camera moves, and a camera that moves less
// than a texel leaves the matrix (and a kept shadow map) exactly as it was.
glm::mat4 light_matrix(const Slice& s, const glm::vec3& light_dir, int size) {
    // lookAt needs an up vector that is not parallel to the view direction, so a nearly vertical
    // light takes z instead of y.
    glm::vec3 up = std::abs(light_dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 look = glm::lookAt(glm::vec3(0.0f), light_dir, up);
    const float texel = 2.0f * s.radius / static_cast<float>(size);
    // A radius of 32 on a map of 2048 gives a texel of 0.03125. A centre at 1.01 in light space is
    // 32.32 texels, rounds to 32 and lands on 1.0.
    const glm::vec3 c = glm::round(glm::vec3(look * glm::vec4(s.centre, 1.0f)) / texel) * texel;
    // The range reaches well past the sphere so that casters between it and the light are kept. A
    // radius of 20 gives a half depth of 60, that is 60 units towards the light and 60 away from
    // it.
    const float half_depth = (s.radius * 3.0f + 60.0f) * 0.5f;
    // The light looks down its -z: the slice's centre lies half the depth range in.
    const glm::mat4 proj = glm::ortho(c.x - s.radius, c.x + s.radius, c.y - s.radius,
                                      c.y + s.radius, -(c.z + half_depth), -(c.z - half_depth));
    return proj * look;
}

}  // namespace

// View distances that bound the splits: split i covers cuts i to i + 1. A near plane of 0.1 and a
// shadow distance of 100 give 0.1, 30, 100 with two splits; with one split the first pair already
// spans the whole distance and the last value goes unread.
std::array<float, 3> Renderer::Impl::split_cuts(const Camera& cam, int splits) const {
    const float dist = std::max(cam.near * 2.0f, q->shadow_distance);
    return {cam.near, splits == 2 ? dist * 0.3f : dist, dist};
}

// Shadow texels per world unit in the nearest split. collect() needs this to choose caster detail
// before shadow_pass() runs, so the clamps and cuts here must match the ones there. The aspect is
// read back from the projection matrix, so fs.proj and the camera fields have to be filled in
// first.
float Renderer::Impl::near_split_texels(const Camera& cam) const {
    const int size = std::max(256, q->shadow_size);
    const std::array<float, 3> cuts = split_cuts(cam, std::clamp(q->shadow_splits, 1, 2));
    const Slice s =
        frustum_slice(fs.cam_pos, fs.cam_rot, std::tan(glm::radians(cam.fov_y_deg) * 0.5f),
                      fs.proj[1][1] / fs.proj[0][0], cuts[0], cuts[1]);
    return static_cast<float>(size) / (2.0f * s.radius);
}

namespace {

// The sun creeps across the sky over a day: its shadows follow in steps this small, so the
// still part of the shadow map is redrawn a few times a second at most, not every frame.
constexpr double SUN_STEP_COS = 0.9999985;  // cos 0.1°

// Folds raw bytes into one running value, so the order of the add() calls matters. The template
// overload hashes the object's own bytes: give it types without padding, and not a pointer or
// container whose contents are meant.
struct Hash {
    uint64_t h = 1469598103934665603ull;
    void add(const void* p, size_t bytes) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < bytes; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void add(const T& v) {
        add(&v, sizeof v);
    }
};

bool casts_in_map(const Material& m) {
    return m.cast_shadow && !m.unshaded;
}

// Emitters count as moving whatever their layer, because their particles change while the node's
// transform stays the same.
bool item_moves(const DrawItem& it) {
    return moves(it.layer) || it.emitter;
}

}  // namespace

// Fingerprint of what the still shadow map is drawn from: its size, the light matrices, and the
// surfaces and transforms of the casters that do not move. The filters have to mirror those in
// shadow_split(): an item drawn there but not hashed here would leave an old shadow standing after
// it changed.
uint64_t Renderer::Impl::still_shadow_key() const {
    Hash h;
    h.add(shadow_size);
    h.add(shadow_splits);
    for (int i = 0; i < shadow_splits; ++i) h.add(fs.shadow_mat[i]);
    for (const DrawItem& it : fs.opaque) {
        if (!casts_in_map(*it.material) || item_moves(it)) continue;
        if (it.by_caster && !it.batch()) continue;
        h.add(it.surface->gpu->serial);
        h.add(it.material->double_sided);
        if (it.batch()) {
            for (uint32_t i = it.first; i < it.first + it.count; ++i)
                if (!fs.copies[i].by_caster) h.add(fs.copies[i].world);
        } else {
            h.add(it.world);
            if (it.instances) {
                h.add(it.instances->transforms.data(),
                      it.instances->transforms.size() * sizeof(glm::mat4));
            }
        }
    }
    for (const CasterCopy& c : fs.casters) {
        if (moves(c.layer)) continue;
        h.add(c.part->serial);
        h.add(c.world);
    }
    return h.h;
}

// Draws either the still or the moving casters of one split. The splits lie side by side in one
// texture, so split 1 of a 2048 map starts at x = 2048. shadow_pass() has bound the target, set
// the depth state and put the depth program in use beforehand.
void Renderer::Impl::shadow_split(int split, const glm::vec4 cull[6], float texels_per_unit,
                                  bool moving) {
    glViewport(split * shadow_size, 0, shadow_size, shadow_size);
    depth->set("u_view_proj", fs.shadow_mat[split]);
    for (const DrawItem& it : fs.opaque) {
        if (!casts_in_map(*it.material) || item_moves(it) != moving) continue;
        if (it.by_caster && !it.batch()) continue;  // drawn with its caster below
        // A batch is not tested as a whole because gather_copies() culls its copies one by one,
        // and an item with instances has no centre or radius set by collect().
        if (!it.instances && !it.batch() && !sphere_visible(cull, it.centre, it.radius)) continue;
        draw_item(it, depth, cull);
    }
    // Preparing: every shape once.
    draw_casters(preparing ? nullptr : cull, texels_per_unit, moving);
}

void Renderer::Impl::shadow_pass(const Camera& cam) {
    int size = std::max(256, q->shadow_size);
    int splits = std::clamp(q->shadow_splits, 1, 2);
    if (size != shadow_size || splits != shadow_splits) {
        // Both maps are made alike because one is copied into the other. The compare mode makes a
        // lookup return the result of a depth comparison rather than the depth, and the linear
        // filter blends neighbouring results into a softer edge. The new textures hold no shadows
        // yet, hence still_valid is cleared below.
        for (Framebuffer* f : {&shadow, &still}) {
            f->set_ledger(garbage);
            f->create(size * splits, size, 0, true);
            glBindTexture(GL_TEXTURE_2D, f->depth().id);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        }
        shadow_size = size;
        shadow_splits = splits;
        still_valid = false;
    }
    const std::array<float, 3> cuts = split_cuts(cam, splits);
    const float aspect = fs.proj[1][1] / fs.proj[0][0];
    const float tan_half = std::tan(glm::radians(cam.fov_y_deg) * 0.5f);
    fs.shadow_split = cuts[1];
    const glm::vec3 ldir = sun->direction();
    // The comparison is done in doubles because the threshold is only 1.5e-6 below 1, where
    // neighbouring floats are already about 6e-8 apart. The matrices use held_sun, so they and the
    // key stay put between steps.
    if (glm::dot(glm::dvec3(ldir), glm::dvec3(held_sun)) < SUN_STEP_COS) held_sun = ldir;

    glm::vec4 planes[2][6];
    float texels_per_unit[2] = {0.0f, 0.0f};
    for (int i = 0; i < splits; ++i) {
        Slice s = frustum_slice(fs.cam_pos, fs.cam_rot, tan_half, aspect, cuts[i], cuts[i + 1]);
        fs.shadow_mat[i] = light_matrix(s, held_sun, size);
        // One and a half texels in world units: a radius of 32 on a 2048 map gives about 0.047.
        fs.shadow_offset[i] = 2.0f * s.radius / static_cast<float>(size) * 1.5f;
        frustum_planes(fs.shadow_mat[i], planes[i]);
        texels_per_unit[i] = static_cast<float>(size) / (2.0f * s.radius);
    }
    bool moving = false;
    for (const DrawItem& it : fs.opaque)
        moving = moving || (casts_in_map(*it.material) && item_moves(it));
    for (const CasterCopy& c : fs.casters) moving = moving || moves(c.layer);

    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, more so on steep slopes, so that lit
    // surfaces do not shadow themselves.
    glPolygonOffset(1.5f, 3.0f);
    depth->use();
    const uint64_t key = still_shadow_key();
    if (preparing || !keep_shadows || !still_valid || key != still_key) {
        still.bind();
        glClear(GL_DEPTH_BUFFER_BIT);
        for (int i = 0; i < splits; ++i) shadow_split(i, planes[i], texels_per_unit[i], false);
        still_key = key;
        still_valid = !preparing;  // preparing drew one copy of each shape, not the scene
    }
    shadow_read = &still;
    if (moving) {
        // Moving casters go on top of a copy, which keeps the still map free of them and reusable
        // in the next frame. When nothing moves, the copy is saved and the main pass reads the
        // still map itself.
        still.blit_to(shadow, true);
        shadow.bind();
        for (int i = 0; i < splits; ++i) shadow_split(i, planes[i], texels_per_unit[i], true);
        shadow_read = &shadow;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Draws the opaque items, the sky and then the transparent items into the multisampled buffer if
// there is one, otherwise straight into hdr. The resolve at the end matters because the post
// passes read hdr alone.
void Renderer::Impl::main_pass(ViewBuffers& b) {
    Framebuffer& target = b.samples ? b.msaa : b.hdr;
    target.bind();
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glm::vec4 bg(0.0f);
    if (env->background == Environment::Background::Colour)
        bg = glm::vec4(srgb_to_linear(glm::vec3(env->background_colour)), 1.0f);
    glClearColor(bg.r, bg.g, bg.b, bg.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Unit 1 is where set_frame_uniforms() points u_shadow_map. Unit 0 must be active again
    // afterwards, since draw_item() binds material textures to whichever unit is active.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, fs.shadows && shadow_read ? shadow_read->depth().id : 0);
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    if (q->depth_prepass && !preparing) {
        // Depth first: the shading then runs only where a surface is seen, not under the
        // buildings in front of it.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        depth->use();
        depth->set("u_view_proj", fs.view_proj);
        prepass = true;
        // Custom vertex stages stay out because their positions may differ from those of the depth
        // program. Items drawn here pass again in the main loop thanks to GL_LEQUAL, and the
        // prepass flag makes draw_item() count them apart.
        for (const DrawItem& it : fs.opaque)
            if (it.in_view && !it.emitter && it.material->depth_test && batchable(*it.material))
                draw_item(it, depth);
        prepass = false;
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    for (const DrawItem& it : fs.opaque)
        if (it.in_view) draw_item(it);
    // The sky comes after the opaque items so that the depth test can drop it where a surface
    // already stands.
    Program* sky = env->background == Environment::Background::Sky
                       ? program("sky.vert", "sky.frag", true, shadow_defines())
                       : nullptr;
    if (sky) {
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        set_frame_uniforms(*sky);
        sky->use();
        sky->set("u_inv_view_proj", glm::inverse(fs.view_proj));
        sky->set("u_sun_disc_colour", srgb_to_linear(sun->colour) * sun->energy);
        sky->set("u_sun_cos_min", std::cos(glm::radians(env->sun_angle_min_deg)));
        sky->set("u_sun_cos_max", std::cos(glm::radians(env->sun_angle_max_deg)));
        sky->set("u_fog_sky", env->fog && env->fog_sky ? 1 : 0);
        fullscreen();
        glDepthMask(GL_TRUE);
    }
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
    // 0.75. Depth writes are off so that a transparent item cannot hide another one drawn after
    // it.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const DrawItem& it : fs.transparent) draw_item(it);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    if (b.samples) b.msaa.blit_to(b.hdr, true);
}

// Replaces the storage of the buffer bound to GL_ARRAY_BUFFER and reports just the change in size:
// going from 400 to 640 bytes reports 240, going back reports -240.
void Renderer::Impl::stream(long long& held, const std::vector<float>& data) {
    const long long bytes = static_cast<long long>(data.size()) * 4;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data.data(), GL_STREAM_DRAW);
    garbage->uploaded(bytes - held);
    held = bytes;
}

// An instance is 20 floats, or 80 bytes: four matrix columns in attributes 4 to 7 and a colour in
// 8, stepped once per instance. The mesh's vertex array must be bound, since it stores this setup,
// and draw_item() turns the arrays off after drawing so that a later single draw does not read
// them.
void Renderer::Impl::bind_instances(const std::vector<float>& data) {
    glBindBuffer(GL_ARRAY_BUFFER, inst_vbo);
    stream(inst_bytes, data);
    for (GLuint i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(4 + i);
        glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, 80,
                              reinterpret_cast<void*>(static_cast<uintptr_t>(i * 16)));
        glVertexAttribDivisor(4 + i, 1);
    }
}

void push_instance(std::vector<float>& out, const glm::mat4& m, const glm::vec4& c) {
    const float* p = &m[0][0];
    out.insert(out.end(), p, p + 16);
    out.insert(out.end(), {c.r, c.g, c.b, c.a});
}

namespace {

void set_uniform(Program& p, const std::string& name, const UniformValue& v) {
    std::visit([&](const auto& x) { p.set(name, x); }, v);
}

}  // namespace

// Collects the copies of a batch that are to be drawn and returns their number. Cull planes select
// the shadow rules, null selects the camera's in_view flags. The result sits in the shared
// inst_data, so it has to be uploaded before anything else fills that buffer.
int Renderer::Impl::gather_copies(const DrawItem& it, const glm::vec4* cull) {
    inst_data.clear();
    int n = 0;
    for (uint32_t i = it.first; i < it.first + it.count; ++i) {
        const DrawItem& c = fs.copies[i];
        // In the shadow pass, copies with a caster are drawn through it.
        if (cull ? c.by_caster || !sphere_visible(cull, c.centre, c.radius) : !c.in_view) continue;
        push_instance(inst_data, c.world, glm::vec4(1.0f));
        ++n;
    }
    return n;
}

// Draws a batch, an instanced node, an emitter or a single mesh. With a forced program, as in the
// shadow pass and the prepass, the material's colours, texture and depth test setting are skipped
// and the caller's state stands; culling and transforms are set either way.
void Renderer::Impl::draw_item(const DrawItem& it, Program* forced, const glm::vec4* cull) {
    const Material& mat = *it.material;
    int copies = 0;
    if (it.batch()) {
        copies = gather_copies(it, cull);
        if (copies == 0) return;
    }
    Program* p = forced;
    if (!p) {
        p = program_for(mat);
        if (!p) return;  // a broken replacement of the standard shader
        set_frame_uniforms(*p);
        p->use();
        p->set("u_albedo", mat.albedo);
        p->set("u_roughness", mat.roughness);
        p->set("u_metalness", mat.metalness);
        p->set("u_emission", srgb_to_linear(mat.emission) * mat.emission_energy);
        p->set("u_vertex_colour", mat.vertex_colour ? 1 : 0);
        p->set("u_unshaded", mat.unshaded ? 1 : 0);
        p->set("u_fog_on", mat.fog ? 1 : 0);
        GLuint tex = mat.texture ? mat.texture->gl_id(garbage) : 0;
        glBindTexture(GL_TEXTURE_2D, tex);
        p->set("u_use_texture", tex ? 1 : 0);
        for (const auto& [name, value] : mat.uniforms) set_uniform(*p, name, value);
        if (mat.depth_test)
            glEnable(GL_DEPTH_TEST);
        else
            glDisable(GL_DEPTH_TEST);
    }
    if (mat.double_sided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    const GpuSurface& g = *it.surface->gpu;
    glBindVertexArray(g.vao);
    p->set("u_uv_scale", mat.uv_scale);
    int count = 0;
    std::vector<float>& data = inst_data;
    if (it.batch()) {
        p->set("u_model", glm::mat4(1.0f));
        count = copies;
        bind_instances(data);
        glDrawElementsInstanced(GL_TRIANGLES, g.index_count, GL_UNSIGNED_INT, nullptr, count);
        for (GLuint i = 4; i < 9; ++i) glDisableVertexAttribArray(i);
    } else if (it.instances || it.emitter) {
        data.clear();
        if (it.instances) {
            const Instances& in = *it.instances;
            p->set("u_model", it.world);
            data.reserve(in.transforms.size() * 20);
            for (size_t i = 0; i < in.transforms.size(); ++i)
                push_instance(data, in.transforms[i],
                              i < in.colours.size() ? in.colours[i] : glm::vec4(1.0f));
            count = static_cast<int>(in.transforms.size());
        } else {
            const Emitter& e = *it.emitter;
            const auto& ps = e.particles();
            p->set("u_model", glm::mat4(1.0f));
            std::vector<uint32_t>& order = particle_order;
            order.resize(ps.size());
            for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<uint32_t>(i);
            auto pos_of = [&](size_t i) {
                return e.params.local_coords ? glm::vec3(it.world * glm::vec4(ps[i].pos, 1.0f))
                                             : ps[i].pos;
            };
            // Blending needs the farthest particle first. Indices are sorted, not the particles,
            // because the emitter is read-only here and the colour and scale still come from the
            // original entry.
            if (mat.transparent) {
                std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
                    return glm::dot(pos_of(a) - fs.cam_pos, fs.cam_fwd) >
                           glm::dot(pos_of(b) - fs.cam_pos, fs.cam_fwd);
                });
            }
            data.reserve(ps.size() * 20);
            glm::mat4 rot = e.params.billboard ? glm::mat4(fs.cam_rot) : glm::mat4(1.0f);
            for (uint32_t i : order) {
                // Age 0.5 of a life of 2 gives t = 0.25; a scale running from 1 to 3 then
                // multiplies the size by 1.5. The floor on life avoids a division by zero.
                float t = std::clamp(ps[i].age / std::max(1e-4f, ps[i].life), 0.0f, 1.0f);
                float s = ps[i].size *
                          (e.params.scale_start + (e.params.scale_end - e.params.scale_start) * t);
                glm::mat4 m = glm::translate(glm::mat4(1.0f), pos_of(i)) * rot;
                m = glm::scale(m, glm::vec3(s));
                push_instance(data, m, glm::mix(e.params.colour_start, e.params.colour_end, t));
            }
            count = static_cast<int>(ps.size());
        }
        bind_instances(data);
        glDrawElementsInstanced(GL_TRIANGLES, g.index_count, GL_UNSIGNED_INT, nullptr, count);
        for (GLuint i = 4; i < 9; ++i) glDisableVertexAttribArray(i);
    } else {
        p->set("u_model", it.world);
        // With arrays 4 to 8 off, the shader reads these constants instead: an identity matrix and
        // white. One vertex shader thus serves both single and instanced draws.
        glVertexAttrib4f(4, 1, 0, 0, 0);
        glVertexAttrib4f(5, 0, 1, 0, 0);
        glVertexAttrib4f(6, 0, 0, 1, 0);
        glVertexAttrib4f(7, 0, 0, 0, 1);
        glVertexAttrib4f(8, 1, 1, 1, 1);
        glDrawElements(GL_TRIANGLES, g.index_count, GL_UNSIGNED_INT, nullptr);
        count = 1;
    }
    if (prepass) {
        stats->prepass_draws++;
        return;
    }
    if (!forced && it.batch()) stats->batches++;
    count_draw(it.layer, forced != nullptr, static_cast<long long>(g.index_count / 3) * count);
}

// An instanced draw counts as one call but with the triangles of all its copies: 36 indices drawn
// 10 times add 120 triangles.
void Renderer::Impl::count_draw(Layer layer, bool shadow, long long triangles) {
    LayerStats& l = stats->layers[static_cast<size_t>(layer)];
    if (shadow) {
        stats->shadow_draw_calls++;
        stats->shadow_triangles += triangles;
        l.shadow_draws++;
        l.shadow_triangles += triangles;
    } else {
        stats->draw_calls++;
        stats->triangles += triangles;
        l.draws++;
        l.triangles += triangles;
    }
}

void Renderer::Impl::fullscreen() {
    stats->screen_passes++;
    glBindVertexArray(empty_vao);
    // No attributes are supplied, so the vertex shader has to derive the three corners from the
    // vertex index. Core-profile GL still demands a bound vertex array, hence the empty one.
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace tevra::render
