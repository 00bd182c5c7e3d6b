// Shared by the standard and the custom surface shaders: frame uniforms, the sun with its
// shadow map, sky ambient light and fog. Colours arrive in linear light.
uniform vec3 u_camera_pos;
uniform vec3 u_sun_dir;     // towards the sun
uniform vec3 u_sun_colour;  // colour times energy
uniform vec3 u_sky_top;
uniform vec3 u_sky_horizon;
uniform vec3 u_ground_horizon;
uniform vec3 u_ground_bottom;
uniform vec3 u_ambient_colour;
uniform float u_ambient_energy;
uniform int u_ambient_from_sky;
uniform vec3 u_fog_colour;
uniform float u_fog_density;
uniform float u_time;
// Weather over the city: a drifting cloud layer (0 clear to 1 overcast, and how much sun a
// thick cloud takes away) and the snow lying on upward faces (0 bare to 1 white).
uniform float u_cloud_cover;
uniform float u_cloud_dark;
uniform vec2 u_cloud_drift;  // wind offset of the cloud pattern, world units
uniform float u_snow_cover;
const float TEVRA_CLOUD_Y = 20.0;  // height of the cloud layer
// TEVRA_WEATHER (0 or 1) is defined by the renderer: 1 while clouds or snow lie over the city,
// so a clear, bare day pays nothing for them.
#ifndef TEVRA_WEATHER
#define TEVRA_WEATHER 0
#endif

// TEVRA_SHADOWS (0, 1 or 2 splits) is defined by the renderer: each variant is its own
// program, since a software rasteriser pays for branches it does not take.
uniform mediump sampler2DShadow u_shadow_map;
uniform mat4 u_shadow_mat0;
uniform mat4 u_shadow_mat1;
uniform float u_shadow_split;  // view distance where the far split takes over
uniform float u_shadow_texel;  // one texel of the map in its uv
uniform float u_shadow_blur;
uniform vec2 u_shadow_offset;  // normal offset per split: about one and a half texels

vec3 tevra_to_linear(vec3 c) {
    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(0.04045, c));
}

float tevra_shadow_split(mat4 m, vec3 world, float x0, float x1) {
    vec4 p = m * vec4(world, 1.0);
    vec3 s = p.xyz / p.w * 0.5 + 0.5;
    if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
    float u = mix(x0, x1, s.x);
    // Four bilinear hardware comparisons (each already a 2x2 filter) cover a 3x3 texel area.
    vec2 t = vec2(u_shadow_texel * (x1 - x0), u_shadow_texel) * u_shadow_blur * 0.75;
    float sum = texture(u_shadow_map, vec3(u - t.x, s.y - t.y, s.z));
    sum += texture(u_shadow_map, vec3(u + t.x, s.y - t.y, s.z));
    sum += texture(u_shadow_map, vec3(u - t.x, s.y + t.y, s.z));
    sum += texture(u_shadow_map, vec3(u + t.x, s.y + t.y, s.z));
    return sum * 0.25;
}

float tevra_shadow(vec3 world, vec3 n) {
#if TEVRA_SHADOWS == 0
    return 1.0;
#else
    float ndl = dot(n, u_sun_dir);
    if (ndl <= 0.0) return 0.0;
    // Surfaces at a grazing angle to the sun need a larger offset to stay free of acne.
    float slope = 1.0 + sqrt(max(0.0, 1.0 - ndl * ndl)) / max(ndl, 0.2);
#if TEVRA_SHADOWS == 2
    if (distance(world, u_camera_pos) < u_shadow_split)
        return tevra_shadow_split(u_shadow_mat0, world + n * u_shadow_offset.x * slope, 0.0, 0.5);
    return tevra_shadow_split(u_shadow_mat1, world + n * u_shadow_offset.y * slope, 0.5, 1.0);
#else
    return tevra_shadow_split(u_shadow_mat0, world + n * u_shadow_offset.x * slope, 0.0, 1.0);
#endif
#endif
}

// Smooth value noise, about 0 to 1, repeating every 256 cells so a drifting offset can wrap
// around without a jump (and the hash keeps its precision).
float tevra_hash(vec2 p) {
    // Multiplies and fractions only: a sine per lookup is dear on a software rasteriser.
    vec3 q = fract(mod(p, 256.0).xyx * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}

float tevra_noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    float a = mix(tevra_hash(i), tevra_hash(i + vec2(1.0, 0.0)), f.x);
    float b = mix(tevra_hash(i + vec2(0.0, 1.0)), tevra_hash(i + vec2(1.0, 1.0)), f.x);
    return mix(a, b, f.y);
}

// The cloud pattern over a ground point, a smooth 0 to 1, and how thick the layer is where the
// pattern has that value (0 clear sky, 1 the heart of a cloud).
float tevra_cloud_pattern(vec2 xz) {
    // One octave: round low-poly puffs.
    return tevra_noise((xz + u_cloud_drift) * (1.0 / 18.0));
}

float tevra_cloud_thickness(float pattern) {
    float edge = 1.0 - u_cloud_cover;
    return smoothstep(edge, edge + 0.12, pattern);
}

float tevra_cloud_density(vec2 xz) {
    return tevra_cloud_thickness(tevra_cloud_pattern(xz));
}

// Share of the sun that reaches a point through the clouds: the layer is followed up
// towards the sun, so the shadows lie where the clouds above cast them.
float tevra_cloud_shadow(vec3 world) {
#if TEVRA_WEATHER
    vec2 at = world.xz + u_sun_dir.xz * ((TEVRA_CLOUD_Y - world.y) / max(u_sun_dir.y, 0.25));
    return 1.0 - u_cloud_dark * tevra_cloud_density(at);
#else
    return 1.0;
#endif
}

// Snow settling on what faces up: drifts first, then a closed white cover.
vec3 tevra_snow(vec3 albedo, vec3 n, vec3 world) {
#if TEVRA_WEATHER
    float up = smoothstep(0.45, 0.85, n.y);
    float drift = tevra_noise(world.xz * 0.9) * 0.6;
    float s = up * smoothstep(drift, drift + 0.4, u_snow_cover);
    return mix(albedo, vec3(0.85, 0.88, 0.92), s);
#else
    return albedo;
#endif
}

vec3 tevra_sky_colour(vec3 dir) {
    float up = dir.y;
    if (up >= 0.0) return mix(u_sky_horizon, u_sky_top, pow(clamp(up, 0.0, 1.0), 0.55));
    return mix(u_ground_horizon, u_ground_bottom, pow(clamp(-up, 0.0, 1.0), 0.45));
}

vec3 tevra_ambient(vec3 n) {
    if (u_ambient_from_sky == 0) return u_ambient_colour * u_ambient_energy;
    // Hemisphere light: the sky above, the horizon from the sides, a darker ground below.
    vec3 above = mix(u_sky_horizon, u_sky_top, 0.5);
    vec3 below = mix(u_ground_horizon, u_ground_bottom, 0.5) * 0.6;
    return mix(below, above, n.y * 0.5 + 0.5) * u_ambient_energy;
}

// What a metal mirrors, given the sky along its reflection: mostly that sky's brightness and
// the sunlit surroundings a glossy surface gathers. Mirroring the blue sky alone turns gold
// olive.
vec3 tevra_metal_env(vec3 sky) {
    float lum = dot(sky, vec3(0.2126, 0.7152, 0.0722));
    return mix(vec3(lum), sky, 0.35) * u_ambient_energy + u_sun_colour * 0.9;
}

// Share of the sun that reaches a surface point past the shadows and the clouds.
float tevra_sunlit(vec3 world, vec3 n) {
    return tevra_shadow(world, n) * tevra_cloud_shadow(world);
}

// Lit colour of a surface point that `shadow` of the sun reaches; `albedo` in linear light.
vec3 tevra_light_in(vec3 albedo, vec3 n, vec3 world, float rough, float metal, float shadow) {
    vec3 v = normalize(u_camera_pos - world);
    float ndl = max(dot(n, u_sun_dir), 0.0);
    vec3 h = normalize(u_sun_dir + v);
    float r = clamp(rough, 0.04, 1.0);
    float a2 = r * r * r * r;
    float ndh = max(dot(n, h), 0.0);
    float dd = ndh * ndh * (a2 - 1.0) + 1.0;
    float spec_d = a2 / (3.14159 * dd * dd);
    vec3 f0 = mix(vec3(0.04), albedo, metal);
    vec3 fres = f0 + (1.0 - f0) * pow(1.0 - max(dot(h, v), 0.0), 5.0);
    vec3 spec = fres * min(spec_d * 0.25, 16.0);
    vec3 diffuse = albedo * (1.0 - metal);
    vec3 direct = (diffuse + spec) * u_sun_colour * ndl * shadow;
    // Ambient reflection of the sky, so metals are not black away from the sun.
    float ndv = max(dot(n, v), 0.0);
    vec3 sky = u_ambient_from_sky != 0 ? tevra_sky_colour(reflect(-v, n)) : u_ambient_colour;
    // Glass and varnish (a little metalness) keep the plain sky; true metals take the bright one.
    vec3 env = mix(sky * u_ambient_energy, tevra_metal_env(sky), smoothstep(0.2, 0.6, metal));
    vec3 env_f = f0 + (max(vec3(1.0 - r), f0) - f0) * pow(1.0 - ndv, 5.0);
    vec3 amb = tevra_ambient(n) * diffuse + env * env_f * (1.0 - r * 0.6);
    return direct + amb;
}

vec3 tevra_light(vec3 albedo, vec3 n, vec3 world, float rough, float metal) {
    return tevra_light_in(albedo, n, world, rough, metal, tevra_sunlit(world, n));
}

vec3 tevra_fog(vec3 colour, vec3 world) {
    float d = distance(world, u_camera_pos);
    // The air is thicker low down: the density falls off with height, and a ray gathers the
    // mean of it between its two ends (the same as before seen from the usual camera height).
    const float k = 1.0 / 14.0;
    float y0 = max(u_camera_pos.y, 0.0), y1 = max(world.y, 0.0);
    float e0 = exp(-y0 * k), e1 = exp(-y1 * k);
    float mean = abs(y1 - y0) > 0.05 ? (e0 - e1) / ((y1 - y0) * k) : e0;
    float f = 1.0 - exp(-u_fog_density * d * (0.4 + 1.6 * mean));
    return mix(colour, u_fog_colour, clamp(f, 0.0, 1.0));
}
