// River water that runs: ripples and flecks of foam drift downstream along each river and
// round its bends (the flow map holds one direction per map tile, filtered between tiles, so
// the water goes on across tile and chunk edges without a break). Deeper blue mid-stream,
// paler by the banks, the sky mirrored at grazing angles, the sun's glitter, a little
// see-through. Water away from the rivers (pools, marinas) just ripples.
in vec3 v_world;
in vec3 v_normal;

uniform vec3 deep_color;     // sRGB
uniform vec3 shallow_color;  // sRGB
uniform float flow_scale;    // 1 / the flow map's width in world units
uniform int u_use_texture;   // 1 once the flow map is there
uniform sampler2D u_texture;  // the flow map: rg direction times speed, b water

out vec4 frag_colour;

const float PERIOD = 2.4;  // seconds before a drifting layer starts over
const float SPEED = 1.1;   // world units per second at full flow

float river_hash(vec2 p) {
    return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}

float river_noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(river_hash(i), river_hash(i + vec2(1.0, 0.0)), u.x),
               mix(river_hash(i + vec2(0.0, 1.0)), river_hash(i + vec2(1.0, 1.0)), u.x), u.y);
}

// Ripple slope (xy) and foam (z) of the pattern at q: crossing wave trains and a few flecks.
vec3 river_layer(vec2 q) {
    vec2 d1 = normalize(vec2(1.0, 0.35)), d2 = normalize(vec2(-0.4, 1.0));
    vec2 d3 = normalize(vec2(0.8, -0.7)), d4 = normalize(vec2(-0.9, -0.3));
    vec2 slope = d1 * cos(dot(q, d1) * 2.3 + u_time * 0.9) * 0.11 +
                 d2 * cos(dot(q, d2) * 3.4 - u_time * 1.2) * 0.08 +
                 d3 * cos(dot(q, d3) * 6.1 + u_time * 1.7) * 0.05 +
                 d4 * cos(dot(q, d4) * 9.7 + u_time * 2.3) * 0.03;
    float n = river_noise(q * 2.4) * river_noise(q * 4.6 + vec2(5.2, 1.3));
    return vec3(slope, smoothstep(0.4, 0.62, n));
}

void main() {
    vec2 p = v_world.xz;
    vec2 flow = vec2(0.0);
    float wet = 1.0;
    if (u_use_texture != 0) {
        vec4 f = texture(u_texture, p * flow_scale);
        flow = f.rg * 2.0 - 1.0;
        // The filtered mask is 1 mid-stream and falls towards one half at the banks.
        wet = f.b > 0.02 ? clamp((f.b - 0.75) * 4.0, 0.0, 1.0) : 1.0;
    }
    // Two copies of the pattern pushed downstream, each starting over when the other is at
    // full strength, so the drift never stretches the ripples out of shape.
    float ph0 = fract(u_time / PERIOD), ph1 = fract(u_time / PERIOD + 0.5);
    float w0 = 1.0 - abs(2.0 * ph0 - 1.0);
    vec3 l0 = river_layer(p - flow * (SPEED * PERIOD * ph0));
    vec3 l1 = river_layer(p - flow * (SPEED * PERIOD * ph1) + vec2(3.7, 1.9));
    vec3 l = l0 * w0 + l1 * (1.0 - w0);
    float moving = clamp(length(flow), 0.0, 1.0);
    vec3 n = normalize(vec3(-l.x, 1.0, -l.y));

    float drift = 0.5 + 0.5 * river_noise(p * 0.35 - flow * u_time * 0.3);
    vec3 deep = tevra_to_linear(deep_color), shallow = tevra_to_linear(shallow_color);
    vec3 water = mix(shallow, deep, clamp(0.3 + 0.6 * wet + 0.25 * (drift - 0.5), 0.0, 1.0));
    vec3 v = normalize(u_camera_pos - v_world);
    float fres = 0.06 + 0.6 * pow(1.0 - max(dot(n, v), 0.0), 4.0);
    float sunlit = tevra_sunlit(v_world, n);  // one shadow lookup for water and foam
    vec3 col = tevra_light_in(water, n, v_world, 0.12, 0.0, sunlit);
    col = mix(col, tevra_sky_colour(reflect(-v, n)), fres);
    // The sun's glitter on the ripples, and a broader sheen round it.
    vec3 hv = normalize(u_sun_dir + v);
    float nh = max(dot(n, hv), 0.0);
    col += u_sun_colour * (pow(nh, 220.0) * 0.9 + pow(nh, 28.0) * 0.12);
    // Foam flecks ride the current; still water shows only a few.
    float foam = l.z * (0.25 + 0.45 * moving);
    col = mix(col, tevra_light_in(vec3(0.92, 0.96, 1.0), vec3(0.0, 1.0, 0.0), v_world, 0.9, 0.0, sunlit),
              foam * 0.5);
    col = tevra_fog(col, v_world);
    frag_colour = vec4(col, 0.86 + 0.1 * fres);
}
