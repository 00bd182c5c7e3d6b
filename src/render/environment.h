#pragma once
// What a view looks like: sky, ambient light, fog, tone mapping, glow, ambient occlusion,
// the sun, and the quality settings that choose the passes.
#include <glm/glm.hpp>

namespace tevra::render {

// Colours are sRGB; the renderer converts them to linear light.
struct Environment {
    enum class Background { Sky, Colour, Transparent };
    Background background = Background::Sky;
    glm::vec4 background_colour{0.2f, 0.2f, 0.3f, 1.0f};

    glm::vec3 sky_top{0.24f, 0.557f, 0.878f};
    glm::vec3 sky_horizon{0.749f, 0.878f, 0.961f};
    glm::vec3 ground_horizon{0.749f, 0.878f, 0.961f};
    glm::vec3 ground_bottom{0.173f, 0.435f, 0.62f};
    float sun_angle_min_deg = 1.0f;   // hard disc
    float sun_angle_max_deg = 20.0f;  // halo fades out here

    bool ambient_from_sky = true;
    glm::vec3 ambient_colour{1.0f};  // used when not taken from the sky
    float ambient_energy = 0.65f;

    bool filmic = true;
    float exposure = 1.0f;
    float white = 5.0f;
    bool adjustments = true;
    float brightness = 1.0f, contrast = 1.08f, saturation = 1.12f;

    bool glow = true;  // also needs the quality to allow it
    float glow_intensity = 0.4f;
    float glow_bloom = 0.05f;
    float glow_threshold = 1.0f;

    bool ssao = true;
    float ssao_radius = 1.2f;
    float ssao_intensity = 1.5f;

    bool fog = true;
    glm::vec3 fog_colour{0.812f, 0.902f, 0.969f};
    float fog_density = 0.0012f;
    bool fog_sky = false;  // whether fog also covers the sky

    // The weather's cloud layer, which also shades the sunlight on the ground, and the snow
    // lying on upward faces. Both 0 (none) unless a weather sets them.
    float cloud_cover = 0.0f;     // 0 clear to 1 overcast
    float cloud_dark = 0.0f;      // share of the sun a thick cloud takes away
    glm::vec2 cloud_drift{0.0f};  // how far the wind has carried the pattern, world units
    float snow_cover = 0.0f;      // 0 bare to 1 white
};

struct Sun {
    glm::vec3 colour{1.0f, 0.957f, 0.878f};
    float energy = 1.25f;
    float pitch_deg = -52.0f, yaw_deg = -35.0f;  // the light shines along its rotated -z
    bool shadows = true;
    // Direction the light travels (from the sun into the scene).
    glm::vec3 direction() const;
};

// Which passes run and at what size.
struct Quality {
    bool shadows = true;
    float shadow_blur = 1.0f;
    int shadow_splits = 1;  // 1 or 2
    float shadow_distance = 110.0f;
    int shadow_size = 2048;
    float resolution_scale = 1.0f;  // of the 3D world against the output size
    int msaa = 0;                   // samples; 0 or 1 means off
    // On a software rasteriser, which runs the shaders once per sample, the tone map smooths
    // the edges instead of the multisampling.
    bool edge_aa = false;
    bool glow = false;
    bool ssao = true;
    // The opaque surfaces' depth drawn first, so each pixel is shaded once.
    bool depth_prepass = false;

    // The game's three levels: 0 low, 1 medium, 2 high.
    static Quality level(int q, bool mobile = false);
};

}  // namespace tevra::render
