// River water: deep and shallow blues drifting with the current, small moving ripples that
// catch the sun and mirror the sky, slightly see-through.
in vec3 v_world;
in vec3 v_normal;

uniform vec3 deep_color;     // sRGB
uniform vec3 shallow_color;  // sRGB

out vec4 frag_colour;

float wave(vec2 p, vec2 dir, float freq, float speed) {
    return sin(dot(p, dir) * freq + u_time * speed);
}

void main() {
    vec2 p = v_world.xz;
    // Ripple slopes from a few crossing wave trains (derivatives of sines).
    vec2 d1 = normalize(vec2(1.0, 0.35)), d2 = normalize(vec2(-0.4, 1.0)), d3 = normalize(vec2(0.8, -0.7));
    vec2 slope = d1 * cos(dot(p, d1) * 2.3 + u_time * 1.6) * 0.10 +
                 d2 * cos(dot(p, d2) * 3.1 + u_time * 2.1) * 0.07 +
                 d3 * cos(dot(p, d3) * 5.7 + u_time * 2.9) * 0.04;
    vec3 n = normalize(vec3(-slope.x, 1.0, -slope.y));
    float drift = 0.5 + 0.25 * wave(p, d1, 0.45, 0.5) + 0.25 * wave(p, d2, 0.3, -0.35);
    vec3 water = mix(tevra_to_linear(deep_color), tevra_to_linear(shallow_color), drift);
    vec3 v = normalize(u_camera_pos - v_world);
    float fres = 0.08 + 0.6 * pow(1.0 - max(dot(n, v), 0.0), 4.0);
    vec3 col = tevra_light(water, n, v_world, 0.12, 0.0);
    col = mix(col, tevra_sky_colour(reflect(-v, n)), fres);
    // Sparkles where a ripple faces the sun squarely.
    vec3 hv = normalize(u_sun_dir + v);
    col += u_sun_colour * pow(max(dot(n, hv), 0.0), 180.0) * 0.6;
    col = tevra_fog(col, v_world);
    frag_colour = vec4(col, 0.82 + 0.12 * fres);
}
